#!/usr/bin/env bash
# A child who cannot read yet, in "Posłuchaj i ustaw" with "z głosem": what
# SDL's disk driver is given is heard back as stretches of sound, told apart
# by the lengths of the known recordings.
# Run as: xvfb-run -a listen_round.sh PROGRAM WORKDIR  (WORKDIR holds Zasoby)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$(realpath "$1") workdir=$(realpath "$2")
sources=$(cd "$here/../.." && pwd)

start_session

# A settings folder of the test's own: level 1, the colloquial form, the voice on.
export XDG_CONFIG_HOME=$tmp/config QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
(cd "$workdir" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/device.raw" exec "$program") &
APP_PID=$!
/usr/bin/python3 "$here/listen_round.py" "$APP_PID" "$tmp/device.raw" "$sources"
echo "listen round: ok"
