#!/usr/bin/env bash
# Installs what is missing, builds and starts Tikotak. The program looks for
# its sound folder Zasoby/ in the working directory, so it starts in build/,
# where the build keeps a copy of that folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/deps.sh"
"$root/tools/build.sh"
cd "$root/build"
exec ./tikotak
