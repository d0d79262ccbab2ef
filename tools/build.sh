#!/usr/bin/env bash
# Configures and builds into build/ (or $TIKOTAK_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TIKOTAK_BUILD_DIR:-$root/build}
# A compiler cache, where one is installed, makes a second build of the same
# sources (another clone, the other generator) cheap.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
cmake --build "$build" --parallel "$(nproc)"
