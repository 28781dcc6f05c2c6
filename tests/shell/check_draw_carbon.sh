#!/usr/bin/env bash
# The real program in a real X server: "Start", a click on the carbon tile and one on a
# grid cell put the carbon picture there, read back from the screen.
# Usage (inside xsession.sh): check_draw_carbon.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xdrive.sh"

start_program "$1"
step="Start"
click_menu 2
find_child_top "255 255 255" || fail "the beginner window did not open"
[ "$(cell_pixel 0)" = "255 255 255" ] || fail "grid cell 0 is not empty before drawing"
step="place carbon"
click_twips 3030 1110 # the carbon tile, Picture2(0) at 2880, 960
click_cell 0
eventually cell_shows 0 "0 0 0" ||
    fail "grid cell 0 shows $(cell_pixel 0) after placing carbon, not its black"
kill "$pid"
echo "PASS: carbon placed in grid cell 0 and read back black from the screen"
