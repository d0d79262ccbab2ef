#!/usr/bin/python3
# Both windows on an 800 x 600 screen, read through assistive technology:
# every control that is shown lies inside the screen, in both windows.
#   small_screen.py PID WIDTH HEIGHT
import subprocess
import sys
import time

import pyatspi

from atspi import application, fail, find, wait_for, walk

PID, WIDTH, HEIGHT = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
CONTROLS = {"push button", "check box", "radio button", "combo box", "label", "frame", "panel", "filler",
            "menu bar"}


def outside(frame):
    """The shown controls of `frame` that reach past the screen's edges."""
    out = []
    for node in walk(frame):
        if node.getRoleName() not in CONTROLS or not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width <= 0 or box.height <= 0:
            continue
        if box.x < 0 or box.y < 0 or box.x + box.width > WIDTH or box.y + box.height > HEIGHT:
            out.append(f"{node.getRoleName()} '{node.name}' at {box.x},{box.y} {box.width}x{box.height}")
    return out


def frame_named(app, title):
    """A top-level window of the program by its title."""
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == title:
            return child
    return None


def window_settled(app, title):
    """The frame once its place and size stop changing (the zoom applies after the first show)."""
    frame = wait_for("window " + title, lambda: frame_named(app, title))
    last = None
    for _ in range(30):
        box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        now = (box.x, box.y, box.width, box.height)
        if now == last:
            return frame
        last = now
        time.sleep(0.2)
    return frame


app = wait_for("program on the accessibility bus", lambda: application(PID))
main = window_settled(app, "Tikotak")
problems = outside(main)
if problems:
    fail("main window: " + "; ".join(problems))

item = wait_for("menu item Która godzina?", lambda: find(app, "Która godzina?", "menu item"))
item.queryAction().doAction(0)
exercise = window_settled(app, "Tikotak – ćwiczenia")
problems = outside(exercise)
if problems:
    fail("exercise window: " + "; ".join(problems))
