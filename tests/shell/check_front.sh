#!/usr/bin/env bash
# A window that is open can always be reached: the advanced window, covered by the
# welcome screen, comes back to the front as it was when "Advanced" is chosen again.
# Usage (inside xsession.sh): check_front.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xdrive.sh"

white="255 255 255"
welcome="192 255 255"
start_program "$1"
eventually menu_shows 7 || fail "the main menu shows $(menu_items) items, not 7"
workspace_top=$("$here/screen.py" client-top "$window")

step="open Advanced"
click_menu 3
eventually menu_shows 1 || fail "the advanced window's menu shows $(menu_items) items, not 1"
# The advanced window opens normal, over the welcome screen. Its white client area
# begins with the first few white pixels in a row (its frame has a one-pixel white line),
# right of the welcome screen and below the window's title bar.
read -r child_left _ < <("$here/screen.py" run "$window_left" $((workspace_top + 150)) 1 0 \
    "$white" 4) || fail "no white client area found"
read -r _ child_top < <("$here/screen.py" run $((child_left + 2)) "$workspace_top" 0 1 \
    "$white" 4) || fail "no top found for the advanced window's client area"

step="draw carbon in the advanced window"
click_twips 2910 1110 # carbon tile Picture2(0) of the advanced window
click_twips 2650 5650 # cell 105
carbon_drawn() { [ "$(pixel_twips 2650 5650)" = "0 0 0" ]; }
eventually carbon_drawn || fail "cell 105 shows $(pixel_twips 2650 5650), not carbon's black"
digest() { "$here/screen.py" digest "$child_left" "$child_top" 400 420; }
# The picture to come back to is the window once it has finished painting.
settle
drawn=$(digest)

step="click the welcome screen"
xdotool mousemove --sync $((window_left + 10)) $((workspace_top + 300)) click 1
eventually menu_shows 7 || fail "the welcome screen did not become the active child"
covered() { [ "$(pixel_twips 2650 5650)" = "$welcome" ]; }
eventually covered || fail "the welcome screen does not cover the advanced window"

step="choose Advanced again"
click_menu 3
eventually menu_shows 1 || fail "the menu bar shows $(menu_items) items, not the advanced window's Exit"
back() { [ "$(digest)" = "$drawn" ]; }
eventually back || fail "the advanced window is not on top as it was, with its drawing"

step="its Exit"
click_menu 1
eventually menu_shows 7 || fail "the main menu did not come back after the advanced window's Exit"
click_menu 7
expect_exit_zero
echo "PASS: the covered advanced window came back to the front with its menu and its drawing"
