"""Opens "Nagraj głos…" through AT-SPI and reads it, as record_voice.sh sets
it up: every control named, every recording of the word table listed with
its text and its state."""
import sys
import time

import pyatspi

from atspi import application, fail, find, wait_for, walk

PID = int(sys.argv[1])
TABLE = sys.argv[2]
OWN = {"H_07", "za-10"}


def program():
    return application(PID)


def words():
    """(name, text) of every recording in the word table."""
    out = []
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            columns = line.rstrip("\n").split("\t")
            if len(columns) >= 4 and not columns[0].startswith("#"):
                out.append((columns[1], columns[3]))
    return out


app = wait_for("program on the accessibility bus", program)
item = wait_for("menu item Nagraj głos…",
                lambda: next((n for n in walk(program()) if n.name == "Nagraj głos…"
                              and n.getRoleName() == "menu item"), None))
item.queryAction().doAction(0)
window = wait_for("window Nagraj głos", lambda: find(program(), "Nagraj głos", "frame"))

# Every control has a name a screen reader says.
controls = {}
for node in walk(window):
    role = node.getRoleName()
    if role in ("push button", "progress bar", "label", "tree table", "table", "tree", "text", "entry"):
        if not node.name:
            fail("a %s without a name in the window" % role)
        controls.setdefault(role, []).append(node.name)
for wanted in ("Nagraj", "Odsłuchaj", "Usuń", "Zamknij"):
    if wanted not in controls.get("push button", []):
        fail("no button %s: %r" % (wanted, controls.get("push button")))
if "Poziom dźwięku" not in controls.get("progress bar", []):
    fail("no level meter: %r" % controls.get("progress bar"))
if "Kto nagrywa" not in controls.get("text", []) + controls.get("entry", []):
    fail("no field for who records: %r" % controls)
expected = words()
count = "2 z %d nagranych" % len(expected)
if count not in controls.get("label", []):
    fail("no count '%s': %r" % (count, controls.get("label")))

# Every row: its text and its state, in the window's order (grouped).
listing = wait_for("list of recordings", lambda: find(window, "Nagrania"))
table = listing.queryTable()
rows = []
for r in range(table.nRows):
    cells = [table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
    if cells[1]:
        rows.append((cells[0], cells[1]))
if len(rows) != len(expected):
    fail("%d rows read, %d recordings in the table" % (len(rows), len(expected)))
states = {}
for text, state in rows:
    if state not in ("nagrane", "wbudowane"):
        fail("row %s in state %r" % (text, state))
    states.setdefault(text, []).append(state)
for name, text in expected:
    if text not in states:
        fail("no row for %s (%s)" % (name, text))
recorded = sorted(text for text, state in rows if state == "nagrane")
if recorded != ["siódma", "za dziesięć"]:
    fail("recorded rows %r" % recorded)
print("%d rows read, %s" % (len(rows), count))
