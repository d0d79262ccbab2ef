#!/usr/bin/env bash
# Takes the minute hand of the real window with the pointer, then steps it
# with a key, and reads the time back as assistive technology reads it (over
# AT-SPI on a bus of the test's own) and off the screen.
# Run as: xvfb-run -a drag_hands.sh PROGRAM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$1 workdir=$2
SHOT=$(mktemp --suffix=.png)
read_atspi() { /usr/bin/python3 "$here/atspi_read.py" "$APP_PID" "$@"; }

cleanup() {
    set +e
    [ -n "${APP_PID:-}" ] && { kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null || true; }
    stop_buses
    rm -f "$SHOT"
}
trap cleanup EXIT
# The program must come after both buses to appear in the tree.
start_buses

# Started here rather than by start_app, whose own exit trap would leave the
# buses running when the window does not come.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
(cd "$workdir" && exec "$program") &
APP_PID=$!
WIN=$(wait_window '^Tikotak$' 100) || die "no Tikotak window appeared"
wait_painted
locate_client

# "7:50; siódma pięćdziesiąt; za dziesięć ósma" -> "7 50"
shown_time() {
    read_atspi describe "Tarcza zegara" | sed -n 's/^\([0-9]*\):\([0-9][0-9]\);.*/\1 \2/p'
}
# Client point `reach` px out from the pivot (275, 315) at minute $1, on the
# ellipse the minute hand's tip runs on.
minute_point() {
    awk -v m="$1" -v r="$2" 'BEGIN { a = (6 * m - 90) * 3.14159265 / 180;
        printf "%d %d\n", 275 + r / 175 * 175 * cos(a), 315 + r / 175 * 160 * sin(a) }'
}
screen_point() { read -r x y <<<"$(minute_point "$1" "$2")"; echo $((CLIENT_X + x)) $((CLIENT_Y + y)); }
later() {  # the dial time $1:$2 plus $3 minutes, as "H M"
    local t=$(( ($1 % 12) * 60 + $2 + $3 ))
    local h=$(( t / 60 % 12 )); [ $h -eq 0 ] && h=12
    echo "$h $(( t % 60 ))"
}

read -r hour minute <<<"$(shown_time)"
[ -n "${minute:-}" ] || die "the face tells no time"
echo "shown at start: $hour:$minute"

# Seven minutes on: the start is a five-minute mark, so the end is none and
# its hand lies exactly on its minute's ray. Past the hour hand's tip the
# press takes the minute hand even where the two overlap.
read -r want_hour want_minute <<<"$(later "$hour" "$minute" 7)"
read -r x y <<<"$(screen_point "$minute" 150)"
xdotool mousemove "$x" "$y" mousedown 1
for step in 1 2 3 4 5 6 7; do
    read -r x y <<<"$(screen_point "$((minute + step))" 150)"
    xdotool mousemove "$x" "$y"
    sleep 0.1
done
xdotool mouseup 1
sleep 0.5

read -r got_hour got_minute <<<"$(shown_time)"
[ "$got_hour:$((10#$got_minute))" = "$want_hour:$want_minute" ] ||
    die "after the drag the face tells $got_hour:$got_minute, expected $want_hour:$want_minute"
# The change ended as a stepping button's: "1 min. >>" shows the minute.
read_atspi has "$want_minute" "push button" || die "no button shows the minute $want_minute"
shot
read -r x y <<<"$(minute_point "$want_minute" 100)"
expect_px "$x" "$y" 0,128,0 "minute hand at $want_minute after the drag"
# Beyond the hour hand's reach, where the old minute hand was.
read -r x y <<<"$(minute_point "$minute" 165)"
expect_px "$x" "$y" 255,251,240 "no minute hand left at $minute"

# The face kept the focus from the press: a key steps one minute on.
xdotool key Right
sleep 0.5
read -r want_hour want_minute <<<"$(later "$hour" "$minute" 8)"
read -r got_hour got_minute <<<"$(shown_time)"
[ "$got_hour:$((10#$got_minute))" = "$want_hour:$want_minute" ] ||
    die "after Right the face tells $got_hour:$got_minute, expected $want_hour:$want_minute"
shot
read -r x y <<<"$(minute_point "$want_minute" 100)"
expect_px "$x" "$y" 0,128,0 "minute hand at $want_minute after Right"

# Assistive technology can step it too, and hears of the change.
read -r want_hour want_minute <<<"$(later "$hour" "$minute" 9)"
described=$(read_atspi act "Tarcza zegara" Increase) || die "the face's Increase action failed"
read -r got_hour got_minute <<<"$(echo "$described" | sed -n 's/^\([0-9]*\):\([0-9][0-9]\);.*/\1 \2/p')"
[ "$got_hour:$((10#$got_minute))" = "$want_hour:$want_minute" ] ||
    die "after Increase the face tells $described, expected $want_hour:$want_minute"
echo "drag, key and action: ok ($hour:$minute -> $got_hour:$got_minute)"
