"""A round of "Która godzina?" with "Czytaj mi", heard at the device: the
task, the answer the focus comes to, the hint after a wrong answer and the
praise after a right one, each heard as the stretches of sound of the
recordings that say what the window shows (from the word table), in order.
The right answer is not known to the test: a task whose first answer is
right is praised at once, and the round goes on to a task where the first
try is wrong and the second right."""
import array
import os
import re
import subprocess
import sys
import time
import wave

import pyatspi

from atspi import application, fail, find, wait_for, walk

PID = int(sys.argv[1])
DEVICE = sys.argv[2]
SOURCES = sys.argv[3]
HERE = os.path.dirname(os.path.abspath(__file__))
TOLERANCE = 0.02  # s: a stretch resampled to the device's rate
MIN_GAP = 0.008   # as count_sounds.py splits the device's output

HOURS = ["pierwsza", "druga", "trzecia", "czwarta", "piąta", "szósta", "siódma", "ósma",
         "dziewiąta", "dziesiąta", "jedenasta", "dwunasta"]


def words(text):
    """Lower case, no punctuation; the colon of a time kept."""
    text = re.sub(r"(?<=\d):(?=\d)", "\x00", text.lower())
    text = re.sub(r"[^\w\x00−=]+", " ", text).replace("\x00", ":")
    return text.split()


# The word table: what each recording says, the sound folder's first.
TABLE = {}
with open(os.path.join(SOURCES, "tools", "make-recordings.tsv"), encoding="utf-8") as table:
    for line in table:
        cells = line.rstrip("\n").split("\t")
        if len(cells) != 4 or line.startswith("#"):
            continue
        folder, name, _, said = cells
        key = " ".join(words(said))
        path = os.path.join(SOURCES, folder, name + ".wav")
        if key not in TABLE or folder == "Zasoby":
            TABLE[key] = path


def recordings_of(sentence):
    """The recordings that say the sentence, the longest phrase first; a
    time in digits as the digital reading's hour and minutes."""
    tokens = words(sentence)
    out = []
    i = 0
    while i < len(tokens):
        time_match = re.fullmatch(r"(\d{1,2}):(\d\d)", tokens[i])
        if time_match:
            sounds = os.path.join(SOURCES, "voice", "sounds")
            out += [os.path.join(sounds, "H_%02d.wav" % int(time_match.group(1))),
                    os.path.join(sounds, "M_%s.wav" % time_match.group(2))]
            i += 1
            continue
        if re.fullmatch(r"\d{1,2}", tokens[i]):
            # A number counted: as the program says it (lang/spoken.cpp).
            n = int(tokens[i])
            if n in (1, 2):
                out.append(os.path.join(SOURCES, "Zasoby", "n_%d.wav" % n))
            elif n < 10:
                out.append(os.path.join(SOURCES, "Zasoby", "m_%02d.wav" % n))
            else:
                out.append(os.path.join(SOURCES, "voice", "sounds", "M_%02d.wav" % n))
            i += 1
            continue
        for end in range(len(tokens), i, -1):
            key = " ".join(tokens[i:end])
            if key in TABLE:
                out.append(TABLE[key])
                i = end
                break
        else:
            fail("no recording in the word table says %r (of %r)" % (tokens[i], sentence))
    return out


def wav_stretches(path):
    with wave.open(path) as w:
        channels, rate = w.getnchannels(), w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    gap = int(MIN_GAP * rate)
    found, first, last = [], -1, -1
    for i in range(len(samples) // channels):
        if any(samples[channels * i + c] for c in range(channels)):
            if first >= 0 and i - last > gap:
                found.append((last - first + 1) / rate)
                first = -1
            if first < 0:
                first = i
            last = i
    if first >= 0:
        found.append((last - first + 1) / rate)
    return found


def expected(sentences):
    return [s for sentence in sentences for path in recordings_of(sentence) for s in wav_stretches(path)]


def offset():
    return os.path.getsize(DEVICE) if os.path.exists(DEVICE) else 0


def stretches(since):
    out = subprocess.run([os.path.join(HERE, "count_sounds.py"), DEVICE, str(since)],
                         capture_output=True, text=True, check=True).stdout.split()
    return [float(x) for x in out[1:]]


def heard(since, wanted, seconds=15):
    """The stretches written from a byte offset on, once `wanted` of them
    have been heard and half a second of quiet has followed."""
    lengths = []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(0.1)
        if not os.path.exists(DEVICE):
            continue
        lengths = stretches(since)
        if len(lengths) >= wanted:
            time.sleep(0.5)
            again = stretches(since)
            if again == lengths:
                return lengths
    return lengths


def check_heard(what, since, sentences):
    want = expected(sentences)
    got = heard(since, len(want))
    print("%s: %r heard %s" % (what, sentences, got))
    if len(got) != len(want) or any(abs(a - b) > TOLERANCE for a, b in zip(got, want)):
        fail("%s %r: expected %s, heard %s" % (what, sentences, ["%.3f" % x for x in want], got))


app = wait_for("program on the accessibility bus", lambda: application(PID))
item = wait_for("menu item Która godzina?", lambda: find(app, "Która godzina?", "menu item"))
item.queryAction().doAction(0)
frame = wait_for("exercise window", lambda: find(app, "Tikotak – ćwiczenia", "frame"))
read_aloud = wait_for("check box Czytaj mi", lambda: find(frame, "Czytaj mi", "check box"))
if read_aloud.getState().contains(pyatspi.STATE_CHECKED):
    fail("\"Czytaj mi\" is on for a child whose profile does not ask for it")
task = wait_for("task text", lambda: find(frame, "Zadanie"))
feedback = find(frame, "Ocena")
next_button = find(frame, "Dalej", "push button")
if feedback is None or next_button is None:
    fail("no feedback label or \"Dalej\" in the exercise window")


def answers():
    return wait_for("four answers", lambda: [n for n in walk(frame)
                                             if n.getRoleName() == "push button" and n.name in HOURS
                                             and n.getState().contains(pyatspi.STATE_SHOWING)][:4] or None)


# Ticked, it says the task shown.
start = offset()
read_aloud.queryAction().doAction(0)
check_heard("the task", start, [task.description])

def second_try(offered, first, hint):
    """The likelier right answer: after "the short hand shows the hour" at
    full hours, an hour next to the one taken."""
    rest = [a for a in offered if a is not first]
    if hint.startswith("Krótka wskazówka pokazuje godzinę"):
        taken = HOURS.index(first.name)
        near = [a for a in rest if abs((HOURS.index(a.name) - taken + 6) % 12 - 6) == 1]
        if near:
            return near[0]
    return rest[0]


for number in range(1, 25):
    offered = answers()
    first = offered[0]
    before = offset()
    first.queryComponent().grabFocus()
    check_heard("the answer focused", before, [first.name])
    before = offset()
    first.queryAction().doAction(0)
    time.sleep(0.3)
    said = feedback.description
    if said.startswith("Brawo!"):
        check_heard("the praise at once", before, [said])
    else:
        check_heard("the hint", before, [said])
        before = offset()
        second_try(offered, first, said).queryAction().doAction(0)
        time.sleep(0.3)
        said = feedback.description
        check_heard("the second try's words", before, [said])
        if said.startswith("Udało się!"):
            print("task %d: task, answer, hint and praise heard in order" % number)
            sys.exit(0)
    before = offset()
    next_button.queryAction().doAction(0)
    time.sleep(0.3)
    if task.description == "Koniec rundy.":
        check_heard("the round's end", before, [task.description, feedback.description])
        again = wait_for("\"Jeszcze raz\"", lambda: find(frame, "Jeszcze raz", "push button"))
        before = offset()
        again.queryAction().doAction(0)
        time.sleep(0.3)
    check_heard("the next task", before, [task.description])
fail("no task with a wrong first try and a right second one in 24 tasks")
