#!/usr/bin/env bash
# Fuzzes the WAV decoder with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer. Needs clang-14 and libclang-rt-14-dev.
#   tools/fuzz.sh [SECONDS]   (default 600, at most 86400; one process, one core)
# New inputs go to build-fuzz/corpus (the seeds in tests/fuzz/corpus stay as
# they are); a crash is written to build-fuzz/crash-* and stops the run.
set -euo pipefail
case ${1:-} in -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
out=${TIKOTAK_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-600}
# libFuzzer reads a time it cannot parse as none, and would run for ever.
[[ $seconds =~ ^[1-9][0-9]{0,4}$ ]] && [ "$seconds" -le 86400 ] ||
    { echo "fuzz.sh: SECONDS must be a whole number from 1 to 86400, not '$seconds'" >&2; exit 2; }
[ $# -le 1 ] || { echo "fuzz.sh: one argument at most (SECONDS)" >&2; exit 2; }
command -v clang++-14 >/dev/null &&
  [ -e "$(clang++-14 -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" ] || {
  echo "fuzz.sh: needs clang-14 and libclang-rt-14-dev (apt-get install clang-14 libclang-rt-14-dev)" >&2
  exit 1
}
mkdir -p "$out/corpus"
clang++-14 -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/tests/fuzz/fuzz_wav.cpp" "$root/voice/wav.cpp" -o "$out/fuzz_wav"
cd "$out"
exec ./fuzz_wav -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$out/" corpus "$root/tests/fuzz/corpus"
