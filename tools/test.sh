#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Widget tests use Qt's
# offscreen platform; the tests that need a real X server or a sound server
# start their own (Xvfb, PulseAudio with a null sink).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
"$root/tools/build.sh"
cd "$root/build"
ctest --output-on-failure --timeout 600 "$@"
