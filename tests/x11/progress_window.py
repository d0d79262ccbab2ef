"""Drives "Kto ćwiczy?", two rounds of exercises and the "Postępy" window
through AT-SPI and the keyboard, as progress_window.sh sets it up."""
import re
import subprocess
import sys
import time

import pyatspi

from atspi import application, fail, find, wait_for, walk

PID = int(sys.argv[1])
HERE = sys.argv[2]
SHOT = sys.argv[3]


def program():
    return application(PID)


def act(name, within=None):
    """The first action of the control so named (in `within`, else anywhere in
    the program). The program opens its modal dialogs after answering."""
    def control():
        for node in walk(within or program()):
            if node.name == name and "Action" in pyatspi.utils.listInterfaces(node) and \
                    node.getRoleName() in ("push button", "menu item"):
                return node
        return None
    wait_for("control " + name, control).queryAction().doAction(0)
    time.sleep(0.4)


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout.split()


def play_round():
    """Ten tasks of "Która godzina?" by the keys: answer 1, then 2 when 1 was
    wrong, then "Dalej"."""
    window = wait_for("exercise window", lambda: xdotool("search", "--onlyvisible", "--name", "^Tikotak – ćwiczenia"))[0]
    xdotool("windowfocus", "--sync", window)
    for _ in range(10):
        xdotool("key", "1")
        time.sleep(0.15)
        xdotool("key", "2")
        time.sleep(0.15)
        xdotool("key", "Return")
        time.sleep(0.2)


def focus(title):
    window = wait_for("window " + title, lambda: xdotool("search", "--onlyvisible", "--name", title))[0]
    xdotool("windowfocus", "--sync", window)
    time.sleep(0.2)


def choose(name):
    """In "Kto ćwiczy?", moves to the child with the keys and presses
    "Ćwiczy to dziecko" (Alt+W)."""
    act("Kto ćwiczy?…")
    dialog = wait_for("Kto ćwiczy?", lambda: find(program(), "Kto ćwiczy?", "dialog"))
    listed = [c.name for c in walk(find(dialog, "Dzieci", "list")) if c.getRoleName() == "list item"]
    if name not in listed:
        fail("%s not in %r" % (name, listed))
    focus("^Kto ćwiczy\\?$")
    xdotool("key", "Home", *["Down"] * listed.index(name))
    xdotool("key", "alt+w")
    wait_for("dialog closed", lambda: find(program(), "Kto ćwiczy?", "dialog") is None)


def table_rows(window):
    table = wait_for("progress table", lambda: find(window, "Tabela postępów"))
    cells = [n.name for n in walk(table) if n.getRoleName() == "table cell"]
    return [cells[i:i + 6] for i in range(0, len(cells), 6)]


app = wait_for("program on the accessibility bus", program)

# Two children added by the keys, as an adult at the keyboard does.
act("Kto ćwiczy?…")
dialog = wait_for("Kto ćwiczy?", lambda: find(app, "Kto ćwiczy?", "dialog"))
for name in ("Ola", "Kuba"):
    focus("^Kto ćwiczy\\?$")
    xdotool("key", "alt+d")
    ask = wait_for("Dodaj dziecko", lambda: find(app, "Dodaj dziecko", "dialog"))
    focus("^Dodaj dziecko$")
    xdotool("type", name)
    time.sleep(0.2)
    xdotool("key", "Return")
    wait_for("dialog closed", lambda: find(app, "Dodaj dziecko", "dialog") is None)
listed = [c.name for c in walk(find(dialog, "Dzieci", "list")) if c.getRoleName() == "list item"]
if listed != ["(bez imienia)", "Kuba", "Ola"]:
    fail("children listed: %r" % listed)
focus("^Kto ćwiczy\\?$")
xdotool("key", "alt+w")
wait_for("dialog closed", lambda: find(app, "Kto ćwiczy?", "dialog") is None)

# Kuba: two rounds; the window says who is practising.
act("Która godzina?")
wait_for("Kuba in the title", lambda: find(app, "Tikotak – ćwiczenia – ćwiczy: Kuba"))
play_round()
score = find(app, "Wynik")
if score is None or not re.match(r"\d+ z 20", score.description):
    fail("round not finished: %r" % (score.description if score else None))
act("Jeszcze raz")
play_round()

# Ola: one round in the same window.
choose("Ola")
wait_for("Ola in the title", lambda: find(app, "Tikotak – ćwiczenia – ćwiczy: Ola"))
act("Jeszcze raz")
play_round()

# "Postępy" opens on the child practising: Ola's ten answers.
act("Postępy…")
window = wait_for("progress window", lambda: find(app, "Tikotak – postępy"))
time.sleep(1.0)
rows = table_rows(window)
print("Ola:", rows)
if len(rows) != 1 or rows[0][:3] != ["Która godzina?", "1", "10"] or not rows[0][3].endswith("%"):
    fail("Ola's table: %r" % rows)
days = find(window, "Wykres: dobrze za pierwszym razem, dzień po dniu")
bars = find(window, "Wykres: rodzaje błędów")
if days is None or bars is None:
    fail("charts not named for assistive technology")
print("days:", days.description)
print("mistakes:", bars.description)
if not re.search(r"\d\d\.\d\d: \d+ %$", days.description):
    fail("day chart describes %r" % days.description)
if not (bars.description == "Bez błędów." or re.match(r"[^:]+: \d+", bars.description)):
    fail("mistake chart describes %r" % bars.description)
frame = xdotool("search", "--onlyvisible", "--name", "^Tikotak – postępy$")
if not frame:
    fail("progress window not on screen")
subprocess.run(["import", "-window", frame[0], SHOT], check=True)

# Kuba's own: twenty answers.
focus("^Tikotak – postępy$")
xdotool("key", "alt+d", "Home")  # Kuba comes first in Polish order
time.sleep(0.8)
rows = table_rows(window)
print("Kuba:", rows)
if len(rows) != 1 or rows[0][:3] != ["Która godzina?", "1", "20"]:
    fail("Kuba's table: %r" % rows)

