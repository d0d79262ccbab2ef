#!/usr/bin/env bash
# Every test of a ctest run gets a home of its own under ROOT: HOME, the XDG
# config, data and cache folders, a runtime folder (so that Qt makes none in
# /tmp) and a TMPDIR. CTest runs "setup" as the fixture's setup and "check" as
# its clean-up; the clean-up fails when
#   - the home the run itself was given changed: a test reached past its own.
#     That home is checked when it is a sentinel, a folder holding a file
#     .tikotak-sentinel (tools/test.sh gives one): it must stay exactly as it
#     was. A real home is not checked, since other programs write into it;
#   - Qt made a runtime folder in /tmp;
#   - a test left anything in its TMPDIR.
#   test_homes.sh setup ROOT NAME...
#   test_homes.sh check ROOT
set -euo pipefail

usage() { echo "usage: test_homes.sh setup ROOT NAME... | check ROOT" >&2; }
[ $# -ge 2 ] || { usage; exit 2; }
action=$1 root=$2
shift 2

# The outer home, when it is a sentinel.
watched() {
    [ ! -e "$HOME/.tikotak-sentinel" ] || echo "$HOME"
}

# One line per file or folder under the watched folders: path, type, size and
# modification time, so that a write, a new file and a removal all show.
snapshot() {
    local d
    while read -r d; do
        [ -e "$d" ] || { echo "absent $d"; continue; }
        find "$d" -printf '%p %y %s %T@\n' 2>/dev/null
    done < <(watched) | LC_ALL=C sort
}

runtime_tmp=/tmp/runtime-$(id -un)

case $action in
    setup)
        [ $# -gt 0 ] || { usage; exit 2; }
        rm -rf "$root"
        mkdir -p "$root"
        for name in "$@"; do
            base=$root/$name
            mkdir -p "$base/home" "$base/config" "$base/data" "$base/cache" "$base/tmp"
            mkdir -m 700 "$base/run"
        done
        snapshot >"$root/outer-home.before"
        [ -e "$runtime_tmp" ] && echo present >"$root/runtime-tmp.before" || echo absent >"$root/runtime-tmp.before"
        if [ -n "$(watched)" ]; then
            echo "homes for $# tests under $root; the sentinel home $HOME is watched"
        else
            echo "homes for $# tests under $root; HOME=$HOME is no sentinel and is not watched"
        fi
        ;;
    check)
        [ -f "$root/outer-home.before" ] || { echo "FAIL: no snapshot in $root: the setup did not run" >&2; exit 1; }
        status=0
        if ! changed=$(diff "$root/outer-home.before" <(snapshot)); then
            echo "FAIL: the run's own home changed (HOME=$HOME):"$'\n'"$changed" >&2
            status=1
        fi
        if [ "$(cat "$root/runtime-tmp.before")" = absent ] && [ -e "$runtime_tmp" ]; then
            echo "FAIL: a test made $runtime_tmp (no XDG_RUNTIME_DIR of its own)" >&2
            status=1
        fi
        left=$(cd "$root" && find . -mindepth 3 -path './*/tmp/*' | LC_ALL=C sort)
        if [ -n "$left" ]; then
            echo "FAIL: left in the tests' temporary folders:"$'\n'"$left" >&2
            status=1
        fi
        rm -rf "$root"
        exit $status
        ;;
    *) usage; exit 2 ;;
esac
