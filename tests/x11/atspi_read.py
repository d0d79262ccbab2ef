#!/usr/bin/python3
# Reads the program's window as assistive technology does, over AT-SPI.
#   atspi_read.py PID describe NAME   the description of the first object named NAME
#   atspi_read.py PID has NAME ROLE   exit 0 when an object of that name and role is shown
#   atspi_read.py PID act NAME ACTION runs the action and prints the description
#                                     once its change has been announced
# Waits up to ten seconds for the program to appear on the accessibility bus.
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi import application, walk


def act(node, action_name):
    changed = []
    pyatspi.Registry.registerEventListener(
        lambda e: changed.append(e.source.name), "object:property-change:accessible-description")
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action_name not in names:
        print(f"no action {action_name!r} among {names}", file=sys.stderr)
        return 1
    actions.doAction(names.index(action_name))
    context = GLib.MainContext.default()
    deadline = time.monotonic() + 5
    while node.name not in changed and time.monotonic() < deadline:
        context.iteration(False)
        time.sleep(0.01)
    if node.name not in changed:
        print("no description change was announced", file=sys.stderr)
        return 1
    print(node.description)
    return 0


def main():
    pid, command, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        app = application(pid)
        if app is not None:
            for node in walk(app):
                if node.name != name:
                    continue
                if command == "describe":
                    print(node.description)
                    return 0
                if command == "act":
                    return act(node, sys.argv[4])
                if command == "has" and node.getRoleName() == sys.argv[4] and \
                        node.getState().contains(pyatspi.STATE_SHOWING):
                    return 0
        time.sleep(0.2)
    print(f"no object named {name!r} in the program's tree", file=sys.stderr)
    return 1


sys.exit(main())
