#!/usr/bin/python3
# Runs the first action (click, toggle, trigger) of controls of a running
# program, found by their accessible name through AT-SPI, in the order given.
# Usage: atspi_do.py PID NAME [NAME ...]
import sys
import time

import pyatspi


def find_app(pid, tries=50):
    for _ in range(tries):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.2)
    sys.exit(f"atspi_do: no application with pid {pid}")


def find(node, name, depth=0):
    if node is None or depth > 12:
        return None
    if node.name == name and "action" in [i.lower() for i in pyatspi.utils.listInterfaces(node)]:
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), name, depth + 1)
        if found is not None:
            return found
    return None


def main():
    pid = int(sys.argv[1])
    app = find_app(pid)
    for name in sys.argv[2:]:
        control = find(app, name)
        if control is None:
            sys.exit(f"atspi_do: no control named {name!r}")
        control.queryAction().doAction(0)
        time.sleep(0.3)


main()
