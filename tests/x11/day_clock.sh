#!/usr/bin/env bash
# "Zegar 24-godzinny" in a real X window at a faked 19:50: real time shows the
# evening picture and the face tells "19:50" to assistive technology; left,
# the time stays and the hint writes "19:50" (five glyphs from its left
# edge, where the 12-hour " 7 : 50" has four after a blank); "<)" says
# "dziewiętnasta pięćdziesiąt" as two sounds and "za dziesięć ósma
# wieczorem" as three, heard at SDL's disk driver. Worked through AT-SPI.
#
# Usage: day_clock.sh PROGRAM WORKDIR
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

trap 'stop_buses; rm -rf "$tmp"' EXIT
start_buses

# A settings folder of its own: the option ticked here is not the user's.
(cd "$workdir" && XDG_CONFIG_HOME="$tmp/config" TZ=UTC QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$device" \
    exec faketime -m --exclude-monotonic -f "@2026-03-13 19:50:00" "$program") &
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
face() { /usr/bin/python3 "$here/atspi_read.py" "$pid" describe "$1"; }

shot
locate_client
# The picture's place is plain at start: the 12-hour clock is the default.
window=$(px 820 300)
expect_px 84 44 "$window" "picture's place at start"

act "Zegar 24-godzinny" "Czas 'Rzeczywisty'"
sleep 1
shot
# The setting sun of the evening, beside the face.
expect_px 84 44 "210,40,0" "the evening picture's sun, low on its way on the right"
description=$(face "Tarcza zegara")
echo "face: $description"
case $description in
    "19:50; dziewiętnasta pięćdziesiąt; za dziesięć ósma wieczorem") ;;
    *) die "the face does not tell 19:50 of the day: $description" ;;
esac

# Left, real time keeps 19:50; the hint comes back with "Podpowiedź".
act "Czas 'Rzeczywisty'" "Podpowiedź"
sleep 0.5
shot
# Glyphs of the hint, as runs of dark columns from its left edge.
read -r first runs < <(convert "$SHOT" -crop "300x95+$((CLIENT_X + 520))+$((CLIENT_Y + 50))" +repage \
    -colorspace Gray -threshold 50% -negate -scale '300x1!' -threshold 1% txt:- |
    awk -F'[,:]' '/^[0-9]/ { ink = ($0 ~ /white|#FFFFFF|gray\(255\)/); if (ink && !inrun) { runs++; if (first == "") first = $1 } inrun = ink }
                  END { print (first == "" ? -1 : first), runs + 0 }')
echo "hint: first ink at column $first, $runs glyphs"
[ "$runs" -eq 5 ] && [ "$first" -ge 0 ] && [ "$first" -lt 12 ] || die "the hint does not read 19:50"

said() {  # prints the stretches of sound "<)" has heard
    local offset
    offset=$(stat -c %s "$device" 2>/dev/null || echo 0)
    act "Odtwórz dźwięk"
    sleep 4
    [ "$(stat -c %s "$device")" -ge "$offset" ] || offset=0
    "$here/count_sounds.py" "$device" "$offset"
}

read -r count lengths < <(said)
echo "colloquial 19:50: $count sounds ($lengths s)"
[ "$count" -eq 3 ] || die "\"za dziesięć ósma wieczorem\" was not three sounds"
act "7:50"
sleep 3  # the announcement the convention arms, if any
read -r count lengths < <(said)
echo "digital 19:50: $count sounds ($lengths s)"
[ "$count" -eq 2 ] || die "\"dziewiętnasta pięćdziesiąt\" was not two sounds"
# The first is the program's own "dziewiętnasta", not a stand-in sound.
expected=$(python3 - "$here/../../voice/sounds/H_19.wav" <<'EOF2'
import array, sys, wave
w = wave.open(sys.argv[1])
ch, rate = w.getnchannels(), w.getframerate()
s = array.array("h", w.readframes(w.getnframes()))
heard = [i // ch for i, v in enumerate(s) if v]
print(f"{(heard[-1] - heard[0] + 1) / rate:.3f}")
EOF2
)
read -r first_length _ <<< "$lengths"
awk -v a="$first_length" -v b="$expected" 'BEGIN { d = a - b; exit !(d < 0.05 && d > -0.05) }' ||
    die "the first sound lasted $first_length s, \"dziewiętnasta\" lasts $expected s"
echo "day clock: ok"
