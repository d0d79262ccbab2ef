#!/usr/bin/env bash
# Configures and builds Tikotak with Ninja into build/ (or $TIKOTAK_BUILD_DIR).
#   tools/build.sh [--program] [CMAKE-OPTION...]
#   --program      builds only the program, its progress module and its sounds,
#                  not the tests (what tools/run.sh needs)
#   CMAKE-OPTION   passed to the configure step, e.g. -DTIKOTAK_WERROR=ON
# Environment: TIKOTAK_BUILD_DIR, the build folder; TIKOTAK_CMAKE_OPTIONS,
# more configure options separated by spaces (.ci/run sets it); TIKOTAK_JOBS,
# how many jobs build at once (default: every processor).
set -euo pipefail
case ${1:-} in -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TIKOTAK_BUILD_DIR:-$root/build}
targets=()
if [ "${1:-}" = --program ]; then
    shift
    targets=(--target tikotak tikotak_progress_window zasoby_copy)
fi
# A compiler cache, where one is installed (tools/deps.sh installs one), makes
# a second build of the same sources (another clone, the other generator)
# cheap.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
read -r -a extra <<<"${TIKOTAK_CMAKE_OPTIONS:-}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${extra[@]}" "$@"
cmake --build "$build" --parallel "${TIKOTAK_JOBS:-$(nproc)}" "${targets[@]}"
