"""Drives a school computer through AT-SPI and the keyboard, as
school_room.sh sets it up: the class's child chosen, a round answered with the
server stopped, then the server back."""
import re
import sqlite3
import subprocess
import sys
import time

import pyatspi

from atspi import application, fail, find, wait_for, walk

PID = int(sys.argv[1])
SERVER, PGDIR, FILE = sys.argv[2], sys.argv[3], sys.argv[4]


def program():
    return application(PID)


def act(name):
    def control():
        for node in walk(program()):
            if node.name == name and "Action" in pyatspi.utils.listInterfaces(node) and \
                    node.getRoleName() in ("push button", "menu item"):
                return node
        return None
    wait_for("control " + name, control).queryAction().doAction(0)
    time.sleep(0.4)


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout.split()


def focus(title):
    window = wait_for("window " + title, lambda: xdotool("search", "--onlyvisible", "--name", title))[0]
    xdotool("windowfocus", "--sync", window)
    time.sleep(0.2)


def label(pattern):
    """The first label whose text (its name, else its description) matches, or None."""
    for node in walk(program()):
        if node.getRoleName() == "label" and (re.search(pattern, node.name or "") or
                                              re.search(pattern, node.description or "")):
            return node
    return None


def server(*args):
    subprocess.run([SERVER, *args, PGDIR], check=True)


def on_server():
    out = subprocess.run([SERVER, "psql", PGDIR, "-At", "-c", "SELECT count(*), count(DISTINCT uuid) FROM tikotak.answers"],
                         check=True, capture_output=True, text=True).stdout.split("|")
    return int(out[0]), int(out[1])


app = wait_for("program on the accessibility bus", program)

# The class's child, listed from the server (give it the class's first reading).
def ola_listed():
    act("Kto ćwiczy?…")
    dialog = wait_for("Kto ćwiczy?", lambda: find(program(), "Kto ćwiczy?", "dialog"))
    listed = [c.name for c in walk(find(dialog, "Dzieci", "list")) if c.getRoleName() == "list item"]
    if "Ola" in listed:
        return listed
    focus("^Kto ćwiczy\\?$")
    xdotool("key", "Escape")
    wait_for("dialog closed", lambda: find(program(), "Kto ćwiczy?", "dialog") is None)
    time.sleep(1)
    return None

listed = wait_for("Ola listed from the server", ola_listed, tenths=30)
focus("^Kto ćwiczy\\?$")
xdotool("key", "Home", *["Down"] * listed.index("Ola"))
xdotool("key", "alt+w")
wait_for("dialog closed", lambda: find(program(), "Kto ćwiczy?", "dialog") is None)

# The server goes away; Ola answers a round.
server("stop")
act("Która godzina?")
wait_for("Ola in the title", lambda: find(program(), "Tikotak – ćwiczenia – ćwiczy: Ola"))
window = wait_for("exercise window", lambda: xdotool("search", "--onlyvisible", "--name", "^Tikotak – ćwiczenia"))[0]
xdotool("windowfocus", "--sync", window)
for _ in range(10):
    started = time.monotonic()
    xdotool("key", "1")
    time.sleep(0.15)
    xdotool("key", "2")
    time.sleep(0.15)
    xdotool("key", "Return")
    time.sleep(0.2)
    if time.monotonic() - started > 3:
        fail("the window waited for the network")
given = sqlite3.connect(FILE).execute("SELECT count(*) FROM answers").fetchone()[0]
if given < 10:
    fail("only %d answers kept" % given)
line = wait_for("the waiting line", lambda: label(r"^Odpowiedzi czekają na połączenie ze szkołą \(%d\)\.$" % given), tenths=150)
print("line:", line.name or line.description)

# Back: the line goes, and each answer is on the server once.
server("resume")
wait_for("the line gone", lambda: label(r"Odpowiedzi czekają") is None, tenths=200)
count, distinct = on_server()
if count != given or distinct != given:
    fail("on the server %d (%d distinct) of %d" % (count, distinct, given))
print("on the server: %d of %d" % (count, given))
