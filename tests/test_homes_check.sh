#!/usr/bin/env bash
# The homes fixture's own check (tests/test_homes.sh) fails on what it is there
# to catch and passes a clean run: each case sets up homes under a sentinel
# home, does one thing a faulty test would do, and runs the check.
#   test_homes_check.sh SOURCE_DIR
set -uo pipefail
homes=$1/tests/test_homes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | what a test does (run in bash with $S the sentinel, $R the homes) | expected exit status
cases=(
    "a clean run|mkdir -p \$R/a/config/Tikotak && echo x >\$R/a/config/Tikotak/Tikotak.conf|0"
    "settings written into the sentinel|mkdir -p \$S/.config/Tikotak && echo x >\$S/.config/Tikotak/Tikotak.conf|1"
    "progress written into the sentinel|mkdir -p \$S/.local/share/Tikotak && : >\$S/.local/share/Tikotak/postepy.sqlite|1"
    "the sentinel's file touched|sleep 0.01 && touch \$S/.tikotak-sentinel|1"
    "the sentinel's file removed|rm \$S/.tikotak-sentinel|1"
    "a file left in a test's TMPDIR|: >\$R/b/tmp/left|1"
    "a folder left in a test's TMPDIR|mkdir \$R/a/tmp/qt_temp-x|1"
)
status=0
for c in "${cases[@]}"; do
    IFS='|' read -r name action want <<<"$c"
    S=$work/sentinel R=$work/homes
    rm -rf "$S" "$R"
    mkdir -p "$S" && touch "$S/.tikotak-sentinel"
    HOME=$S "$homes" setup "$R" a b >/dev/null || { echo "FAIL: $name: setup failed"; status=1; continue; }
    S=$S R=$R bash -c "$action"
    HOME=$S "$homes" check "$R" >"$work/out" 2>&1
    rc=$?
    if [ "$rc" -ne "$want" ]; then
        echo "FAIL: $name: check ended with $rc, expected $want:"$'\n'"$(cat "$work/out")"; status=1
    elif [ -e "$R" ]; then
        echo "FAIL: $name: the homes were not removed"; status=1
    else
        echo "ok: $name"
    fi
done
exit $status
