#!/usr/bin/env bash
# One X server, one private session bus and one AT-SPI bus for every
# real-window test of a ctest run, and one temporary folder under which each
# system test gets its own. CTest runs "start" as the fixture's setup and
# "stop" as its clean-up; the tests read the addresses from FILE (through
# tests/system_test.sh).
#   system_session.sh start FILE
#   system_session.sh stop FILE
set -euo pipefail
action=$1 file=$2

die() { echo "FAIL: $*" >&2; exit 1; }

# Ends a process started by start, and every process of its group, and waits
# up to 5 s for it to be gone.
end_group() {
    local pid=$1 i
    [ -n "$pid" ] || return 0
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || return 0
    for i in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
}

stop() {
    [ -f "$file" ] || return 0
    # shellcheck disable=SC1090
    . "$file"
    end_group "${SESSION_ATSPI_PID:-}"
    [ -n "${SESSION_BUS_PID:-}" ] && kill "$SESSION_BUS_PID" 2>/dev/null || true
    end_group "${SESSION_XVFB_PID:-}"
    rm -f "$file"
    # Every system test removes its own folder; what remains is a fault of
    # the test it is named after.
    if [ -n "${TIKOTAK_TMP_ROOT:-}" ] && [ -d "$TIKOTAK_TMP_ROOT" ]; then
        local left
        left=$(cd "$TIKOTAK_TMP_ROOT" && find . -mindepth 1 | sort)
        rm -rf "$TIKOTAK_TMP_ROOT"
        [ -z "$left" ] || die "left in the temporary folder of the system tests:"$'\n'"$left"
    fi
    return 0
}

start() {
    # What an earlier run that was stopped half-way left behind goes first.
    stop || true
    local tmproot xvfb display bus atspi i
    tmproot=$(mktemp -d "${TMPDIR:-/tmp}/tikotak-tests.XXXXXX")
    # A partial session is taken down again when a step fails.
    trap '[ $? -eq 0 ] || stop' EXIT
    printf 'export TIKOTAK_TMP_ROOT=%q\n' "$tmproot" >"$file"

    # 1920 x 1080: the whiteboard test's screen. -noreset: a test that starts
    # the program twice would otherwise meet the server while it resets.
    setsid Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1080x24 \
        3>"$tmproot/display" </dev/null >/dev/null 2>&1 &
    xvfb=$!
    printf 'SESSION_XVFB_PID=%q\n' "$xvfb" >>"$file"
    for i in $(seq 1 100); do
        display=$(cat "$tmproot/display")
        [ -n "$display" ] && break
        kill -0 "$xvfb" 2>/dev/null || die "Xvfb ended at its start"
        sleep 0.1
    done
    [ -n "$display" ] || die "Xvfb gave no display"
    rm -f "$tmproot/display"
    export DISPLAY=:$display
    printf 'export DISPLAY=%q\n' "$DISPLAY" >>"$file"

    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || die "no session bus"
    export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
    printf 'export DBUS_SESSION_BUS_ADDRESS=%q\nSESSION_BUS_PID=%q\n' \
        "$DBUS_SESSION_BUS_ADDRESS" "$(sed -n 2p <<<"$bus")" >>"$file"

    setsid /usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >/dev/null 2>&1 &
    atspi=$!
    printf 'SESSION_ATSPI_PID=%q\n' "$atspi" >>"$file"
    # Up when it answers on the session bus with the accessibility bus's address.
    for i in $(seq 1 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && break
        kill -0 "$atspi" 2>/dev/null || die "the AT-SPI bus launcher ended at its start"
        sleep 0.1
    done
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 || die "no AT-SPI bus"
    # Tells lib.sh that the buses are there already.
    echo 'export TIKOTAK_SHARED_BUSES=1' >>"$file"
    trap - EXIT
    echo "session: display $DISPLAY, temporary folders under $tmproot"
}

case $action in
    start) start ;;
    stop) stop ;;
    *) die "usage: system_session.sh start|stop FILE" ;;
esac
