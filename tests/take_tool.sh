#!/usr/bin/env bash
# tikotak-take, as tools/make-recordings.sh runs it: a word is written in the
# asked form and its gain printed; a take that is only quiet is refused with
# its Polish line and no file; a bad option is a usage error.
# Usage: take_tool.sh TIKOTAK-TAKE
set -euo pipefail
take=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
die() { echo "FAIL: $*" >&2; exit 1; }

python3 - "$tmp" <<'PY'
import array, math, sys, wave
def write(path, samples, rate=22050):
    with wave.open(path, "wb") as w:
        w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate)
        w.writeframes(array.array("h", samples).tobytes())
rate = 22050
quiet = [0] * int(0.2 * rate)
word = [int(6000 * math.sin(2 * math.pi * 300 * i / rate)) for i in range(int(0.5 * rate))]
write(sys.argv[1] + "/word.wav", quiet + word + quiet)
write(sys.argv[1] + "/quiet.wav", quiet * 5)
PY
form() { python3 -c 'import sys, wave; w = wave.open(sys.argv[1]); print(w.getnchannels(), w.getframerate(), w.getsampwidth(), round(w.getnframes() / w.getframerate(), 3))' "$1"; }

gain=$("$take" "$tmp/word.wav" "$tmp/mono.wav") || die "the word was refused"
[[ $gain =~ ^-?[0-9]+\.[0-9]{2}$ ]] || die "gain printed as '$gain'"
[ "$(form "$tmp/mono.wav")" = "1 22050 2 0.515" ] || die "mono form: $(form "$tmp/mono.wav")"
"$take" --rate 44100 --channels 2 "$tmp/word.wav" "$tmp/stereo.wav" >/dev/null || die "stereo refused"
[ "$(form "$tmp/stereo.wav")" = "2 44100 2 0.515" ] || die "stereo form: $(form "$tmp/stereo.wav")"

if err=$("$take" "$tmp/quiet.wav" "$tmp/none.wav" 2>&1); then die "a quiet take was kept"; fi
[ "$err" = "tikotak-take: $tmp/quiet.wav: Nic nie słychać. Nagraj jeszcze raz, trochę bliżej mikrofonu." ] || die "refusal said: $err"
[ ! -e "$tmp/none.wav" ] || die "a refused take was written"
set +e
"$take" --rate x "$tmp/word.wav" "$tmp/x.wav" 2>/dev/null
[ $? -eq 2 ] || die "a bad option is not a usage error"
set -e
echo "take tool: ok"
