#!/usr/bin/env bash
# Drives an installed program through both builder windows and fails on any message: the
# lists, item bitmaps and answer pictures it reads must all be found in its own folder.
# The beginner window also places items and shows an answer; the advanced window opens
# in its normal state, not maximised, and is only opened, which reads its list; the
# progress window's module loads from the program folder.
# Usage (inside xsession.sh): drive_installed.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../shell/xdrive.sh"

white="255 255 255"

# The program reports a missing or unreadable file in a box captioned with its title.
no_message() {
    settle
    if message_showing; then
        fail "the program showed a message box"
    fi
}

# expect_quietly CONDITION...: waits until CONDITION holds or a message box shows, lets
# the windows settle, and fails on a message box or a CONDITION that never held.
expect_quietly() {
    done_or_message() { message_showing || "$@"; }
    eventually done_or_message "$@" || true
    no_message
    "$@"
}

# open_window MENU_ITEM: opens a builder window from the main menu; its menu replaces
# the main menu.
open_window() {
    click_menu "$1"
    expect_quietly menu_shows 1 || fail "the window's menu shows $(menu_items) items, not 1"
}

# place_item TILE_LEFT: picks the atom tile at that left edge and places it in cell 105.
place_item() {
    local before
    before=$(cell_pixel 105)
    click_twips $(($1 + 150)) 1110
    click_cell 105
    cell_changed() { [ "$(cell_pixel 105)" != "$before" ]; }
    expect_quietly cell_changed || fail "cell 105 did not change"
}

# Steps to the next name and shows its answer picture.
show_answer() {
    click_twips 2707 2587 # Command6
    click_twips 9427 2587 # Command2
    expect_quietly answer_shown || fail "the answer box shows no picture ($(answer_pixels) coloured pixels)"
}

start_program "$1"
no_message

step="beginner window"
open_window 2
find_child_top "$white" || fail "the beginner window is not showing"
place_item 2880 # carbon
place_item 3840 # oxygen, in the same cell
show_answer
click_menu 1
eventually menu_shows 7 || fail "the main menu did not come back"

step="advanced window"
open_window 3
click_menu 1
eventually menu_shows 7 || fail "the main menu did not come back"

step="progress window"
# Its module is loaded from the installed program folder; a module not found is a message.
click_menu 5
no_message
menu_shows 7 || fail "the progress window replaced the main menu"

step="main Exit"
click_menu 7
expect_exit_zero
echo "PASS: both builder windows opened, items placed and an answer shown, with no message"
