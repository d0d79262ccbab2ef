#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests) and starts it.
#   tools/run.sh [PROGRAM-OPTION...]   (passed on to the program; see man 6 tikotak)
# The program looks for its sound folder Zasoby/ in the working directory, so
# it starts in build/ (or $TIKOTAK_BUILD_DIR), where the build keeps a copy of
# that folder.
set -euo pipefail
case ${1:-} in -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TIKOTAK_BUILD_DIR:-$root/build}
"$root/tools/deps.sh"
"$root/tools/build.sh" --program
cd "$build"
exec ./tikotak "$@"
