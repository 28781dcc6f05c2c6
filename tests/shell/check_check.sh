#!/usr/bin/env bash
# The real program in a real X server: methane drawn by mouse in the beginner window checks
# correct; without one hydrogen and its bond, CHECK names the carbon and frames its cell
# in red. The keys work after a drawing made by mouse alone: Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y
# and Ctrl+Enter. Exit and Start again bring the drawing back. The feedback
# line is read back through the X selection, as a user
# copies it.
# Usage (inside xsession.sh): check_check.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xdrive.sh"

# The tiles, from the palette's layout in twips, and the cells of methane: carbon in
# cell 105 (row 5, column 5), its hydrogens two cells away, the bonds between.
carbon_tile="3030 1110"
hydrogen_tile="1950 1110"
delete_tile="5190 1110"
vertical_bond_tile="13230 870"
horizontal_bond_tile="13710 870"
check_button="7447 2587"
feedback_left=5640 feedback_top=3000 feedback_width=2280 feedback_height=960

red_in_cell() {
    local x y
    read -r x y < <(at_twips $((1000 + 300 * ($1 % 20))) $((4000 + 300 * ($1 / 20))))
    "$here/screen.py" count-colour "$x" "$y" 20 20 255 0 0
}
framed_red() { [ "$(red_in_cell "$1")" -ge 20 ]; }
not_red() { [ "$(red_in_cell "$1")" = 0 ]; }

start_program "$1"
step="Start"
click_menu 2
find_child_top "255 255 255" || fail "the beginner window did not open"

step="draw methane"
place "$carbon_tile" 105
place "$hydrogen_tile" 65 145 103 107
place "$vertical_bond_tile" 85 125
place "$horizontal_bond_tile" 104 106
eventually cell_shows 105 "0 0 0" || fail "cell 105 shows $(cell_pixel 105), not carbon's black"

step="undo and redo by keys after a drawing by mouse"
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
magenta="255 0 255"
keys ctrl+z
eventually cell_shows 106 "255 255 255" || fail "Ctrl+Z left cell 106 showing $(cell_pixel 106)"
keys ctrl+shift+z
eventually cell_shows 106 "$magenta" || fail "Ctrl+Shift+Z left cell 106 showing $(cell_pixel 106)"
keys ctrl+z
eventually cell_shows 106 "255 255 255" || fail "the second Ctrl+Z left cell 106 showing $(cell_pixel 106)"
keys ctrl+y
eventually cell_shows 106 "$magenta" || fail "Ctrl+Y left cell 106 showing $(cell_pixel 106)"

step="CHECK methane by Ctrl+Enter"
keys ctrl+Return
right="Correct: that is methane. 1 correct so far."
eventually feedback_is "$right" || fail "the feedback reads '$(feedback_text)', not '$right'"
not_red 105 || fail "a cell is framed red after a right drawing"

step="remove a hydrogen"
place "$delete_tile" 65 85
step="CHECK without the hydrogen"
click_twips $check_button
short="The carbon at row 6, column 6 has 3 bonds; carbon makes 4."
eventually feedback_is "$short" || fail "the feedback reads '$(feedback_text)', not '$short'"
eventually framed_red 105 || fail "the carbon's cell shows $(red_in_cell 105) red pixels, not a frame"
not_red 104 || fail "the cell beside the carbon is framed red too"

step="the next change"
place "$hydrogen_tile" 65
eventually not_red 105 || fail "the red frame is still there after a placement"

step="Exit and Start again"
click_menu 1
eventually menu_shows 7 || fail "the main menu did not come back after Exit"
click_menu 2
eventually menu_shows 1 || fail "the beginner window did not open again"
eventually cell_shows 105 "0 0 0" || fail "the drawing is gone after Exit and Start: cell 105 shows $(cell_pixel 105)"
cell_shows 65 "0 255 255" || fail "cell 65 shows $(cell_pixel 65), not the hydrogen placed last"
step="CHECK after reopening, the bond put back"
place "$vertical_bond_tile" 85
click_twips $check_button
eventually feedback_is "$right" || fail "the feedback reads '$(feedback_text)', not '$right'"
kill "$pid"
echo "PASS: methane checked correct, the carbon without a hydrogen named and framed red," \
     "the drawing kept through Exit and Start"
