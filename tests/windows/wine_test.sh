#!/usr/bin/env bash
# The Windows installer tried under Wine, against the Linux build: installs
# silently into a fresh Wine prefix under an X server and a PulseAudio null
# sink of the test's own, starts the installed program and compares it with
# the Linux program: the start-up time, the clock face on the screen, the
# voice after "Losowo", a worksheet's text, an exercise's answer in the
# progress file, --help at a console; then uninstalls and checks what is left.
#
# Usage: wine_test.sh SETUP.exe LINUX_BUILD_DIR   (tools/windows.sh test runs it)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../x11/lib.sh"
setup=$(realpath "$1")
linux=$(realpath "$2")
[ -x "$linux/tikotak" ] && [ -d "$linux/Zasoby" ] || die "no Linux build in $linux: run tools/build.sh first"

tmp=$(mktemp -d)
SHOT=$tmp/shot.png
XVFB_PID= PA_PID= REC_PID= APP_PID= LINUX_PID=
cleanup() {
    set +e
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null
    local pid
    for pid in $APP_PID $LINUX_PID $REC_PID $PA_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

# --- A home, an X server, a sound server and a Wine prefix of the test's own
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/home/.config \
    XDG_DATA_HOME=$tmp/home/.local/share XDG_CACHE_HOME=$tmp/home/.cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER PULSE_SINK

# -noreset: the programs come and go, and a server resetting between two of
# them refuses the next one.
display=:$((100 + RANDOM % 800))
Xvfb "$display" -noreset -nolisten tcp -screen 0 2200x1080x24 >"$tmp/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=$display
for _ in $(seq 1 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || die "Xvfb did not start on $display"

pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --disallow-exit \
    --disable-shm=true --log-target=file:"$tmp/pulseaudio.log" \
    --load="module-null-sink sink_name=tikotak_sink" --load="module-native-protocol-unix" &
PA_PID=$!
for _ in $(seq 1 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || die "PulseAudio did not start"
pactl set-default-sink tikotak_sink

export WINEPREFIX=$tmp/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
t=$(date +%s%N)
wine wineboot -i >"$tmp/wineboot.log" 2>&1 || die "wineboot failed: $(tail -n 3 "$tmp/wineboot.log")"
wineserver -w
echo "Wine prefix ready in $((($(date +%s%N) - t) / 1000000)) ms"
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
programs=$user_dir/AppData/Local/Programs/Tikotak
appdata=$user_dir/AppData/Local/Tikotak

# Lists a folder tree, files with their sizes.
tree_of() { (cd "$1" && find . -printf '%y %p\n' | LC_ALL=C sort); }
before_install=$(tree_of "$WINEPREFIX/drive_c")

# --- Silent install for the current user -------------------------------------
t=$(date +%s%N)
wine "$setup" /S /CurrentUser >"$tmp/setup.log" 2>&1 || die "the installer failed: $(tail -n 3 "$tmp/setup.log")"
wineserver -w
echo "installed in $((($(date +%s%N) - t) / 1000000)) ms"
exe=$programs/tikotak.exe
[ -f "$exe" ] || die "no tikotak.exe in $programs"
for f in SDL2.dll Qt6Core.dll Qt6Charts.dll platforms/qwindows.dll sqldrivers/qsqlite.dll \
    Zasoby/h_07.wav translations/qtbase_pl.qm licencje/qt6-base.txt licencje/libsdl2.txt odinstaluj.exe; do
    [ -f "$programs/$f" ] || die "the installer did not install $f"
done
start_menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
[ -f "$start_menu/Tikotak.lnk" ] || die "no Start-menu entry"
desktop_link=$(find "$user_dir/Desktop/" "$HOME/Desktop/" -name Tikotak.lnk 2>/dev/null | head -n 1 || true)
[ -n "$desktop_link" ] || die "no desktop icon"
grep -q -i -E '^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Tikotak\]' "$WINEPREFIX/user.reg" ||
    die "no uninstall entry in the current user's registry"
installed_kib=$(du -sk "$programs" | cut -f1)
echo "installer $(($(stat -c %s "$setup") / 1024)) KiB, installed $installed_kib KiB"

winexe=$(winepath -w "$exe")
# Starts the installed program as the Start-menu entry does: in its folder.
start_wine() {
    (cd "$programs" && exec wine "$winexe" "$@") >>"$tmp/program.log" 2>&1 &
    APP_PID=$!
}
stop_app() {
    [ -n "$APP_PID" ] || return 0
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# --- Start-up: to the first painted frame, Linux against Wine -------------
# The program prints the steady clock at its first frame and ends when asked
# to; the clock read here just before it starts is the same one (Wine's
# counter is the kernel's raw monotonic clock). Not the whole run: under
# Wine without a window manager, ending waits two seconds for the window to
# be withdrawn. The median of five starts each, Wine's own start counted in.
median() { LC_ALL=C sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
startup_ms() {
    local clock=$1 i pid
    shift
    for i in 1 2 3 4 5; do
        # Read from a file as it is written, and the program ended once its
        # first frame is out: ending by itself under this Wine may hang.
        : >"$tmp/startup.out"
        TIKOTAK_BENCH_STARTUP=1 SDL_AUDIODRIVER=dummy /usr/bin/python3 -c '
import os, sys, time
print("start", time.clock_gettime_ns(getattr(time, sys.argv[1])), flush=True)
os.execvp(sys.argv[2], sys.argv[2:])' "$clock" "$@" >"$tmp/startup.out" 2>>"$tmp/program.log" &
        pid=$!
        for _ in $(seq 1 300); do
            grep -q '^first-paint' "$tmp/startup.out" && break
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        awk '$1 == "start" { s = $2 } $1 == "first-paint" { p = $2 }
             END { if (!s || !p || p < s || p - s > 60e9) exit 1; print int((p - s) / 1e6) }' "$tmp/startup.out" ||
            die "no first frame measured from $*: $(cat "$tmp/startup.out")"
    done | median
}
linux_ms=$(cd "$linux" && QT_QPA_PLATFORM=xcb startup_ms CLOCK_MONOTONIC ./tikotak)
wineserver -p 60 || true  # kept running between the starts, as on a desktop session
wine_ms=$(cd "$programs" && startup_ms CLOCK_MONOTONIC_RAW wine "$winexe")
echo "start-up to the first frame: Linux $linux_ms ms, Wine $wine_ms ms ($(awk -v w="$wine_ms" -v l="$linux_ms" 'BEGIN { printf "%.1f", w / l }')x)"
wineserver -k 2>/dev/null || true

# --- The window: the face as on Linux ------------------------------------
# Both programs side by side show the computer's time ("Czas 'Rzeczywisty'",
# at (614, 456) in the client area), in the same time zone, on one
# screenshot. The face (the dial's square, hands and rim) is compared pixel
# by pixel, the numerals (a font's glyphs) left out.
export TZ=UTC
face=500
# Ticks the real-time box of the window $WIN; sets CLIENT_X and CLIENT_Y.
show_real_time() {
    shot
    locate_client
    xdotool mousemove $((CLIENT_X + 634)) $((CLIENT_Y + 465)) click 1
    xdotool mousemove 0 1079
}
(cd "$linux" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy exec ./tikotak) >>"$tmp/program.log" 2>&1 &
LINUX_PID=$!
linux_win=$(wait_window '^Tikotak$' 100) || die "no Linux window appeared"
# At the left, and the Wine window at the right (it opens in the middle).
xdotool windowmove --sync "$linux_win" 0 0
WIN=$linux_win
wait_painted
show_real_time
linux_x=$CLIENT_X linux_y=$CLIENT_Y

start_wine
WIN=
for _ in $(seq 1 200); do
    WIN=$(xdotool search --onlyvisible --name '^Tikotak$' 2>/dev/null | grep -v -x "$linux_win" | head -n 1 || true)
    [ -n "$WIN" ] && break
    sleep 0.1
done
[ -n "$WIN" ] || die "no window of the installed program appeared"
xdotool windowmove --sync "$WIN" 1200 0
wait_painted
show_real_time
sleep 1
shot
convert "$SHOT" -crop "${face}x${face}+$((linux_x + 30))+$((linux_y + 70))" +repage "$tmp/face-linux.png"
convert "$SHOT" -crop "${face}x${face}+$((CLIENT_X + 30))+$((CLIENT_Y + 70))" +repage "$tmp/face-wine.png"
kill "$LINUX_PID"; wait "$LINUX_PID" 2>/dev/null || true
# The real-time box is ticked off again, so that Losowo below may set a time.
xdotool mousemove $((CLIENT_X + 634)) $((CLIENT_Y + 465)) click 1
xdotool mousemove 0 1079
# The hands' and the rim's colours only (maroon, green, red), as a mask; the
# numerals are black and drop out.
hands_and_rim() {
    convert "$1" -fuzz 12% -fill magenta -opaque "rgb(128,0,0)" -opaque "rgb(0,128,0)" -opaque "rgb(215,0,0)" \
        -fuzz 0 -fill black +opaque magenta -fill white -opaque magenta "$2"
}
hands_and_rim "$tmp/face-linux.png" "$tmp/mask-linux.png"
hands_and_rim "$tmp/face-wine.png" "$tmp/mask-wine.png"
differing=$(compare -metric AE "$tmp/mask-linux.png" "$tmp/mask-wine.png" null: 2>&1 || true)
differing=${differing%% *}
share=$(awk -v d="$differing" -v n=$((face * face)) 'BEGIN { printf "%.2f", 100 * d / n }')
echo "face: $differing of $((face * face)) pixels differ ($share %)"
# TIKOTAK_WINE_SHOTS=FOLDER keeps the two faces for a look.
[ -z "${TIKOTAK_WINE_SHOTS:-}" ] || cp "$tmp"/face-*.png "$tmp"/mask-*.png "$SHOT" "$TIKOTAK_WINE_SHOTS/"
awk -v s="$share" 'BEGIN { exit !(s <= 0.2) }' ||
    die "the face under Wine differs from the Linux build's in $share % of its pixels"

# --- "Losowo": the voice at the sink -------------------------------------
rate=16000
rec=$tmp/sink.raw
parecord --raw --device=tikotak_sink.monitor --format=s16le --rate=$rate --channels=1 --latency-msec=20 "$rec" &
REC_PID=$!
for _ in $(seq 1 50); do [ -s "$rec" ] && break; sleep 0.1; done
[ -s "$rec" ] || die "parecord records nothing from the sink's monitor"
heard_from=$(stat -c %s "$rec")
# "Losowo" lies at (579, 338), 180 x 43, in the client area.
xdotool mousemove $((CLIENT_X + 669)) $((CLIENT_Y + 359)) click 1
sleep 4
peak=$(tail -c +"$((heard_from + 1))" "$rec" | sox -t raw -r $rate -e signed -b 16 -c 1 - -n stat 2>&1 |
    awk '/^Maximum amplitude/ { print $3 }')
awk -v p="$peak" 'BEGIN { exit !(p > 0.05) }' || die "no voice at the sink after Losowo (peak $peak)"
echo "Losowo: the voice is heard (peak $peak)"
kill "$REC_PID"; wait "$REC_PID" 2>/dev/null || true; REC_PID=

# A screenshot kept in TIKOTAK_WINE_SHOTS, when that is set.
keep() { [ -z "${TIKOTAK_WINE_SHOTS:-}" ] || import -window root "$TIKOTAK_WINE_SHOTS/$1.png"; }

# --- An exercise's answer lands in the progress file ----------------------
# The menu by keyboard, as Windows users reach it: Alt, then along the bar to
# "Ćwiczenia", down to "Ustaw zegar", its second task; there Enter checks
# the face as it stands, a wrong answer as good as a right one here.
xdotool windowfocus --sync "$WIN" 2>/dev/null || true
xdotool key alt
sleep 0.3
keep menu-bar
xdotool key Right Right Down Down
sleep 0.3
keep menu
xdotool key Return
exercise=$(wait_window '^Tikotak – ćwiczenia$' 50) || { keep no-exercise; die "the exercise window did not open"; }
sleep 0.5
xdotool windowfocus --sync "$exercise" 2>/dev/null || true
xdotool key Return
sleep 1
keep answered
xdotool key Escape
sleep 0.5
stop_app
progress=$appdata/postepy.sqlite
[ -f "$progress" ] || die "no progress file in $appdata"
answers=$(sqlite3 "$progress" 'SELECT count(*) FROM answers')
[ "$answers" -ge 1 ] || die "the exercise's answer is not in the progress file"
echo "exercise: $answers answer(s) in $(winepath -w "$progress")"

# --- A worksheet: the same text as the Linux build's for the same seed ------
worksheet=(--pages 2 --answers --seed 4242)
(cd "$linux" && ./tikotak --worksheet "$tmp/linux.pdf" "${worksheet[@]}") 2>>"$tmp/program.log" ||
    die "the Linux build wrote no worksheet"
(cd "$programs" && wine "$winexe" --worksheet "$(winepath -w "$tmp")\\wine.pdf" "${worksheet[@]}") \
    2>>"$tmp/program.log" || die "the installed program wrote no worksheet: $(tail -n 3 "$tmp/program.log")"
wineserver -w
pdftotext -layout "$tmp/linux.pdf" "$tmp/linux.txt"
pdftotext -layout "$tmp/wine.pdf" "$tmp/wine.txt"
# Words and numbers in order; the layout's spaces follow the fonts.
tr -s ' \n' '\n\n' <"$tmp/linux.txt" >"$tmp/linux.words"
tr -s ' \n' '\n\n' <"$tmp/wine.txt" >"$tmp/wine.words"
diff -q "$tmp/linux.words" "$tmp/wine.words" >/dev/null ||
    die "the worksheet's text differs: $(diff "$tmp/linux.words" "$tmp/wine.words" | head -n 6 | tr '\n' ' ')"
echo "worksheet: the same $(wc -l <"$tmp/linux.words") words as the Linux build's"

# Written again over the first, it replaces it; a device's name is refused
# and nothing is written (Windows would send the bytes to the device).
(cd "$programs" && wine "$winexe" --worksheet "$(winepath -w "$tmp")\\wine.pdf" --seed 1) 2>>"$tmp/program.log" ||
    die "the installed program did not replace its worksheet"
wineserver -w
pdftotext -layout "$tmp/wine.pdf" - | cmp -s - "$tmp/wine.txt" && die "the worksheet was not replaced"
status=0
(cd "$programs" && wine "$winexe" --worksheet "$(winepath -w "$tmp")\\con.pdf") >/dev/null 2>"$tmp/refused.log" || status=$?
wineserver -w
[ "$status" -eq 2 ] && grep -q 'con\.pdf' "$tmp/refused.log" ||
    die "a worksheet named con.pdf was not refused (exit $status): $(cat "$tmp/refused.log")"
[ ! -e "$tmp/con.pdf" ] || die "a worksheet named con.pdf was written"
echo "worksheet: replaced in place; con.pdf refused"

# --- The help at a command prompt keeps its Polish letters --------------------
# A terminal (script's) is a console to Wine, as a command prompt is; its
# code page is not the one the program's 8-bit text is in.
LC_ALL=C.UTF-8 script -qec "cd '$programs' && wine '$winexe' --help" /dev/null >"$tmp/console.txt" 2>&1 ||
    die "--help in a console failed: $(tail -n 3 "$tmp/console.txt")"
wineserver -w
grep -q 'Użycie: tikotak' "$tmp/console.txt" && grep -q 'IMIĘ' "$tmp/console.txt" ||
    die "--help in a console lost its Polish letters: $(grep -a -m 1 'ycie' "$tmp/console.txt")"
echo "console: --help with its Polish letters"

# --- Uninstalled, silently: all gone but the progress it keeps ------------
wine "$programs/odinstaluj.exe" /S /CurrentUser >"$tmp/uninstall.log" 2>&1 || die "the uninstaller failed"
wineserver -w
# The silent uninstaller copies itself out and runs from there; wait for it.
for _ in $(seq 1 100); do [ -e "$programs" ] || break; sleep 0.1; done
[ ! -e "$programs" ] || die "the program's folder is still there: $(find "$programs" | head -n 5 | tr '\n' ' ')"
[ ! -e "$start_menu/Tikotak.lnk" ] || die "the Start-menu entry is still there"
[ ! -e "$desktop_link" ] || die "the desktop icon is still there"
[ -f "$progress" ] || die "the silent uninstaller removed the progress"
left=$(find "$appdata" -mindepth 1 | grep -v '/postepy\.sqlite$' || true)
[ -z "$left" ] || die "the uninstaller left: $left"
after_uninstall=$(tree_of "$WINEPREFIX/drive_c")
# Besides the progress, what differs from before the install is Wine's own
# (its logs, caches and temporary folders) and the user's programs folder,
# a known folder of Windows' that the installer made on the way.
extra=$(comm -13 <(echo "$before_install") <(echo "$after_uninstall") |
    grep -v -E '/(Temp|temp|Caches|INetCache|Recent|Microsoft/Windows/Explorer)(/|$)|/AppData/Local/Tikotak(/postepy\.sqlite)?$|^d \./users/[^/]+/AppData/Local(/Programs)?$' || true)
[ -z "$extra" ] || die "left after the uninstall: $(echo "$extra" | head -n 8 | tr '\n' ' ')"
# The registry too: the uninstall entry and the program's own key are gone.
if grep -i -E '^\[Software\\\\(Tikotak|Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Tikotak)\]' \
    "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg"; then
    die "the uninstaller left the keys above in the registry"
fi
echo "uninstalled: only the progress file is left"

# The progress goes too when the uninstaller is told so.
wine "$setup" /S /CurrentUser >>"$tmp/setup.log" 2>&1 && wineserver -w
wine "$programs/odinstaluj.exe" /S /CurrentUser /RemoveProgress >>"$tmp/uninstall.log" 2>&1
wineserver -w
for _ in $(seq 1 100); do [ -e "$appdata" ] || break; sleep 0.1; done
[ ! -e "$appdata" ] || die "/RemoveProgress left $(find "$appdata" | tr '\n' ' ')"
echo "PASS: the Windows installer under Wine"
