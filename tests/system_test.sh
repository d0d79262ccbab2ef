#!/usr/bin/env bash
# Runs one system test with a temporary folder of its own (TMPDIR, and beside
# it XDG_RUNTIME_DIR), and fails it when it leaves anything in that folder.
# With "display" it gets the run's shared X server, session bus and AT-SPI bus
# (tests/system_session.sh); with "plain" none of them, so that what it starts
# (a sound server registering on the session bus) meets no other test's.
#   system_test.sh NAME SESSION_FILE display|plain COMMAND [ARGS...]
set -uo pipefail
name=$1 file=$2 kind=$3
shift 3
[ -f "$file" ] || { echo "FAIL: no session file $file: the system fixture did not start" >&2; exit 1; }
# shellcheck disable=SC1090
. "$file"
[ "$kind" = display ] || unset DISPLAY DBUS_SESSION_BUS_ADDRESS TIKOTAK_SHARED_BUSES
dir=$(mktemp -d "$TIKOTAK_TMP_ROOT/$name.XXXXXX") || exit 1
# Qt makes a runtime folder in TMPDIR when none is given.
export TMPDIR=$dir/tmp XDG_RUNTIME_DIR=$dir/run
mkdir -m 700 "$TMPDIR" "$XDG_RUNTIME_DIR" || exit 1
"$@"
rc=$?
left=$(cd "$TMPDIR" && find . -mindepth 1 | sort)
rm -rf "$dir"
if [ -n "$left" ]; then
    echo "FAIL: $name left in its temporary folder:"$'\n'"$left" >&2
    [ "$rc" -ne 0 ] || rc=1
fi
exit "$rc"
