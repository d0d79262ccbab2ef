#!/usr/bin/env bash
# The "Widok" menu in a real X window: "Słownie" writes the time in words
# beside the clock and wipes them when unticked; "Mów każdą minutę" has 7:03
# spoken instead of beeped, heard at SDL's disk driver. Controls are worked
# through AT-SPI, as assistive technology would.
#
# Usage: xvfb-run -a words_and_minutes.sh PROGRAM WORKDIR
#   WORKDIR must hold the Zasoby folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$(realpath "$1")
workdir=$(realpath "$2")
tmp=$(mktemp -d)
SHOT=$tmp/shot.png
device=$tmp/device.raw

for tool in dbus-daemon faketime xdotool import convert; do
    command -v "$tool" >/dev/null || die "missing tool: $tool"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || die "missing at-spi2-core"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || die "missing python3-pyatspi"

# A private session bus and accessibility bus, started before the program.
trap stop_buses EXIT
start_buses

# The clock reads 7:03 local time and runs on; the monotonic clock stays real.
(cd "$workdir" && TZ=UTC QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$device" \
    exec faketime -m --exclude-monotonic -f "@2026-03-13 07:03:00" "$program") &
launcher=$!
cleanup() {
    set +e
    local child
    for child in $(pgrep -P "$launcher" || true); do kill "$child" 2>/dev/null || true; done
    kill "$launcher" 2>/dev/null || true
    wait "$launcher" 2>/dev/null || true
    stop_buses
    rm -rf "$tmp"
}
trap cleanup EXIT
WIN=$(wait_window '^Tikotak$' 100) || die "no Tikotak window appeared"
wait_painted
pid=$(pgrep -P "$launcher" | head -n 1 || true)
[ -n "$pid" ] || pid=$launcher

act() { /usr/bin/python3 "$here/atspi_do.py" "$pid" "$@" || die "AT-SPI action on $*"; }

shot
locate_client
window=$(px 820 300)

# The words' place beside the clock, below the hint, above the buttons.
place="311x64+$((CLIENT_X + 534))+$((CLIENT_Y + 148))"
colours() { convert "$SHOT" -crop "$place" +repage -unique-colors txt:- | grep -c '^[0-9]' || true; }
dark() { convert "$SHOT" -crop "$place" +repage -colorspace Gray -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:; }

[ "$(colours)" -eq 1 ] || die "the words' place is not plain at start"
expect_px 600 180 "$window" "words' place at start"

act "Słownie" "1 min. >>"
shot
[ "$(dark)" -gt 200 ] || die "no words beside the clock after \"1 min. >>\" ($(dark) dark pixels)"
convert "$SHOT" -crop "$place" +repage "$tmp/first.png"

act "Pełne godz. >>"
sleep 3   # the announcement it arms
shot
convert "$SHOT" -crop "$place" +repage "$tmp/second.png"
[ "$(compare -metric AE "$tmp/first.png" "$tmp/second.png" null: 2>&1 || true)" != 0 ] ||
    die "the words did not follow the new time"

act "Słownie"
shot
[ "$(colours)" -eq 1 ] || die "unticked, the words left a trace"
expect_px 600 180 "$window" "words' place after unticking"

# Real time shows 7:03 and keeps it when left.
act "Czas 'Rzeczywisty'"
act "Czas 'Rzeczywisty'"

said() {  # announcement by "<)" (named by its tooltip); prints the stretches of sound heard
    local offset
    offset=$(stat -c %s "$device")
    act "Odtwórz dźwięk"   # "<)"
    sleep 4
    [ "$(stat -c %s "$device")" -ge "$offset" ] || offset=0
    "$here/count_sounds.py" "$device" "$offset"
}

act "Mów każdą minutę"
read -r count lengths < <(said)
echo "every minute on, 7:03: $count sounds ($lengths s)"
[ "$count" -ge 2 ] && [ "$count" -le 3 ] || die "7:03 was not said as two or three sounds"

act "Mów każdą minutę"
read -r count lengths < <(said)
echo "every minute off, 7:03: $count sounds ($lengths s)"
[ "$count" -eq 1 ] && awk -v l="$lengths" 'BEGIN { exit !(l < 0.15) }' || die "7:03 did not beep"
echo "words and minutes: ok"
