#!/usr/bin/env bash
# The real program in a real X server, driven by keys alone: Alt alone highlights the
# first menu item as F10 does; F10 to the menu and "Start";
# methane drawn from the keyboard, hydrogen by Space on its tile and Space on the cells,
# the carbon and the bonds by typing their layout characters; a wrong item taken back
# with Ctrl+Z; the cells read back from the screen; Tab to SHOW ANSWER and Enter; F1.
# Usage (inside xsession.sh): check_keyboard.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xdrive.sh"

white="255 255 255"
black="0 0 0"
cyan="0 255 255"
magenta="255 0 255"
# The keys do not pause: the program takes them in order, and each check waits on the
# screen's state they should bring.
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }

start_program "$1"
eventually menu_shows 7 || fail "the main menu shows $(menu_items) items, not 7"

step="Alt alone"
read -r help_x help_y < <(menu_centre 1)
read -r start_x start_y < <(menu_centre 2)
keys alt
eventually highlighted_at "$help_x" "$help_y" || fail "Alt alone left \"Help\" without a highlight"
keys Right
eventually highlighted_at "$start_x" "$start_y" || fail "Right after Alt did not highlight \"Start\""
highlighted_at "$help_x" "$help_y" && fail "\"Help\" is still highlighted after Right"
keys Escape
not_highlighted() { ! highlighted_at "$start_x" "$start_y"; }
eventually not_highlighted || fail "Esc left the menu bar highlighted"

step="F10, Right, Enter: Start"
keys F10 Right Return
find_child_top "$white" || fail "the beginner window did not open"
eventually menu_shows 1 || fail "the beginner window's menu shows $(menu_items) items, not 1"

step="hydrogen by Space on its tile"
# The palette has the focus on its leftmost tile, chlorine; hydrogen is next to it.
keys Right space
step="hydrogens by Space on the grid"
# Tab to the grid, whose cursor starts in cell 0 (row 0, column 0).
keys Tab Right Right space                # cell 2
keys Down Down Left Left space            # cell 42 - 2 = 40
keys Right Right Right Right space        # cell 44
keys Down Down Left Left space            # cell 82
step="carbon and bonds by typing"
keys Up Up C                              # cell 42
keys Up bar Down Down bar                 # cells 22 and 62
keys Up Left minus Right Right minus      # cells 41 and 43
step="a wrong item, taken back"
keys Down N                               # nitrogen in cell 63
eventually cell_shows 63 "$magenta" || fail "the wrong nitrogen did not show in cell 63"
keys ctrl+z

step="reading the drawing back"
for k in 2 40 44 82; do
    eventually cell_shows "$k" "$cyan" || fail "cell $k shows $(cell_pixel "$k"), not hydrogen's cyan"
done
eventually cell_shows 42 "$black" || fail "cell 42 shows $(cell_pixel 42), not carbon's black"
for k in 22 62 41 43; do
    eventually cell_shows "$k" "$magenta" || fail "cell $k shows $(cell_pixel "$k"), not a bond's magenta"
done
eventually cell_shows 63 "$white" || fail "cell 63 shows $(cell_pixel 63) after Ctrl+Z, not empty"
for k in 0 1 3 21 23 61 83; do
    cell_shows "$k" "$white" || fail "cell $k shows $(cell_pixel "$k"), not empty"
done

step="Tab to SHOW ANSWER, Enter"
corner_shows 0 "$black" || fail "the grid has no lines before SHOW ANSWER"
# From the grid: Sequential Next, Random Next, CLEAR ALL, CHECK, SHOW ANSWER.
keys Tab Tab Tab Tab Tab Return
eventually corner_shows 0 "$white" || fail "the grid lines are still there"
eventually answer_shown || fail "the answer box shows no picture ($(answer_pixels) coloured pixels)"
eventually cell_shows 42 "$black" || fail "the drawing went away with SHOW ANSWER"

step="F1"
keys F1
# The help window opens maximised over the builder window, white where the drawing was.
help_covers() { cell_shows 42 "$white" && cell_shows 2 "$white" && cell_shows 41 "$white"; }
eventually help_covers || fail "the help window did not cover the drawing"
eventually menu_shows 1 || fail "the help window's menu shows $(menu_items) items, not 1"

kill "$pid"
echo "PASS: Alt alone highlighted the first menu item; by keys alone opened Start, drew methane, took a wrong item back with Ctrl+Z," \
     "showed the answer from the keyboard and opened the help with F1"
