#!/usr/bin/python3
# Clicks "Losowo" with the voice on, as a child would, and reads through AT-SPI
# where the keyboard focus is while the announcement hides the button and once
# it is back; a Space meanwhile must not untick "2 kolory na obrysie tarczy".
#   focus_after_click.py PID RUNS X Y   (X, Y: Losowo's centre on the screen)
# Exits 1 with one line per fault.
import subprocess
import sys
import time

import pyatspi

AID = "2 kolory na obrysie tarczy"


def application(pid):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def find(app, name, role):
    for node in walk(app):
        if node.name == name and node.getRoleName() == role:
            return node
    return None


def focused(app):
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node.name
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def main():
    pid, runs, x, y = (int(a) for a in sys.argv[1:5])
    app = application(pid)
    if app is None:
        print("FAIL: the program did not appear on the accessibility bus")
        return 1
    losowo = find(app, "Losowo", "push button")
    aid = find(app, AID, "check box")
    if losowo is None or aid is None:
        print("FAIL: Losowo or the rim colours' box not found")
        return 1
    faults = []
    for run in range(1, runs + 1):
        aid_before = checked(aid)
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        if not wait_for(lambda: not showing(losowo), 3):
            faults.append(f"run {run}: Losowo was not hidden by its announcement")
            continue
        # Where the focus goes during the announcement, sampled a few times.
        during = set()
        for _ in range(5):
            during.add(focused(app))
            time.sleep(0.1)
        print(f"run {run}: during {during}", file=sys.stderr)
        if AID in during:
            faults.append(f"run {run}: the focus went to \"{AID}\" during the announcement")
        subprocess.run(["xdotool", "key", "space"], check=True)
        time.sleep(0.3)
        if checked(aid) != aid_before:
            faults.append(f"run {run}: a Space during the announcement toggled \"{AID}\"")
            aid.queryAction().doAction(0)
        if not wait_for(lambda: showing(losowo), 20):
            faults.append(f"run {run}: Losowo did not come back")
            continue
        print(f"run {run}: after {focused(app)!r} at {x},{y}", file=sys.stderr)
        if not wait_for(lambda: focused(app) == "Losowo", 3):
            faults.append(f"run {run}: the focus is on {focused(app)!r}, not back on Losowo")
    for fault in faults:
        print("FAIL: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
