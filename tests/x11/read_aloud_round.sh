#!/usr/bin/env bash
# "Czytaj mi" in "Która godzina?": the task, the answer the focus comes to,
# the hint after a wrong answer and the praise after a right one are heard at
# SDL's disk driver, in that order, each as the recordings of what the window
# shows.
# Run as: xvfb-run -a read_aloud_round.sh PROGRAM WORKDIR  (WORKDIR holds Zasoby)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$(realpath "$1") workdir=$(realpath "$2")
sources=$(cd "$here/../.." && pwd)

start_session

export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
(cd "$workdir" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/device.raw" exec "$program") &
APP_PID=$!
/usr/bin/python3 "$here/read_aloud_round.py" "$APP_PID" "$tmp/device.raw" "$sources"
echo "read-aloud round: ok"
