"""Drives the clock calculations window through AT-SPI (reading, menus,
buttons, values) and reads the arc off a screenshot, as the shell wrapper
sets it up."""
import math
import re
import subprocess
import sys
import time

import pyatspi

from atspi import application, fail, find, wait_for, walk

PID = int(sys.argv[1])
SHOT_DIR = sys.argv[2]
TITLE = "Tikotak – obliczenia zegarowe"


def press(node):
    node.queryAction().doAction(0)
    time.sleep(0.3)


def set_value(node, value):
    node.queryValue().currentValue = value
    time.sleep(0.1)


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, check=True).stdout


def minutes_of(text):
    h, m = text.split(":")
    return int(h) * 60 + int(m)


app = wait_for("program on the accessibility bus", lambda: application(PID))
item = wait_for("menu item Obliczenia zegarowe", lambda: find(app, "Obliczenia zegarowe", "menu item"))
item.queryAction().doAction(0)
window = wait_for("calculations window",
                  lambda: (xdotool("search", "--onlyvisible", "--name", "^%s$" % TITLE).split() or [None])[0])
frame = wait_for("calculations window in the tree", lambda: find(app, TITLE))
if frame.getRoleName() != "frame":
    fail("the window is a %r, not a frame to assistive technology" % frame.getRoleName())
task = wait_for("task", lambda: find(frame, "Zadanie"))
digits = find(frame, "Zadanie w cyfrach")
feedback = find(frame, "Ocena")
score = find(frame, "Wynik")
hours = find(frame, "Godziny")
minutes = find(frame, "Minuty")
check = find(frame, "Sprawdź", "push button")
next_task = find(frame, "Dalej", "push button")
aid = find(frame, "Pokaż na tarczy", "check box")
# A list's name is its chosen item: the level list is the window's one list.
level = next((n for n in walk(frame) if n.getRoleName() == "combo box"), None)
controls = {"Zadanie w cyfrach": digits, "Ocena": feedback, "Wynik": score, "Godziny": hours, "Minuty": minutes,
            "Sprawdź": check, "Dalej": next_task, "Pokaż na tarczy": aid, "Poziom": level}
missing = [name for name, node in controls.items() if node is None]
if missing:
    fail("missing in the window: %s; there: %s" % (", ".join(missing),
         ", ".join("%s/%s" % (n.name, n.getRoleName()) for n in walk(frame))))

# Level 4: five-minute steps across a full hour, so the arc has minutes to show.
time.sleep(0.5)
# Chosen as a child would: the list opened with the mouse, the level by keys.
box = level.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
xdotool("windowfocus", "--sync", window)
time.sleep(0.3)
xdotool("mousemove", "--sync", box.x + box.width // 2, box.y + box.height // 2)
time.sleep(0.2)
xdotool("click", 1)
time.sleep(0.5)

xdotool("key", "End", "Up", "Return")
time.sleep(0.5)
level = next((n for n in walk(frame) if n.getRoleName() == "combo box"), None)
if not level.name.startswith("4."):
    fail("level 4 not chosen: %r" % level.name)

# Through the round until "Ile czasu minęło?": any other task is passed over
# by two answers with the face left as it was, worth no points.
for _ in range(10):
    shown = digits.description
    match = re.fullmatch(r"(\d+:\d\d) → (\d+:\d\d)", shown)
    if match:
        break
    press(check)
    press(check)
    press(next_task)
else:
    fail("no 'Ile czasu minęło?' task in a round")
start, end = (minutes_of(t) for t in match.groups())
span = (end - start) % 720 or 720
question = task.description
if not question or not question.endswith("?"):
    fail("the task reads %r" % question)
print("task: %s (%s, %d min)" % (question, shown, span))
if score.description != "0 z 20":
    fail("expected no points yet, read %r" % score.description)

# A wrong answer: the hour crossed forgotten. Only the hint.
wrong = span - 60 if span > 60 else span + 60
set_value(hours, wrong // 60)
set_value(minutes, wrong % 60)
press(check)
said = feedback.description
if not said or said.startswith("Udało się!") or said.count(".") + said.count("!") > 2:
    fail("expected a short hint, read %r" % said)
print("hint: " + said)
if score.description != "0 z 20":
    fail("a wrong answer scored: %r" % score.description)

# The second try right: praise with the reason, one point.
set_value(hours, span // 60)
set_value(minutes, span % 60)
press(check)
said = feedback.description
if not said.startswith("Udało się!"):
    fail("expected praise for the second try, read %r" % said)
if score.description != "1 z 20":
    fail("expected 1 point, read %r" % score.description)
print("feedback: %s; score: %s" % (said, score.description))

# The arc on the end face, from the start's minute to the end's.
press(aid)
time.sleep(0.3)
end_face = find(frame, "Tarcza zegara: koniec")
start_face = find(frame, "Tarcza zegara: początek")
if end_face is None or start_face is None:
    fail("the faces are not named Początek and Koniec")
shot = SHOT_DIR + "/faces.png"
subprocess.run(["import", "-window", "root", shot], check=True)


def pixel(x, y):
    out = subprocess.run(["convert", shot, "-format", "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]",
                          "-crop", "1x1+%d+%d" % (x, y), "info:"], capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in out.strip().split(","))


def arc_hits(face, from_minute, count):
    box = face.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    scale = box.width / 505.0  # the face's layout: the dial 480 wide, the focus ring round it
    cx, cy = box.x + 252 * scale, box.y + 252 * scale
    hits = []
    for i in range(count):
        a = math.radians((from_minute + i + 0.5) * 6)
        x, y = round(cx + 240 * scale * math.sin(a)), round(cy - 240 * scale * math.cos(a))
        r, g, b = pixel(x, y)
        hits.append(b > 150 and r < 80 and 50 < g < 140)
    return hits


rest = span % 60
inside = arc_hits(end_face, start % 60, rest)
outside = arc_hits(end_face, (start + rest + 1) % 60, 58 - rest)
if sum(inside) < 0.8 * rest:
    fail("the arc covers %d of its %d minutes" % (sum(inside), rest))
if any(outside):
    fail("arc colour outside the span at %d minutes" % sum(outside))
if any(arc_hits(start_face, 0, 60)):
    fail("the arc is on the start face")
print("arc: %d of %d minutes, none outside" % (sum(inside), rest))
