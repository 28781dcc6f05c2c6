#!/usr/bin/env bash
# The real program in a real X server: three CHECKs in the beginner window, then "Progress"
# shows them in the chart of the entries most often wrong, and the record holds them, as
# "--export-progress" writes it once the program has ended.
# Usage (inside xsession.sh, which gives the session its own XDG_DATA_HOME):
#   check_progress.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xdrive.sh"
check_button="7447 2587"
bar_colour="200 40 40"
line_colour="30 90 200"

feedback_left=5640 feedback_top=3000 feedback_width=2280 feedback_height=960
empty_grid="Draw methane on the grid first."
feedback_is_empty_grid() { [ "$(feedback_text)" = "$empty_grid" ]; }

screen_colour() { "$here/screen.py" count-colour 0 0 1280 1024 $1; }
bars_drawn() { [ "$(screen_colour "$bar_colour")" -ge 200 ]; }
line_point_drawn() { [ "$(screen_colour "$line_colour")" -ge 10 ]; }

start_program "$1"
step="Start"
click_menu 2
find_child_top "255 255 255" || fail "the beginner window did not open"

step="three CHECKs of an empty grid"
[ "$(screen_colour "$bar_colour")" = 0 ] || fail "the bars' colour is on the screen already"
for _ in 1 2 3; do click_twips $check_button; done
eventually feedback_is_empty_grid || fail "the feedback reads '$(feedback_text)', not '$empty_grid'"

step="Progress"
click_menu 1
eventually menu_shows 7 || fail "the main menu did not come back after the beginner window's Exit"
click_menu 5
eventually bars_drawn || fail "no bar of a wrong entry: $(screen_colour "$bar_colour") pixels"
eventually line_point_drawn || fail "no point of the day: $(screen_colour "$line_colour") pixels"

step="main Exit"
click_menu 7
expect_exit_zero

step="the record"
export_file=$(mktemp)
"$1" --export-progress "$export_file" || fail "the export ended with status $?"
rows=$(tail -n +2 "$export_file" | tr -d '\r')
rm -f "$export_file"
[ "$(echo "$rows" | wc -l)" = 3 ] || fail "the record holds $(echo "$rows" | wc -l) rows: $rows"
while IFS=, read -r _ course entry _ verdict _ shown; do
    [ "$course $entry $verdict $shown" = "beginner methane nothing_drawn no" ] \
        || fail "a row reads: $course $entry $verdict $shown"
done <<<"$rows"
echo "PASS: three checks recorded, charted in the progress window and exported"
