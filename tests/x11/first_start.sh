#!/usr/bin/env bash
# Starts the built program in a real X window, as a user would, and reads the
# clock face off a screenshot. Run as: xvfb-run -a first_start.sh PROGRAM WORKDIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$1 workdir=$2
SHOT=$(mktemp --suffix=.png)

start_app "$workdir" "$program"
shot
locate_client

green=0,128,0 red=215,0,0 cream=255,251,240
# The window stands 10 px below the top of the screen.
eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "$Y" -eq 10 ] || die "window top is $Y, expected 10"

# Between the numbers and beyond the hands' reach.
expect_px 333 122 "$cream" "dial between 12 and 1"
expect_px 227 518 "$cream" "dial between 6 and 7"
# The circular logo lies over the centre and hides the pivot disc.
expect_px 280 320 40,40,40 "logo hub over the dial centre"
expect_one_of 40 320 "$green $red" "outline at 9 o'clock"
expect_one_of 520 320 "$green $red" "outline at 3 o'clock"

click $((579 + 90)) $((218 + 21))   # "Pełne godz. >>"
shot
expect_px 275 180 "$green" "minute hand straight up"
expect_px 275 240 "$green" "minute hand straight up"
expect_px 40 320 "$green" "whole outline green at a full hour"
expect_px 520 320 "$green" "whole outline green at a full hour"
echo "first start: ok"
