#!/usr/bin/env bash
# Re-makes the spoken-time recordings from the word table beside this script
# (tools/make-recordings.tsv) with espeak-ng and sox, and the program's own
# default sound. The results are committed, so building needs neither tool;
# run this only to change the voice or the words.
#
# Every word is spoken a little slower than espeak-ng's default and cleaned by
# tikotak-take (built from voice/take.*), the same rules a person's own
# recording in the program goes through: the silence espeak-ng leaves around
# it stripped, brought to one loudness for the whole set, faded in and out
# over a few milliseconds (a word cut off at a sample far from zero ends in a
# click), and given a short quiet lead and tail so that two sounds played
# back to back are heard as two words.
#
# Usage: tools/make-recordings.sh [only-this-name ...]
set -euo pipefail
case ${1:-} in -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac

root=$(cd "$(dirname "$0")/.." && pwd)
table="$root/tools/make-recordings.tsv"

voice=pl
speed=140            # words a minute; espeak-ng speaks 175 by default
# The default sound is made here with sox, at the words' loudness and padding.
target_rms_db=-20
lead_s=0.010
tail_s=0.005

for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "make-recordings: $tool is not installed" >&2; exit 1; }
done

build=${TIKOTAK_BUILD_DIR:-$root/build}
take="$build/voice/tikotak-take"
cmake --build "$build" --target tikotak-take >/dev/null ||
  { echo "make-recordings: build the program first (tools/build.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stat_db() {  # file, label of sox's stats line -> its overall value
  sox "$1" -n stats 2>&1 | awk -v key="$2" 'index($0, key) == 1 { print $(NF) ; exit }'
}

make_one() {  # folder, name, form, text
  local folder=$1 name=$2 form=$3 text=$4 rate channels
  case $form in
    mono22050) rate=22050 channels=1 ;;
    stereo44100) rate=44100 channels=2 ;;
    *) echo "make-recordings: unknown form '$form' for $name" >&2; exit 1 ;;
  esac

  espeak-ng -v "$voice" -s "$speed" -w "$work/raw.wav" -- "$text"
  local gain
  mkdir -p "$root/$folder"
  gain=$("$take" --rate "$rate" --channels "$channels" "$work/raw.wav" "$root/$folder/$name.wav")
  echo "$folder/$name.wav: $text (gain $gain dB)"
}

while IFS=$'\t' read -r folder name form text; do
  [[ -z $folder || $folder == \#* ]] && continue
  if [ $# -gt 0 ]; then
    wanted=0
    for only in "$@"; do [ "$only" = "$name" ] && wanted=1; done
    [ $wanted -eq 1 ] || continue
  fi
  make_one "$folder" "$name" "$form" "$text"
done <"$table"

# The program's own stand-in for a sound it cannot play: a soft two-note chime,
# as loud as the words it stands in for.
if [ $# -eq 0 ]; then
  sox -n -r 22050 -c 1 -b 16 "$work/chime.wav" \
    synth 0.16 sine 880 fade q 0.005 0.16 0.05 : synth 0.22 sine 660 fade q 0.005 0.22 0.12
  chime_gain=$(awk -v t="$target_rms_db" -v r="$(stat_db "$work/chime.wav" "RMS lev dB")" \
    'BEGIN { printf "%.2f", t - r }')
  sox "$work/chime.wav" "$work/chime-level.wav" gain "$chime_gain"
  sox -D "$work/chime-level.wav" -b 16 "$root/voice/default.wav" pad "$lead_s" "$tail_s"
  echo "voice/default.wav: default sound"
fi
