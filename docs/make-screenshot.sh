#!/usr/bin/env bash
# Re-makes docs/screenshot.png from the built program in a virtual X server:
# the main window at a random time with all three aids on.
# Run as: docs/make-screenshot.sh [BUILD_DIR]
set -euo pipefail
case ${1:-} in -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build"
fi
. "$root/tests/x11/lib.sh"
SHOT=$(mktemp --suffix=.png)
export SDL_AUDIODRIVER=dummy
start_app "$build" "$build/tikotak"
shot
locate_client
click $((179 + 8 + 12)) $((579 + 56 + 16))   # "Suma do 60"
xdotool mousemove 0 0
sleep 0.5
import -window "$WIN" "$root/docs/screenshot.png"
rm -f "$SHOT"
echo "wrote docs/screenshot.png"
