#!/usr/bin/env bash
# A half-recorded voice pack in the real program: the pack "Mama", chosen in
# the settings file, holds only "za dziesięć" (here a 1.2 s tone, so that it is
# told apart by its length); at a faked 7:50 "<)" says "za dziesięć ósma" as
# the pack's "za dziesięć" and the built-in "ósma", heard at SDL's disk driver.
# Worked through AT-SPI.
#
# Usage: voice_pack.sh PROGRAM WORKDIR
#   WORKDIR must hold the Zasoby folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$(realpath "$1")
workdir=$(realpath "$2")
tmp=$(mktemp -d)
SHOT=$tmp/shot.png
device=$tmp/device.raw

trap 'stop_buses; rm -rf "$tmp"' EXIT
start_buses

pack=$tmp/data/Tikotak/glosy/Mama
mkdir -p "$pack/Zasoby" "$tmp/config/Tikotak"
/usr/bin/python3 - "$pack/Zasoby/za-10.wav" <<'PY'
import array, math, sys, wave
rate = 22050
quiet = [0] * int(0.3 * rate)
tone = [int(9000 * math.sin(2 * math.pi * 330 * i / rate)) for i in range(int(1.2 * rate))]
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate)
    w.writeframes(array.array("h", quiet + tone + quiet).tobytes())
PY
printf '{"name": "Mama", "author": "Ania", "language": "pl"}\n' >"$pack/manifest.json"
printf '[FOperacje]\nvoice=Mama\n' >"$tmp/config/Tikotak/Tikotak.conf"

(cd "$workdir" && XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" TZ=UTC QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$device" \
    exec faketime -m --exclude-monotonic -f "@2026-03-13 07:50:00" "$program") &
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

act "Czas 'Rzeczywisty'"
sleep 1
act "Czas 'Rzeczywisty'"
sleep 0.5
offset=$(stat -c %s "$device" 2>/dev/null || echo 0)
act "Odtwórz dźwięk"
sleep 4
[ "$(stat -c %s "$device")" -ge "$offset" ] || offset=0
read -r count lengths < <("$here/count_sounds.py" "$device" "$offset")
echo "colloquial 7:50 with the pack: $count sounds ($lengths s)"
[ "$count" -eq 2 ] || die "\"za dziesięć ósma\" was not two sounds"
eight=$(python3 - "$workdir/Zasoby/h_08.wav" <<'PY'
import array, sys, wave
w = wave.open(sys.argv[1])
ch, rate = w.getnchannels(), w.getframerate()
s = array.array("h", w.readframes(w.getnframes()))
heard = [i // ch for i, v in enumerate(s) if v]
print(f"{(heard[-1] - heard[0] + 1) / rate:.3f}")
PY
)
read -r first second <<< "$lengths"
awk -v a="$first" 'BEGIN { d = a - 1.2; exit !(d < 0.03 && d > -0.03) }' ||
    die "the first sound lasted $first s, the pack's \"za dziesięć\" lasts 1.2 s"
awk -v a="$second" -v b="$eight" 'BEGIN { d = a - b; exit !(d < 0.05 && d > -0.05) }' ||
    die "the second sound lasted $second s, the built-in \"ósma\" lasts $eight s"
echo "voice pack: ok"
