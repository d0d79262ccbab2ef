#!/usr/bin/env bash
# Started where no window can be shown, the program says so on one line and
# ends with exit code 1, instead of Qt's abort and its advice to reinstall.
# Run as: no_display.sh PROGRAM
set -uo pipefail
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
die() { echo "FAIL: $*" >&2; exit 1; }

# check NAME EXPECTED_LAST_LINE ENV...: runs the program without a display
# but with the given variables, from an empty folder, and checks its ending.
check() {
    local name=$1 expected=$2
    shift 2
    (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" SDL_AUDIODRIVER=dummy \
        timeout 20 "$program" >"$tmp/out" 2>"$tmp/err")
    local rc=$?
    [ "$rc" -eq 1 ] || die "$name: exit code $rc; stderr: $(cat "$tmp/err")"
    [ ! -s "$tmp/out" ] || die "$name: wrote to stdout: $(cat "$tmp/out")"
    [ "$(tail -n 1 "$tmp/err")" = "$expected" ] || die "$name: stderr ends '$(tail -n 1 "$tmp/err")'"
    ! grep -q -i reinstall "$tmp/err" || die "$name: Qt's advice shown: $(cat "$tmp/err")"
}

check "no display" "Tikotak potrzebuje ekranu graficznego (X11 lub Wayland); zmienna DISPLAY nie jest ustawiona."
[ "$(wc -l <"$tmp/err")" -eq 1 ] || die "no display: more than one line: $(cat "$tmp/err")"
# A display that is named but has no server behind it.
check "display without a server" \
    "Tikotak potrzebuje ekranu graficznego (X11 lub Wayland); nie można otworzyć ekranu :4093." DISPLAY=:4093
[ "$(wc -l <"$tmp/err")" -eq 1 ] || die "display without a server: more than one line: $(cat "$tmp/err")"
# A platform Qt has no plugin for is named as such, not as a display.
check "unknown platform" \
    "Tikotak potrzebuje ekranu graficznego (X11 lub Wayland); nie ma platformy okien „bogus” (QT_QPA_PLATFORM lub -platform)." \
    QT_QPA_PLATFORM=bogus
[ "$(wc -l <"$tmp/err")" -eq 1 ] || die "unknown platform: more than one line: $(cat "$tmp/err")"
echo "no display: ok"
