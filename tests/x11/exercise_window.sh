#!/usr/bin/env bash
# The exercise window as a child meets it: "Ustaw zegar" from the menu, the
# task read through assistive technology, the hands dragged with the mouse,
# "Sprawdź" by Enter; one task right, one with the hands swapped.
# Run as: xvfb-run -a exercise_window.sh PROGRAM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1 workdir=$2

tmp=$(mktemp -d)

# A session bus of our own, then the accessibility bus on it, then the program.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || { echo "FAIL: no session bus" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | sed -n 1p)
bus_pid=$(echo "$bus" | sed -n 2p)
# Its own output closed, so that nothing it leaves running holds the test's.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
cleanup() {
    [ -n "${APP_PID:-}" ] && { kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null || true; }
    kill "$launcher" 2>/dev/null; wait "$launcher" 2>/dev/null || true
    kill "$bus_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
sleep 1

# The progress goes to a settings folder of the test's own.
export XDG_CONFIG_HOME=$tmp/config QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
(cd "$workdir" && exec "$program") &
APP_PID=$!
/usr/bin/python3 "$here/exercise_window.py" "$APP_PID"
echo "exercise window: ok"
