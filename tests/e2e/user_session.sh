#!/usr/bin/env bash
# A user's session with the installed program: installs the build into a
# temporary root, starts it from there in a real X window with the installed
# share/tikotak as working directory (as the desktop entry does), plays its
# sound into a PulseAudio null sink whose monitor is recorded, clicks the
# controls and reads the results off screenshots and the recording only.
# Run as: xvfb-run -a -s "-screen 0 1280x800x24" user_session.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../x11/lib.sh"
build=$1

tmp=$(mktemp -d)
SHOT=$tmp/shot.png
APP_PID= REC_PID= PA_PID=
cleanup() {
    set +e
    local pid
    for pid in $APP_PID $REC_PID $PA_PID; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT
elapsed() { echo "$(( $(date +%s%N) / 1000000 - t0 ))"; }
t0=$(( $(date +%s%N) / 1000000 ))

# --- the installed program ------------------------------------------------
DESTDIR=$tmp/root cmake --install "$build" --prefix /usr >/dev/null
data=$tmp/root/usr/share/tikotak
[ -d "$data/Zasoby" ] || die "no installed Zasoby in $data"

# --- a private sound server with a null sink as its only output ----------
# PulseAudio keeps its socket in XDG_RUNTIME_DIR and its cookie under HOME;
# both point into the temporary directory so nothing of the caller's session is
# touched, also when the tests run as root.
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER PULSE_SINK
pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --disallow-exit \
    --disable-shm=true --log-target=file:"$tmp/pulseaudio.log" \
    --load="module-null-sink sink_name=tikotak_sink" \
    --load="module-native-protocol-unix" &
PA_PID=$!
for _ in $(seq 1 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$tmp/pulseaudio.log" >&2; die "PulseAudio did not start"; }
pactl set-default-sink tikotak_sink

# The monitor is recorded raw, 16 kHz mono, in small fragments, so that the
# file's length tells at any moment how far the recording has got.
rate=16000
rec=$tmp/sink.raw
parecord --raw --device=tikotak_sink.monitor --format=s16le --rate=$rate --channels=1 \
    --latency-msec=20 "$rec" &
REC_PID=$!
for _ in $(seq 1 50); do [ -s "$rec" ] && break; sleep 0.1; done
[ -s "$rec" ] || die "parecord records nothing from the sink's monitor"

rec_pos() { echo $(( $(stat -c %s "$rec") * 1000 / (2 * rate) )); }   # ms recorded so far
# Loudest sample (0..1) of the recording from $1 ms for $2 ms.
peak() {
    sox -t raw -r $rate -e signed -b 16 -c 1 "$rec" -n trim "$(ms_to_s "$1")" "$(ms_to_s "$2")" stat 2>&1 \
        | awk '/^Maximum amplitude/ {print $3}'
}
ms_to_s() { printf '%d.%03d' $(( $1 / 1000 )) $(( $1 % 1000 )); }
loud() { awk -v p="$1" 'BEGIN { exit !(p > 0.05) }'; }
# First 50 ms stretch from $1 ms for $2 ms that is loud; prints its start.
onset() {
    local at=$1 end=$(( $1 + $2 ))
    while [ "$at" -lt "$end" ]; do
        loud "$(peak "$at" 50)" && { echo "$at"; return 0; }
        at=$(( at + 50 ))
    done
    return 1
}

# --- start as from the desktop menu ---------------------------------------
export SDL_AUDIODRIVER=pulseaudio
start_app "$data" "$tmp/root/usr/bin/tikotak"
trap cleanup EXIT
windows=$(xdotool search --onlyvisible --name '^Tikotak$' | wc -l)
[ "$windows" -eq 1 ] || die "$windows windows named Tikotak: the missing-folder warning is up"
shot
locate_client
echo "started in $(elapsed) ms"

# Pixels of a client box: how many colours it holds, and its colour mask.
colours_in() {
    convert "$SHOT" -crop "$3x$4+$((CLIENT_X + $1))+$((CLIENT_Y + $2))" +repage -format %k info:
}
window_colour=$(px 820 400)
# The stepping buttons stand one below the other in the box (579, 218) to
# (759, 381): "Pełne godz. >>", "Pełne 5 min. >>", "Losowo". A shown button has
# a face and a caption; with all three hidden the box is window colour only.
steppers_shown() {
    [ "$(colours_in 579 218 180 43)" -gt 1 ] && [ "$(colours_in 579 279 180 43)" -gt 1 ] \
        && [ "$(colours_in 579 338 180 43)" -gt 1 ]
}
steppers_hidden() { [ "$(colours_in 579 218 180 163)" -eq 1 ] && [ "$(px 669 359)" = "$window_colour" ]; }
steppers_shown || die "the stepping buttons are not shown at start"

# --- "Losowo": speech a second later, controls hidden meanwhile ----------
clicked=$(rec_pos)
click 669 359
xdotool mousemove 0 799
shot
steppers_hidden || die "the stepping buttons are still shown after Losowo"
back=
for _ in $(seq 1 100); do
    sleep 0.1
    shot
    steppers_shown && { back=$(rec_pos); break; }
done
[ -n "$back" ] || die "the stepping buttons did not come back after the announcement"
sleep 0.3
speech=$(onset "$clicked" 3000) || die "no sound on the sink within 3 s of Losowo"
delay=$(( speech - clicked ))
[ "$delay" -ge 700 ] && [ "$delay" -le 1800 ] || die "speech began $delay ms after Losowo, expected about 1000"
loud "$(peak "$clicked" $(( delay - 100 )))" && die "sound before the announcement"
echo "Losowo: speech after $delay ms, buttons back after $(( back - clicked )) ms"

# --- "1 min. >>": the minute hand moves, nothing is said ------------------
# Green pixels inside the dial's inner part are the hands (the outline lies
# outside this box).
hands_mask() {
    convert "$SHOT" -crop "360x360+$((CLIENT_X + 95))+$((CLIENT_Y + 135))" +repage \
        -fill black +opaque "rgb(0,128,0)" -fill white -opaque "rgb(0,128,0)" "$1"
}
hands_mask "$tmp/before.png"
clicked=$(rec_pos)
click $((404 + 96)) $((592 + 15))
xdotool mousemove 0 799
sleep 0.2
shot
hands_mask "$tmp/after.png"
changed=$(compare -metric AE "$tmp/before.png" "$tmp/after.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 0 ] 2>/dev/null || die "the minute hand did not move on 1 min. >> ($changed)"
sleep 2.5
p=$(peak "$clicked" 2500)
loud "$p" && die "1 min. >> made a sound (peak $p)"
echo "1 min. >>: $changed hand pixels changed, peak $p afterwards"

# --- "Suma do 60": the red and green boxes of the sum ---------------------
click $((179 + 8 + 12)) $((579 + 56 + 16))
xdotool mousemove 0 799
sleep 0.2
shot
expect_px 207 14 255,0,0 "red box of the minutes to go"
expect_px 307 14 0,128,0 "green box of the minutes gone"
echo "Suma do 60: boxes shown"

# --- "O programie": the about window beside the main window ---------------
eval "$(xdotool getwindowgeometry --shell "$WIN")"
main_x=$X main_y=$Y
xdotool mousemove $((CLIENT_X + 30)) $((CLIENT_Y - 8)) click 1
about=$(wait_window 'O programie' 50) || die "no about window after O programie"
[ "$(xdotool getwindowname "$about")" = "  O programie..." ] || die "about window titled '$(xdotool getwindowname "$about")'"
eval "$(xdotool getwindowgeometry --shell "$about")"
[ "$X" -eq $((main_x + 8)) ] && [ "$Y" -eq $((main_y + 20)) ] \
    || die "about window at ($X, $Y), expected ($((main_x + 8)), $((main_y + 20)))"
echo "O programie: about window at (+8, +20); session took $(elapsed) ms"
