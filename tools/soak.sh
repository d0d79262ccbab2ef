#!/usr/bin/env bash
# The long soak: 100000 animation ticks and 1000 announcements through the
# main window with random clicks. Runs twice: in the ordinary build (build/),
# where resident memory is compared over the second half, and built with
# AddressSanitizer (build-asan/), which also looks for leaks at exit and
# compares the heap's live bytes.
#   tools/soak.sh [TICKS [ANNOUNCEMENTS]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TIKOTAK_BUILD_DIR:-$root/build}
asan=${TIKOTAK_ASAN_BUILD_DIR:-$root/build-asan}
"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tst_soak
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
cmake --build "$asan" --parallel "$(nproc)" --target tst_soak

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export TIKOTAK_SOAK_TICKS=${1:-100000} TIKOTAK_SOAK_ANNOUNCEMENTS=${2:-1000}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
echo "== ordinary build"
(cd "$build/tests" && ./tst_soak)
echo "== AddressSanitizer and LeakSanitizer"
(cd "$asan/tests" && ./tst_soak)
