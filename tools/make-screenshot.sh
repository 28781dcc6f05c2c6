#!/usr/bin/env bash
# Makes the picture of the beginner window that the README and the metainfo show:
# methane drawn on the grid and checked correct, its answer shown beside it. The program runs in a private X
# server, so the picture comes out the same on every machine with the same fonts.
# Usage: make-screenshot.sh PROGRAM OUT.png
# After a build: tools/make-screenshot.sh build/tessaran/tessaran docs/screenshots/beginner.png
set -euo pipefail
if [ -z "${SCREENSHOT_SESSION:-}" ]; then
    # A screen just large enough for the window keeps the picture free of empty space.
    SCREENSHOT_SESSION=1 XSESSION_SCREEN=1024x768 \
        exec "$(dirname "$0")/../tests/shell/xsession.sh" "$0" "$@"
fi
program=$(realpath "$1")
out=$(realpath -m "$2")
source "$(dirname "$0")/../tests/shell/xdrive.sh"

# draw TILE_LEFT TILE_TOP CELL...: picks the palette tile with that top-left corner (in
# twips) and places its item in each cell.
draw() {
    local left=$1 top=$2 cell before
    shift 2
    click_twips $((left + 150)) $((top + 150))
    for cell in "$@"; do
        before=$(cell_pixel "$cell")
        click_cell "$cell"
        changed() { [ "$(cell_pixel "$cell")" != "$before" ]; }
        eventually changed || fail "cell $cell did not change"
    done
}

start_program "$program"
step="open Start"
click_menu 2
find_child_top "255 255 255" || fail "the beginner window did not open"

# Methane, the first name of the course, around cell 189 (row 9, column 9).
step="draw methane"
draw 2880 960 189                # carbon
draw 1800 960 149 229 187 191    # hydrogen
draw 13080 720 169 209           # single bond, vertical
draw 13560 720 188 190           # single bond, horizontal

step="CHECK"
feedback_written() { [ "$("$here/screen.py" count-not-white $(at_twips 5640 3000) 152 64)" -gt 100 ]; }
click_twips 7447 2587 # cmdCheck
eventually feedback_written || fail "CHECK wrote nothing on the feedback line"
step="SHOW ANSWER"
click_twips 9427 2587 # Command2
eventually answer_shown || fail "the answer box shows no picture"
eventually corner_shows 0 "255 255 255" || fail "the grid still has its borders"

# Off the window, so that no button is shown under the pointer.
step="take the picture"
xdotool mousemove --sync 0 0
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$window" -define png:exclude-chunks=date,time -strip "PNG24:$out"

step="Exit"
click_menu 1
eventually menu_shows 7 || fail "the main menu did not come back"
click_menu 7
expect_exit_zero
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
