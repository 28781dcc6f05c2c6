#!/usr/bin/env bash
# The real program on a teacher's folder that holds only a list of names and the item
# bitmaps, no answer pictures and no structure files: the advanced window shows each
# entry's answer drawn from its name and accepts the right drawing of each; a misspelt
# name gets a message at SHOW ANSWER, and CHECK tells the reason it does not read.
# Usage (inside xsession.sh): check_named_folder.sh PROGRAM PROGRAM-FOLDER
set -euo pipefail
source "$(dirname "$0")/xdrive.sh"
program=$1 shipped=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
class=$work/names
mkdir "$class"
cp "$shipped"/*.bmp "$class/"
printf '%s\r\n' methane methanol chloromethane metanol >"$class/organicnames2.txt"
ls "$class"/*.jpg "$class"/*.mol >/dev/null 2>&1 && fail "the folder holds pictures or structures"

white="255 255 255"
# The advanced window stands its palette and buttons 120 twips left of the beginner
# window's; its grid is where the beginner window has it.
shift=-120
tile() { echo $(($1 + 150 + shift)) 1110; }
chlorine=$(tile 840) hydrogen=$(tile 1800) carbon=$(tile 2880) oxygen=$(tile 3840)
vertical_bond="$((13230 + shift)) 870" horizontal_bond="$((13710 + shift)) 870"
next_button="$((2707 + shift)) 2587" clear_button="$((5587 + shift)) 2587"
check_button="$((7447 + shift)) 2587" show_button="$((9427 + shift)) 2587"
hide_button="11527 2587"
feedback_left=$((5640 + shift)) feedback_top=3000 feedback_width=2280 feedback_height=960

# The advanced answer box: how many of its pixels are black, as atom letters are.
answer_black() {
    local x y
    read -r x y < <(at_twips 7920 4080)
    "$here/screen.py" count-colour "$x" "$y" 385 385 0 0 0
}
answer_drawn() { [ "$(answer_black)" -gt 50 ]; }

no_message() {
    settle
    if message_showing; then
        fail "the program showed a message box"
    fi
}

# answer_then_check NAME CORRECT-SO-FAR CELLS-BY-TILE...: SHOW ANSWER draws the entry,
# then the drawing placed tile by tile ("TILE:CELL CELL ...") checks correct.
answer_then_check() {
    local name=$1 count=$2
    shift 2
    step="SHOW ANSWER of $name"
    click_twips $show_button
    eventually answer_drawn || fail "the answer box shows $(answer_black) black pixels"
    no_message
    click_twips $hide_button
    step="draw $name"
    local placing tile_name
    for placing in "$@"; do
        tile_name=${placing%%:*}
        # shellcheck disable=SC2086 # the cells
        place "${!tile_name}" ${placing#*:}
    done
    step="CHECK $name"
    click_twips $check_button
    local right="Correct: that is $name. $count correct so far."
    eventually feedback_is "$right" || fail "the feedback reads '$(feedback_text)', not '$right'"
    click_twips $clear_button
    click_twips $next_button
}

TESSARAN_FOLDER=$class start_program "$program"
no_message
step="open Advanced"
click_menu 3
eventually menu_shows 1 || fail "the advanced window's menu shows $(menu_items) items, not 1"
workspace_top=$("$here/screen.py" client-top "$window")
read -r child_left _ < <("$here/screen.py" run "$window_left" $((workspace_top + 150)) 1 0 \
    "$white" 4) || fail "no white client area found"
read -r _ child_top < <("$here/screen.py" run $((child_left + 2)) "$workspace_top" 0 1 \
    "$white" 4) || fail "no top found for the advanced window's client area"
no_message

# Each molecule around a carbon in cell 105 (row 5, column 5).
answer_then_check methane 1 "carbon:105" "hydrogen:65 145 103 107" \
    "vertical_bond:85 125" "horizontal_bond:104 106"
answer_then_check methanol 2 "carbon:105" "oxygen:107" "hydrogen:65 145 103 109" \
    "vertical_bond:85 125" "horizontal_bond:104 106 108"
answer_then_check chloromethane 3 "carbon:105" "chlorine:107" "hydrogen:65 145 103" \
    "vertical_bond:85 125" "horizontal_bond:104 106"

step="SHOW ANSWER of a misspelt name"
click_twips $show_button
message_shown || fail "no message box told why metanol has no answer"
message=$(xdotool search --onlyvisible --name '^Tessaran$' | head -n 1)
xdotool windowactivate --sync "$message" key --clearmodifiers Return
gone() { ! message_showing; }
eventually gone || fail "the message box did not close"
# CHECK shows the same reason in the window, where it can be read back.
step="CHECK of a misspelt name"
click_twips $check_button
reason='Tessaran cannot read the name "metanol" either: '"'metanol' is not a part of a name"
told() { feedback_text | tr '\n' ' ' | grep -qF "$reason"; }
eventually told || fail "the feedback reads '$(feedback_text)'"
kill "$pid"
echo "PASS: three entries known by their names answered and checked, a misspelt one told why"
