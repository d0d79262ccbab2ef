#!/usr/bin/env bash
# The exercise window as a child meets it: "Ustaw zegar" from the menu, the
# task read through assistive technology, the hands dragged with the mouse,
# "Sprawdź" by Enter; one task right, one with the hands swapped and then
# right at the second try, one wrong twice with the child's hands left faded.
# Run as: xvfb-run -a exercise_window.sh PROGRAM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$1 workdir=$2

# The buses first, then the program.
start_session

# The progress goes to a settings folder of the test's own.
export XDG_CONFIG_HOME=$tmp/config QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
(cd "$workdir" && exec "$program") &
APP_PID=$!
/usr/bin/python3 "$here/exercise_window.py" "$APP_PID" "$tmp"
echo "exercise window: ok"
