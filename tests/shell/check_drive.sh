#!/usr/bin/env bash
# Drives the real program as a student would, with mouse clicks and keys at real screen
# coordinates, and reads the results back from the screen.
# Usage (inside xsession.sh): check_drive.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xdrive.sh"

white="255 255 255"
start_program "$1"
eventually menu_shows 7 || fail "the main menu shows $(menu_items) items, not 7"

step="open Start"
click_menu 2
find_child_top "$white" || fail "the beginner window did not open"
eventually menu_shows 1 || fail "the beginner window's menu shows $(menu_items) items, not 1"

step="place carbon and hydrogen"
click_twips 3030 1110 # carbon tile Picture2(0)
click_cell 105
click_twips 1950 1110 # hydrogen tile Picture2(3)
click_cell 106
eventually cell_shows 105 "0 0 0" || fail "cell 105 shows $(cell_pixel 105), not carbon's black"
eventually cell_shows 106 "0 255 255" || fail "cell 106 shows $(cell_pixel 106), not hydrogen's cyan"

step="Sequential Next"
read -r px py < <(at_twips 3000 3000)
prompt_before=$("$here/screen.py" digest "$px" "$py" 169 59)
click_twips 2707 2587 # Command6
prompt_changed() { [ "$("$here/screen.py" digest "$px" "$py" 169 59)" != "$prompt_before" ]; }
eventually prompt_changed || fail "the prompt did not change"

step="SHOW ANSWER"
corner_shows 0 "0 0 0" || fail "the grid has no lines before SHOW ANSWER"
click_twips 9427 2587 # Command2
eventually corner_shows 0 "$white" || fail "the grid lines are still there"
eventually answer_shown || fail "the answer box shows no picture ($(answer_pixels) coloured pixels)"

step="HIDE ANSWER"
click_twips 12127 2587 # Command3
eventually corner_shows 0 "0 0 0" || fail "the grid lines did not come back"
eventually answer_gone || fail "the answer box is still showing ($(answer_pixels) coloured pixels)"

step="beginner Exit"
click_menu 1
eventually menu_shows 7 || fail "the main menu did not come back after the window closed"
find_child_top "192 255 255" || fail "the welcome screen is not showing"

step="About, Enter"
click_menu 6
# The About dialog closes the welcome screen while it is open.
welcome_gone() { ! find_child_top_now "192 255 255"; }
eventually welcome_gone || fail "the welcome screen is still there: no About dialog opened"
settle
menu_shows 7 || fail "the About dialog replaced the main menu"
xdotool key --clearmodifiers Return
find_child_top "192 255 255" || fail "the welcome screen did not come back after OK"

step="Help, its Exit"
click_menu 1
eventually menu_shows 1 || fail "the help window's menu shows $(menu_items) items, not 1"
click_menu 1
eventually menu_shows 7 || fail "the main menu did not come back after Help's Exit"

step="main Exit"
click_menu 7
expect_exit_zero
echo "PASS: drew carbon and hydrogen, stepped on, showed and hid the answer, used About," \
     "Help and every Exit; the program ended with status 0"
