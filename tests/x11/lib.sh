# Shared steps of the real-window tests: run under ctest in the run's shared
# session (tests/system_session.sh) or by hand under xvfb-run; start the built
# program, read pixels off screenshots. Coordinates given to these functions
# are client-area coordinates of the main window.

die() { echo "FAIL: $*" >&2; exit 1; }

# The Python helpers import tests/x11/atspi.py; no compiled copy is left beside it.
export PYTHONDONTWRITEBYTECODE=1

# A private session bus, then the accessibility bus on it: a program started
# after them (with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) appears in the AT-SPI
# tree. Sets DBUS_SESSION_BUS_ADDRESS, BUS_PID and ATSPI_PID; stop_buses ends
# both. Under ctest the run's shared buses are up already
# (tests/system_session.sh) and nothing is started.
start_buses() {
    [ -n "${TIKOTAK_SHARED_BUSES:-}" ] && return 0
    local bus i
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || die "no session bus"
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
    BUS_PID=$(sed -n 2p <<<"$bus")
    # Its own output closed, so that nothing it leaves running holds the test's.
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    ATSPI_PID=$!
    for i in $(seq 1 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    die "no AT-SPI bus"
}

stop_buses() {
    [ -n "${ATSPI_PID:-}" ] && { kill "$ATSPI_PID" 2>/dev/null || true; wait "$ATSPI_PID" 2>/dev/null || true; }
    [ -n "${BUS_PID:-}" ] && { kill "$BUS_PID" 2>/dev/null || true; }
    return 0
}

# A test of its own buses and temporary folder ($tmp): at exit the program
# in APP_PID (if one was started), the buses and the folder are gone.
start_session() {
    tmp=$(mktemp -d)
    trap 'set +e; [ -n "${APP_PID:-}" ] && { kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; }; stop_buses; rm -rf "$tmp"' EXIT
    start_buses
}

# Starts the program in the background in directory $1; sets APP_PID.
start_app() {
    local dir=$1 program=$2
    (cd "$dir" && exec "$program") &
    APP_PID=$!
    # Also removes the screenshot, which lives in the test's temporary folder.
    trap 'set +e; kill $APP_PID 2>/dev/null; wait $APP_PID 2>/dev/null; rm -f "${SHOT:-}"' EXIT
    WIN=$(wait_window '^Tikotak$' 100) || die "no Tikotak window appeared"
    wait_painted
}

# Waits up to 5 s for the window's first paint: the dial's cream on the
# screen straight above its centre. Leaves the screenshot in $SHOT.
wait_painted() {
    local i
    for i in $(seq 1 50); do
        shot
        dial_row >/dev/null && return 0
        sleep 0.1
    done
    die "the window was not painted"
}

# The first row of exact cream straight above the dial's centre in $SHOT,
# counted from the window's top edge; fails when there is none.
dial_row() {
    local X Y WIDTH HEIGHT SCREEN WINDOW row
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    # awk stops at the first match, so convert may end on a closed pipe.
    row=$(convert "$SHOT" -crop "1x200+$((X + 280))+$Y" +repage txt:- |
          awk -F'[,:() ]+' '$3 == 255 && $4 == 251 && $5 == 240 { print $2; exit }') || true
    [ -n "$row" ] && echo "$row"
}

# Prints the id of the first visible window whose name matches $1, waiting up
# to $2 tenths of a second for it; fails when none appears.
wait_window() {
    local i found
    for i in $(seq 1 "$2"); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

shot() { import -window root "$SHOT" || die "screenshot failed"; }

# Colour of screen pixel (x, y) as "r,g,b".
screen_px() {
    convert "$SHOT" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# Finds where the client area lies on the screen: the window's left edge, and
# the first row of exact cream straight above the dial's centre, which is the
# inner edge of the dial's outline at client y 86.
locate_client() {
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    CLIENT_X=$X
    local row
    row=$(dial_row) || die "dial not found on the screen"
    CLIENT_Y=$((Y + row - 86))
}

px() { screen_px $((CLIENT_X + $1)) $((CLIENT_Y + $2)); }

click() {
    xdotool mousemove $((CLIENT_X + $1)) $((CLIENT_Y + $2)) click 1
    sleep 0.3
}

expect_px() {
    local got
    got=$(px "$1" "$2")
    [ "$got" = "$3" ] || die "client ($1, $2) is $got, expected $3${4:+ ($4)}"
}

expect_one_of() {
    local got
    got=$(px "$1" "$2")
    case " $3 " in *" $got "*) ;; *) die "client ($1, $2) is $got, expected one of $3${4:+ ($4)}" ;; esac
}
