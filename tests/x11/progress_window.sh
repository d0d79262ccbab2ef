#!/usr/bin/env bash
# Two children at one computer: each added through "Kto ćwiczy?", each plays
# "Która godzina?" (Kuba two rounds, Ola one), and "Postępy" shows each one's
# own answers, read through assistive technology; a screenshot of the charts
# is left in WORKDIR as x11_progress_window.png.
# Run as: xvfb-run -a progress_window.sh PROGRAM WORKDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
program=$1 workdir=$2

start_session

# The stars and the progress file in folders of the test's own.
export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
(cd "$workdir" && exec "$program") &
APP_PID=$!
/usr/bin/python3 "$here/progress_window.py" "$APP_PID" "$here" "$workdir/x11_progress_window.png"
echo "progress window: ok"
