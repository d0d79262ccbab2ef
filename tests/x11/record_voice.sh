#!/usr/bin/env bash
# "Nagraj głos…" read through assistive technology: a pack "Mama" holding
# two of the program's words is the chosen voice; the window opened from the
# adults' menu names every control and reads every recording with its text
# and its state, the two of the pack "nagrane", the rest "wbudowane".
# Run as: xvfb-run -a record_voice.sh PROGRAM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$1 workdir=$2

start_session

export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
pack=$XDG_DATA_HOME/Tikotak/glosy/Mama
mkdir -p "$pack/Zasoby" "$XDG_CONFIG_HOME/Tikotak"
cp "$here/../../voice/sounds/H_07.wav" "$pack/H_07.wav"
cp "$here/../../Zasoby/za-10.wav" "$pack/Zasoby/za-10.wav"
cat >"$pack/manifest.json" <<'JSON'
{"name": "Mama", "author": "Ania", "date": "2027-01-03", "licence": "CC BY 4.0", "language": "pl"}
JSON

# tikotak --voice: a pack's .zip imported and chosen from the command line; a
# hostile one refused with nothing written beside the packs.
/usr/bin/python3 - "$tmp" "$here/../../voice/sounds/H_08.wav" <<'PY'
import sys, zipfile
tmp, wav = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(tmp + "/tata.zip", "w") as z:
    z.writestr("manifest.json", '{"name": "Tata", "author": "Piotr", "language": "pl"}')
    z.write(wav, "H_08.wav")
with zipfile.ZipFile(tmp + "/obcy.zip", "w") as z:
    z.write(wav, "H_08.wav")
    z.write(wav, "../../../obcy.wav")
PY
out=$("$program" --voice "$tmp/tata.zip") || die "tata.zip not imported"
# Of every recording in the word table the program carries.
recordings=$(grep -cE $'^[^#\t][^\t]*\t[^\t]+\t[^\t]+\t' "$here/../../tools/make-recordings.tsv")
[ "$out" = "Wczytano głos „Tata”: nagrań 1 z $recordings." ] || die "import said: $out"
cmp -s "$here/../../voice/sounds/H_08.wav" "$XDG_DATA_HOME/Tikotak/glosy/Tata/H_08.wav" || die "H_08.wav not in the pack"
grep -qx 'voice=Tata' "$XDG_CONFIG_HOME/Tikotak/Tikotak.conf" || die "the imported voice not chosen"
if err=$("$program" --voice "$tmp/obcy.zip" 2>&1); then die "obcy.zip imported"; fi
case $err in "Nie można wczytać tego głosu: plik „../../../obcy.wav” leży poza folderem głosu.") ;; *) die "refusal said: $err" ;; esac
[ "$(ls -A "$XDG_DATA_HOME/Tikotak/glosy")" = "$(printf 'Mama\nTata')" ] || die "written beside the packs: $(ls -A "$XDG_DATA_HOME/Tikotak/glosy")"
[ ! -e "$tmp/obcy.wav" ] && [ ! -e "$XDG_DATA_HOME/obcy.wav" ] && [ ! -e "$XDG_DATA_HOME/Tikotak/obcy.wav" ] || die "obcy.wav written"
if "$program" --voice "$tmp/tata.zip" --mono 2>/dev/null; then die "--voice taken with --mono"; fi
rm "$tmp/tata.zip" "$tmp/obcy.zip"

printf '[FOperacje]\nvoice=Mama\n' >"$XDG_CONFIG_HOME/Tikotak/Tikotak.conf"

(cd "$workdir" && exec "$program") &
APP_PID=$!
/usr/bin/python3 "$here/record_voice.py" "$APP_PID" "$here/../../tools/make-recordings.tsv"
echo "record voice window: ok"
