"""What the real-window test scripts share to read the program as assistive
technology does: find it on the accessibility bus by its process, walk its
tree, find an object by name and role, wait for a condition, fail in one line."""
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, tenths=100):
    """The first true value of find(), polled every tenth of a second."""
    for _ in range(tenths):
        found = find()
        if found:
            return found
        time.sleep(0.1)
    fail("no " + what)


def application(pid):
    """The program with that process id on the accessibility bus, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def wait_application(pid, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        app = application(pid)
        if app is not None:
            return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def find(root, name, role=None):
    for node in walk(root):
        if node.name == name and (role is None or node.getRoleName() == role):
            return node
    return None
