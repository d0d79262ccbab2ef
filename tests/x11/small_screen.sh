#!/usr/bin/env bash
# Both windows on an 800 x 600 screen with nothing remembered: they open at
# the largest zoom that fits, every control within reach (read over AT-SPI).
# Run as: xvfb-run -a -s "-screen 0 800x600x24" small_screen.sh PROGRAM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$1 workdir=$2

tmp=$(mktemp -d)
cleanup() {
    [ -n "${APP_PID:-}" ] && { kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; }
    stop_buses
    rm -rf "$tmp"
}
trap cleanup EXIT
start_buses

export XDG_CONFIG_HOME=$tmp/config QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
(cd "$workdir" && exec "$program") &
APP_PID=$!
/usr/bin/python3 "$here/small_screen.py" "$APP_PID" 800 600
# Nothing remembered: the zoom the screen forced is not the user's choice.
[ ! -e "$XDG_CONFIG_HOME/Tikotak/Tikotak.conf" ] || die "settings written: $(cat "$XDG_CONFIG_HOME/Tikotak/Tikotak.conf")"
echo "small screen: ok"
