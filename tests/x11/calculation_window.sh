#!/usr/bin/env bash
# The clock calculations as a child meets them: "Obliczenia zegarowe" from the
# menu, an "Ile czasu minęło?" task read through assistive technology,
# answered wrong and then right in the hours and minutes boxes, the score
# read back, and the arc aid checked on a screenshot of the two faces.
# Run as: xvfb-run -a calculation_window.sh PROGRAM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$1 workdir=$2

start_session

# The stars go to a settings folder of the test's own.
export XDG_CONFIG_HOME=$tmp/config QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
(cd "$workdir" && exec "$program") &
APP_PID=$!
/usr/bin/python3 "$here/calculation_window.py" "$APP_PID" "$tmp"
echo "calculation window: ok"
