#!/usr/bin/env bash
# The focus after a click on "Losowo" with the voice on, in a real X window
# read through AT-SPI: the first click also activates the window, as a child's
# first click does; the later ones land on the active window.
#
# Usage: xvfb-run -a focus_after_click.sh PROGRAM WORKDIR
#   WORKDIR must hold the Zasoby folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$(realpath "$1")
workdir=$(realpath "$2")

for tool in dbus-daemon xdotool import convert; do
    command -v "$tool" >/dev/null || die "missing tool: $tool"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || die "missing at-spi2-core"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || die "missing python3-pyatspi"

trap stop_buses EXIT
start_buses

(cd "$workdir" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy exec "$program") &
APP_PID=$!
cleanup() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    stop_buses
}
trap cleanup EXIT
WIN=$(wait_window '^Tikotak$' 100) || die "no Tikotak window appeared"
sleep 1
tmp=$(mktemp -d)
SHOT=$tmp/shot.png
shot
locate_client
rm -rf "$tmp"

# "Losowo" lies at (579, 338), 180 x 43, in the client area.
/usr/bin/python3 "$here/focus_after_click.py" "$APP_PID" 4 $((CLIENT_X + 669)) $((CLIENT_Y + 359))
echo "PASS: the focus stayed off the aids and came back to Losowo"
