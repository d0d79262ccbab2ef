"""A non-reader's round heard at the device: the instruction, then the
time, then after a right answer the praise. Controls are worked through
AT-SPI and keys; the sounds are what count_sounds.py finds in the disk
driver's output, matched to the recordings' own lengths."""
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
# Resampled to the device's rate, a stretch keeps its length within this.
TOLERANCE = 0.015


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, check=True).stdout


def recording_length(path):
    """The stretch of sound in a recording, as count_sounds.py measures it."""
    with wave.open(path) as w:
        channels, rate = w.getnchannels(), w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    frames = [i for i in range(len(samples) // channels)
              if any(samples[channels * i + c] for c in range(channels))]
    return (frames[-1] - frames[0] + 1) / rate


def offset():
    return os.path.getsize(DEVICE) if os.path.exists(DEVICE) else 0


def stretches(since):
    out = subprocess.run([os.path.join(HERE, "count_sounds.py"), DEVICE, str(since)],
                         capture_output=True, text=True, check=True).stdout.split()
    return [float(x) for x in out[1:]]


def heard(since, wanted, seconds=6):
    """The stretches of sound written from a byte offset on, once `wanted`
    of them have ended (or the time is up)."""
    lengths = []
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(0.1)
        if not os.path.exists(DEVICE):
            continue
        lengths = stretches(since)
        # The last stretch may still be playing (a busy machine writes the
        # device late): done once the stretches stay as they are for half a
        # second of silence after them.
        if len(lengths) >= wanted:
            while time.monotonic() < deadline:
                time.sleep(0.5)
                again = stretches(since)
                if again == lengths:
                    return again
                lengths = again
    return lengths


def like(length, recording):
    return abs(length - recording) <= TOLERANCE


sounds = os.path.join(SOURCES, "voice", "sounds")
INSTRUCTION = recording_length(os.path.join(sounds, "EX_USTAW.wav"))
PRAISE = recording_length(os.path.join(sounds, "EX_BRAWO.wav"))
AGAIN = recording_length(os.path.join(sounds, "EX_JESZCZE.wav"))
# Level 1 in the colloquial form: the full hour is one word.
HOURS = {h: recording_length(os.path.join(SOURCES, "Zasoby", "h_%02d.wav" % h)) for h in range(1, 13)}

app = wait_for("program on the accessibility bus", lambda: application(PID))
item = wait_for("menu item Posłuchaj i ustaw", lambda: find(app, "Posłuchaj i ustaw", "menu item"))
start = offset()
item.queryAction().doAction(0)
frame = wait_for("exercise window", lambda: find(app, "Tikotak – ćwiczenia", "frame"))
window = wait_for("exercise window on the screen", lambda: xdotool(
    "search", "--onlyvisible", "--name", "^Tikotak – ćwiczenia$").split())[0]

voice = wait_for("check box z głosem", lambda: find(frame, "z głosem", "check box"))
if not voice.getState().contains(pyatspi.STATE_CHECKED):
    fail("\"z głosem\" is off at start with a sound device")
task = wait_for("task text", lambda: find(frame, "Zadanie"))
if task.description != "Ustaw zegar tak, jak usłyszysz.":
    fail("the task shows %r" % task.description)
feedback = find(frame, "Ocena")
face = find(frame, "Tarcza zegara")
if feedback is None or face is None:
    fail("no feedback label or face in the exercise window")


def face_time():
    match = re.match(r"(\d+):(\d\d);", face.description)
    if not match:
        fail("the face does not tell its time: %r" % face.description)
    return int(match.group(1)), int(match.group(2))


def set_hour(hour):
    """The hands on the full hour by keys: Home to the hour's start, then
    Page Up a hour at a time."""
    face.queryComponent().grabFocus()
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "Home")
    h, _ = face_time()
    if h != hour:
        xdotool("key", *["Page_Up"] * ((hour - h) % 12))
    time.sleep(0.2)
    if face_time() != (hour, 0):
        fail("the face shows %d:%02d, wanted %d:00" % (*face_time(), hour))


# Each task is said as the instruction, then the hour; the hour is known
# from its length, up to recordings of about the same length, which are
# tried in turn (two tries a task).
for number in range(1, 11):
    said = heard(start, 2)
    print("task %d heard: %s" % (number, said))
    if len(said) != 2 or not like(said[0], INSTRUCTION):
        fail("expected the instruction (%.3f s) then the time, heard %s" % (INSTRUCTION, said))
    candidates = sorted((h for h, length in HOURS.items() if like(said[1], length)),
                        key=lambda h: abs(HOURS[h] - said[1]))
    if not candidates:
        fail("the second sound (%.3f s) is no full hour's recording" % said[1])
    for attempt, hour in enumerate(candidates[:2], 1):
        set_hour(hour)
        before = offset()
        xdotool("key", "Return")  # "Sprawdź"
        time.sleep(0.3)
        answer = feedback.description
        if answer.startswith("Brawo!") or answer.startswith("Udało się!"):
            after = heard(before, 1, 3)
            print("right at %d:00, heard: %s" % (hour, after))
            if len(after) != 1 or not like(after[0], PRAISE):
                fail("expected the praise alone (%.3f s) after a right answer, heard %s" % (PRAISE, after))
            sys.exit(0)
        if attempt == 1:
            after = heard(before, 1, 3)
            if len(after) != 1 or not like(after[0], AGAIN):
                fail("expected \"Spróbuj jeszcze raz\" (%.3f s) after a wrong answer, heard %s" % (AGAIN, after))
    if len(candidates) < 2:
        fail("the hour heard (%d) was not right: %r" % (candidates[0], feedback.description))
    # Both tries wrong: "Dalej", and the next task is said.
    xdotool("key", "Return")
    time.sleep(0.2)
    start = offset()
fail("no right answer in a round")
