#!/usr/bin/env bash
# The long soak: 100000 animation ticks and 1000 announcements through the
# main window with random clicks. Runs twice: in the ordinary build (build/),
# where resident memory is compared over the second half, and built with
# AddressSanitizer (build-soak-asan/), which also looks for leaks at exit and
# compares the heap's live bytes.
#   tools/soak.sh [TICKS [ANNOUNCEMENTS]]   (default 100000 and 1000)
# The AddressSanitizer build goes to build-soak-asan/ (or
# $TIKOTAK_ASAN_BUILD_DIR), optimised as the ordinary one is.
set -euo pipefail
case ${1:-} in -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
for n in "$@"; do
    [[ $n =~ ^[1-9][0-9]*$ ]] || { echo "soak.sh: TICKS and ANNOUNCEMENTS are whole numbers, not '$n'" >&2; exit 2; }
done
[ $# -le 2 ] || { echo "soak.sh: two arguments at most" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TIKOTAK_BUILD_DIR:-$root/build}
asan=${TIKOTAK_ASAN_BUILD_DIR:-$root/build-soak-asan}
"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tst_soak
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIKOTAK_SANITIZE=address,undefined >/dev/null
cmake --build "$asan" --parallel "$(nproc)" --target tst_soak

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
# A home of its own, so that the random clicks change no one's settings.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/run
export TIKOTAK_SOAK_TICKS=${1:-100000} TIKOTAK_SOAK_ANNOUNCEMENTS=${2:-1000}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
echo "== ordinary build"
(cd "$build/tests" && ./tst_soak)
echo "== AddressSanitizer and LeakSanitizer"
(cd "$asan/tests" && ./tst_soak)
