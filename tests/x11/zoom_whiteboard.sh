#!/usr/bin/env bash
# The main window zoomed on a whiteboard's 1920 x 1080 screen, as a teacher
# meets it: zoomed in by keys and remembered, read off screenshots at 150 %
# (colours, a sharp outline, a button and a drag of the minute hand), full
# screen and back, and a damaged settings file.
# Run as: xvfb-run -a -s "-screen 0 1920x1080x24" zoom_whiteboard.sh PROGRAM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$1 workdir=$2
SHOT=$(mktemp --suffix=.png)
# The program's settings live in a folder of the test's own.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
conf=$XDG_CONFIG_HOME/Tikotak/Tikotak.conf
cleanup() {
    set +e
    [ -n "${APP_PID:-}" ] && { kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null || true; }
    rm -rf "$SHOT" "$XDG_CONFIG_HOME"
}

green=0,128,0 red=215,0,0 cream=255,251,240

stop_app() {
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}
window_geometry() { eval "$(xdotool getwindowgeometry --shell "$WIN")"; }
# Waits up to 5 s for the window to take the size $1 x $2.
expect_size() {
    local i
    for i in $(seq 1 50); do
        window_geometry
        [ "$WIDTH x $HEIGHT" = "$1 x $2" ] && return 0
        sleep 0.1
    done
    die "window is $WIDTH x $HEIGHT, expected $1 x $2${3:+ ($3)}"
}
# Client point (x, y) of the layout at scale $S from origin (OX, OY) on the screen.
at() { awk -v x="$1" -v y="$2" -v s="$S" -v ox="$OX" -v oy="$OY" 'BEGIN { printf "%d %d\n", ox + x * s, oy + y * s }'; }
layout_px() { local x y; read -r x y <<<"$(at "$1" "$2")"; screen_px "$x" "$y"; }
expect_layout() {
    local got
    got=$(layout_px "$1" "$2")
    case " $3 " in *" $got "*) ;; *) die "layout ($1, $2) at scale $S is $got, expected $3${4:+ ($4)}" ;; esac
}
# Pixels between the window colour and the outline, left to right along the
# row through the dial's centre, where the outline's outer edge is upright and
# falls on a pixel border at 100 % and at 150 % (x = 34 and 51): drawn afresh
# it stays a step; an enlarged picture would blur it over a pixel or more.
edge_width() {
    local x0 y x1
    read -r x0 y <<<"$(at 20 320)"
    read -r x1 _ <<<"$(at 40 320)"
    convert "$SHOT" -crop "$((x1 - x0 + 1))x1+$x0+$y" +repage -depth 8 txt:- |
        awk -F'[(),]+' 'NR > 1 { r[n] = $3; g[n] = $4; b[n] = $5; n++ }
            END { dr = r[n-1] - r[0]; dg = g[n-1] - g[0]; db = b[n-1] - b[0]; len = dr*dr + dg*dg + db*db;
                  w = 0; for (i = 0; i < n; i++) { t = ((r[i]-r[0])*dr + (g[i]-g[0])*dg + (b[i]-b[0])*db) / len;
                  if (t > 0.1 && t < 0.9) w++ } print w }'
}
# A neutral spot of the client, to give the window the keyboard.
focus_window() { local x y; read -r x y <<<"$(at 820 20)"; xdotool mousemove "$x" "$y" click 1; sleep 0.3; }
key() { xdotool key "$1"; sleep 0.5; }

# As start_app, with more patience: this test starts the program four times.
start() {
    (cd "$workdir" && exec "$program") &
    APP_PID=$!
    WIN=$(wait_window '^Tikotak$' 300) || die "no Tikotak window appeared"
    wait_painted
}
trap cleanup EXIT

# 1. Nothing remembered: today's window at today's place.
start
window_geometry
[ "$WIDTH" -eq 850 ] || die "the 100 % window is $WIDTH wide"
[ "$X $Y" = "535 10" ] || die "the 100 % window stands at $X, $Y"
menu=$((HEIGHT - 690))
S=1 OX=$X OY=$((Y + menu))
shot
expect_layout 333 122 "$cream" "dial at 100 %"
window_colour=$(layout_px 20 320)
edge100=$(edge_width)

# Zoomed in by keys: 110, 125, 150 %; 175 % would not fit, so it stays.
focus_window
key ctrl+equal
key ctrl+plus
key ctrl+equal
expect_size 1275 $((1035 + menu)) "150 % by keys"
key ctrl+equal
expect_size 1275 $((1035 + menu)) "no step beyond what fits"
stop_app
grep -qx 'zoom=150' "$conf" || die "the zoom was not remembered: $(cat "$conf")"

# 2. The next start at 150 %.
start
expect_size 1275 $((1035 + menu)) "150 % remembered"
S=1.5 OX=$X OY=$((Y + menu))
shot
expect_layout 333 122 "$cream" "dial between 12 and 1"
expect_layout 227 518 "$cream" "dial between 6 and 7"
expect_layout 280 320 40,40,40 "logo hub over the dial centre"
expect_layout 40 320 "$green $red" "outline at 9 o'clock"
expect_layout 520 320 "$green $red" "outline at 3 o'clock"
expect_layout 10 320 "$window_colour" "window colour left of the dial"
edge150=$(edge_width)
[ "$edge150" -le "$edge100" ] || die "the outline's edge is $edge150 px wide at 150 %, $edge100 px at 100 %"

read -r x y <<<"$(at $((579 + 90)) $((218 + 21)))"   # "Pełne godz. >>"
xdotool mousemove "$x" "$y" click 1
sleep 0.5
shot
expect_layout 276 180 "$green" "minute hand straight up"
expect_layout 276 240 "$green" "minute hand straight up"
expect_layout 40 320 "$green" "whole outline green at a full hour"
expect_layout 520 320 "$green" "whole outline green at a full hour"
sleep 1.5   # the announcement

# The minute hand taken past the hour hand's tip and turned to a quarter past.
minute_at() {  # layout point `reach` px out on the minute hand's ellipse at minute $1
    awk -v m="$1" -v r="$2" 'BEGIN { a = (6 * m - 90) * 3.14159265 / 180;
        printf "%d %d\n", 275 + r * cos(a), 315 + r / 175 * 160 * sin(a) }'
}
read -r lx ly <<<"$(minute_at 0 150)"
read -r x y <<<"$(at "$lx" "$ly")"
xdotool mousemove "$x" "$y" mousedown 1
for m in 2 4 6 8 10 12 14 15; do
    read -r lx ly <<<"$(minute_at "$m" 150)"
    read -r x y <<<"$(at "$lx" "$ly")"
    xdotool mousemove "$x" "$y"
    sleep 0.1
done
xdotool mouseup 1
sleep 0.5
shot
expect_layout 375 315 "$green" "minute hand at a quarter past"
expect_layout 276 170 "$cream" "no minute hand left at 12"

# 3. Full screen: the layout as high as the screen, centred; Escape restores.
window_geometry
normal="$X $Y $WIDTH $HEIGHT"
focus_window
key F11
expect_size 1920 1080 "full screen"
sleep 1   # the face drawn anew at the full screen's scale
S=$(awk -v m="$menu" 'BEGIN { printf "%.6f", (1080 - m) / 690 }')
OX=$(awk -v s="$S" 'BEGIN { w = int(850 * s + 0.5); print int((1920 - w) / 2) }') OY=$menu
shot
expect_layout 333 122 "$cream" "dial in full screen"
expect_layout 227 518 "$cream" "dial in full screen"
expect_layout 40 320 "$green $red" "outline at 9 o'clock in full screen"
expect_layout 520 320 "$green $red" "outline at 3 o'clock in full screen"
expect_layout 375 315 "$green" "minute hand in full screen"
[ "$(screen_px $((OX / 2)) 540)" = "$window_colour" ] || die "the left margin is not in the window colour"
[ "$(screen_px $((1920 - OX / 2)) 540)" = "$window_colour" ] || die "the right margin is not in the window colour"
key Escape
window_geometry
[ "$X $Y $WIDTH $HEIGHT" = "$normal" ] || die "after Escape the window is $X $Y $WIDTH $HEIGHT, expected $normal"
stop_app

# 4. A damaged settings file: today's window.
printf '\377\376[FOperacje\000\001\nzoom=[[\n\200' >"$conf"
start
expect_size 850 $((690 + menu)) "100 % after a damaged settings file"
stop_app
echo "zoom on a whiteboard: ok (outline edge $edge100 px at 100 %, $edge150 px at 150 %)"
