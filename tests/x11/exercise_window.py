"""Drives the exercise window through AT-SPI (reading, menus, keys) and
xdotool (dragging the hands), as the shell wrapper sets it up."""
import math
import re
import subprocess
import sys
import time

import pyatspi

from atspi import application, fail, find, wait_for, walk

PID = int(sys.argv[1])
SHOT_DIR = sys.argv[2]
PIVOT = (280, 320)            # the practice face's hands turn about the dial's centre
MINUTE_REACH = (224, 224)     # into the minute marks
HOUR_REACH = (104, 104)       # short, inside the ring of 13 .. 24


def text(node):
    """What a label named for its role says: its description."""
    return node.description


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def exercise_window():
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tikotak – ćwiczenia$"],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def origin(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                         capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=") for line in out.split())
    return int(values["X"]), int(values["Y"])


def point(angle, reach, fraction, at):
    a = math.radians(angle)
    return (at[0] + PIVOT[0] + round(fraction * reach[0] * math.sin(a)),
            at[1] + PIVOT[1] - round(fraction * reach[1] * math.cos(a)))


def drag(window, start_angle, end_angle, reach, fraction):
    """Takes a hand at start_angle and turns it the shorter way to end_angle."""
    at = origin(window)
    turn = (end_angle - start_angle + 540) % 360 - 180
    steps = max(4, int(abs(turn) / 8))
    x, y = point(start_angle, reach, fraction, at)
    xdotool("mousemove", x, y)
    time.sleep(0.1)
    xdotool("mousedown", 1)
    for i in range(1, steps + 1):
        x, y = point(start_angle + turn * i / steps, reach, fraction, at)
        xdotool("mousemove", x, y)
        time.sleep(0.03)
    time.sleep(0.1)
    xdotool("mouseup", 1)
    time.sleep(0.2)


def face_time(face):
    match = re.match(r"(\d+):(\d\d);", face.description)
    if not match:
        fail("the face does not tell its time: %r" % face.description)
    return int(match.group(1)), int(match.group(2))


def set_face(window, face, hour, minute):
    h, m = face_time(face)
    drag(window, m * 6, minute * 6, MINUTE_REACH, 0.92)
    h, m = face_time(face)
    if m != minute:
        fail("the minute hand stopped at %d:%02d, wanted minute %d" % (h, m, minute))
    drag(window, h * 30 + m * 0.5, hour * 30 + m * 0.5, HOUR_REACH, 0.5)
    if face_time(face) != (hour, minute):
        fail("the face shows %d:%02d, wanted %d:%02d" % (*face_time(face), hour, minute))


def task_time(task):
    match = re.search(r"Ustaw na zegarze godzinę: (\d+):(\d\d)$", text(task))
    if not match:
        fail("unexpected task text %r" % text(task))
    return int(match.group(1)), int(match.group(2))


app = wait_for("program on the accessibility bus", lambda: application(PID))
item = wait_for("menu item Ustaw zegar", lambda: find(app, "Ustaw zegar", "menu item"))
item.queryAction().doAction(0)
window = wait_for("exercise window", exercise_window)
time.sleep(0.5)
# A window of its own to assistive technology, as the main window is.
frame = wait_for("exercise window in the tree", lambda: find(app, "Tikotak – ćwiczenia"))
if frame.getRoleName() != "frame":
    fail("the exercise window is a %r to assistive technology, not a frame" % frame.getRoleName())

# Written in digits, so the test can read the task back.
xdotool("windowfocus", "--sync", window)
xdotool("key", "alt+z", "Home")
time.sleep(0.3)

task = wait_for("task text", lambda: find(frame, "Zadanie"))
feedback = find(frame, "Ocena")
face = find(frame, "Tarcza zegara")
if feedback is None or face is None:
    fail("no feedback label or face in the exercise window")

hour, minute = task_time(task)
set_face(window, face, hour, minute)
# "Sprawdź" by the mouse this time, at the place the window reports for it.
check = find(frame, "Sprawdź", "push button")
if check is None:
    fail("no button Sprawdź")
box = check.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
xdotool("mousemove", box.x + box.width // 2, box.y + box.height // 2, "click", 1)
time.sleep(0.3)
said = text(feedback)
if not said.startswith("Brawo!"):
    fail("expected praise for %d:%02d, read %r" % (hour, minute, said))

# The next tasks: the hands swapped, on the first that can be swapped.
points = 2
for _ in range(9):
    xdotool("key", "Return")  # "Dalej"
    time.sleep(0.3)
    hour, minute = task_time(task)
    swapped = (12 if minute < 5 else minute // 5, hour * 5 % 60)
    if swapped != (hour, minute):
        break
    set_face(window, face, hour, minute)
    xdotool("key", "Return")
    time.sleep(0.3)
    points += 2
else:
    fail("no task whose hands can be swapped")

# A wrong answer: only the hint, and the same task again.
set_face(window, face, *swapped)
xdotool("key", "Return")
time.sleep(0.3)
said = text(feedback)
if said != "Krótką wskazówkę ustaw na godzinę, a długą na minuty. Spróbuj jeszcze raz.":
    fail("expected the hint about the hands, read %r" % said)
print("hint: " + said)

# The second try right: one point.
set_face(window, face, hour, minute)
xdotool("key", "Return")
time.sleep(0.3)
said = text(feedback)
if not said.startswith("Udało się!"):
    fail("expected praise for the second try, read %r" % said)
score = wait_for("score", lambda: find(frame, "Wynik"))
points += 1
if text(score) != "%d z 20" % points:
    fail("expected %d points, read %r" % (points, text(score)))

# Two wrong answers: the child's hands stay on the face, faded.
xdotool("key", "Return")  # "Dalej"
time.sleep(0.3)
hour, minute = task_time(task)
wrong = (hour % 12 + 1, (minute + 20) % 60)
# The right hands are shown too: the right hour hand must not lie over the
# child's minute hand where it is sampled (4:00 and 9:20 at 4 o'clock).
if abs((wrong[1] * 6 - (hour % 12 * 30 + minute * 0.5) + 180) % 360 - 180) < 20:
    wrong = (hour % 12 + 1, (minute + 40) % 60)
set_face(window, face, *wrong)
xdotool("key", "Return")
time.sleep(0.3)
xdotool("key", "Return")
time.sleep(0.5)
said = text(feedback)
if not said.startswith("Twój zegar pokazuje %d:%02d" % wrong):
    fail("expected the feedback to start from the child's clock, read %r" % said)
shot = SHOT_DIR + "/faded.png"
subprocess.run(["import", "-window", "root", shot], check=True)
at = origin(window)
# Green at 35 % over the cream dial, along the child's minute hand.
FADED = (166, 208, 156)
hits = 0
for fraction in (0.35, 0.45, 0.55, 0.65, 0.75):
    x, y = point(wrong[1] * 6, MINUTE_REACH, fraction, at)
    out = subprocess.run(["convert", shot, "-format", "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]",
                          "-crop", "1x1+%d+%d" % (x, y), "info:"], capture_output=True, text=True, check=True).stdout
    pixel = tuple(int(v) for v in out.strip().split(","))
    if all(abs(a - b) <= 24 for a, b in zip(pixel, FADED)):
        hits += 1
if hits < 2:
    fail("the child's faded minute hand is not on the screen (%d of 5 points; %d:%02d asked, %d:%02d set)"
         % (hits, hour, minute, *wrong))
print("faded hands: %d of 5 points; feedback: %s" % (hits, said))
