#!/usr/bin/env bash
# Real-time mode in a real X server, with the system clock shifted to 15:00
# local time and left running: after ticking "Czas 'Rzeczywisty'" the maroon
# hour hand must point at 3 and not at 12.
#
# Usage: realtime_faketime.sh PROGRAM WORKDIR [SHOTDIR]
#   WORKDIR must hold the Zasoby folder, or a warning box blocks the window.
set -euo pipefail

program=$(realpath "$1")
workdir=$(realpath "$2")
shotdir=${3:-$(mktemp -d)}
mkdir -p "$shotdir"
shotdir=$(realpath "$shotdir")

for tool in faketime xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (tools/deps.sh installs it)" >&2; exit 1; }
done
# Under ctest the run's shared X server is given; by hand, one of its own.
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "missing tool: xvfb-run (tools/deps.sh installs it)" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$program" "$workdir" "$shotdir"
fi

[ -d "$workdir/Zasoby" ] || { echo "no Zasoby folder in $workdir" >&2; exit 1; }

fail() { echo "FAIL: $*" >&2; echo "screenshots in $shotdir" >&2; exit 1; }

# The fake clock starts at 15:00 and runs on; the monotonic clock behind Qt's
# timers stays real.
cd "$workdir"
TZ=UTC QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
  faketime -m --exclude-monotonic -f "@2024-03-13 15:00:00" "$program" &
launcher=$!
cleanup() {
  set +e
  local child
  for child in $(pgrep -P "$launcher" || true); do kill "$child" 2>/dev/null || true; done
  kill "$launcher" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
}
trap cleanup EXIT

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Tikotak$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$launcher" 2>/dev/null || fail "the program ended before showing its window"
  sleep 0.1
done
[ -n "$window" ] || fail "no window named Tikotak appeared"
sleep 1  # first paint

info=$(xwininfo -id "$window")
winX=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
winY=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
winH=$(awk '/Height:/ {print $2}' <<<"$info")
# The client area is 690 pixels high and takes what the menu bar leaves.
menuH=$((winH - 690))
echo "window at ($winX, $winY), height $winH, menu bar $menuH"
[ "$menuH" -gt 0 ] && [ "$menuH" -lt 80 ] || fail "menu bar height $menuH is implausible"

pixel() {  # shot x y -> "r,g,b" at client point (x, y)
  convert "$1" -format '%[fx:int(255*p{'"$((winX + $2))"','"$((winY + menuH + $3))"'}.r)],%[fx:int(255*p{'"$((winX + $2))"','"$((winY + menuH + $3))"'}.g)],%[fx:int(255*p{'"$((winX + $2))"','"$((winY + menuH + $3))"'}.b)]' info:
}

import -window root "$shotdir/before.png"
# Calibration: a point of the dial between the 12 and the 1, beyond the
# hands' reach, is cream whatever the time.
cream=$(pixel "$shotdir/before.png" 333 122)
[ "$cream" = "255,251,240" ] || fail "client point (333, 122) is $cream, not the dial's cream: the client area is not where expected"

xdotool mousemove --sync $((winX + 614 + 20)) $((winY + menuH + 456 + 9)) click 1
sleep 2
import -window root "$shotdir/after.png"

at3=$(pixel "$shotdir/after.png" 370 315)
at12=$(pixel "$shotdir/after.png" 275 225)
echo "towards 3: $at3, towards 12: $at12"
# The web link, shown only in real-time mode, proves the mode switched rather
# than a random time happening to be 3:00.
link=$(convert "$shotdir/after.png" -crop 116x25+$((winX + 610))+$((winY + menuH + 160)) +repage \
  -channel R -fx 'b>0.7 && r<0.3 && g<0.3' -format '%[fx:int(mean.r*w*h+0.5)]' info:)
echo "blue link pixels: $link"
[ "$link" -gt 0 ] || fail "the web link is not shown: real-time mode did not start"
[ "$at3" = "128,0,0" ] || fail "no maroon hour hand towards 3 (found $at3)"
[ "$at12" != "128,0,0" ] || fail "the hour hand also lies towards 12"
echo "PASS: at 15:00 the hour hand points at 3"
