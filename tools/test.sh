#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   tools/test.sh [CTEST-OPTION...]   (e.g. -L fast, -R tst_zoom)
# Widget tests use Qt's offscreen platform; the real-window tests share one X
# server and one pair of buses that the run starts (tests/system_session.sh),
# and the sound tests start their own PulseAudio with a null sink. Every test
# has a home of its own; ctest itself is given an empty sentinel home, which
# the last test checks is still untouched.
# Environment: as tools/build.sh.
set -euo pipefail
case ${1:-} in -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TIKOTAK_BUILD_DIR:-$root/build}
"$root/tools/deps.sh"
"$root/tools/build.sh"
sentinel=$build/sentinel-home
rm -rf "$sentinel"
mkdir -p "$sentinel"
touch "$sentinel/.tikotak-sentinel"
cd "$build"
# Tests sharing the screen hold a lock on it, so the rest may run beside them.
HOME=$sentinel ctest --output-on-failure --timeout 600 -j"$(nproc)" "$@"
