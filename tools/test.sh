#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Widget tests use Qt's
# offscreen platform; the real-window tests share one X server and one pair of
# buses that the run starts (tests/system_session.sh), and the sound tests
# start their own PulseAudio with a null sink.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
"$root/tools/build.sh"
cd "$root/build"
# Tests sharing the screen hold a lock on it, so the rest may run beside them.
ctest --output-on-failure --timeout 600 -j"$(nproc)" "$@"
