#!/usr/bin/env bash
# Fuzzes the WAV decoder with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer. Needs clang-14 and libclang-rt-14-dev.
#   tools/fuzz.sh [SECONDS]   (default 600; one process, one core)
# New inputs go to build-fuzz/corpus (the seeds in tests/fuzz/corpus stay as
# they are); a crash is written to build-fuzz/crash-* and stops the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${TIKOTAK_FUZZ_DIR:-$root/build-fuzz}
seconds=${1:-600}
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
