#!/usr/bin/env bash
# Makes the README's picture with tools/make-screenshot.sh and reads it back: the grid, the
# feedback line and the answer box must stand where the beginner window puts them, showing exactly the
# program folder's item bitmaps and answer picture, with nothing else on the grid or
# beside it. Usage: check_screenshot.sh PROGRAM
set -euo pipefail
program=$1
folder=$(dirname "$(realpath "$program")")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot=$work/shot.png

fail() {
    echo "FAIL: $*"
    exit 1
}
screen() { "$here/../shell/screen.py" --image "$shot" "$@"; }

"$here/../../tools/make-screenshot.sh" "$program" "$shot"
[ "$(identify -format %m "$shot")" = PNG ] || fail "the picture is not a PNG"

# The beginner window is the white area below the menu bar; positions inside it are in
# twips, 15 to a pixel.
child_top=
for y in $(seq 0 80); do
    if [ "$(screen pixel 5 "$y")" = "255 255 255" ]; then child_top=$y; break; fi
done
[ -n "$child_top" ] || fail "no white window below the menu bar"
px() { echo $((($1 + 7) / 15)); }
cell_left() { px $((1000 + 300 * ($1 % 20))); }
cell_top() { echo $((child_top + $(px $((4000 + 300 * ($1 / 20)))))); }

# differing_pixels X Y PICTURE [FUZZ]: how many pixels of the picture's area at X, Y differ
# from PICTURE.
differing_pixels() {
    local size
    size=$(identify -format %wx%h "$3")
    convert "$shot" -crop "$size+$1+$2" +repage "png:$work/crop.png"
    compare -metric AE -fuzz "${4:-0}" "$work/crop.png" "$3" null: 2>&1 || true
}

expect_cell() {
    local cell=$1 bitmap=$2 differing
    differing=$(differing_pixels "$(cell_left "$cell")" "$(cell_top "$cell")" "$folder/$bitmap")
    [ "$differing" = 0 ] || fail "cell $cell does not show $bitmap: $differing pixels differ"
}
expect_cell 189 carbon.bmp
for cell in 149 229 187 191; do expect_cell "$cell" hydrogen.bmp; done
for cell in 169 209; do expect_cell "$cell" sbv.bmp; done
for cell in 188 190; do expect_cell "$cell" sbh.bmp; done

# With the answer shown the cells have no borders: all the grid shows is the molecule in
# the square of rows and columns 7 to 11.
grid=$(screen count-not-white "$(cell_left 0)" "$(cell_top 0)" 400 400)
molecule=$(screen count-not-white "$(cell_left 147)" "$(cell_top 147)" 100 100)
[ "$grid" = "$molecule" ] \
    || fail "the grid shows $((grid - molecule)) coloured pixels besides the molecule"

# The answer box holds the first name's answer picture at its top-left corner; JPEG
# decoders may round differently, hence the small tolerance.
answer=$folder/$(head -n 1 "$folder/AlkanePic.txt" | tr -d '\r')
box_left=$(px 8040) box_top=$((child_top + $(px 3120)))
differing=$(differing_pixels "$box_left" "$box_top" "$answer" 3%)
[ "$differing" = 0 ] || fail "the answer box does not show $(basename "$answer"): $differing pixels differ"

# CHECK's verdict stands on the feedback line, between the prompt and the answer.
feedback=$(screen count-not-white "$(px 5640)" $((child_top + $(px 3000))) "$(px 2280)" "$(px 960)")
[ "$feedback" -gt 100 ] || fail "the feedback line shows no verdict ($feedback coloured pixels)"

# Right of the feedback line and below the buttons nothing is coloured outside that picture.
read -r width height < <(screen size)
area_left=$(px 7925) area_top=$((child_top + $(px 2900)))
read -r left top right bottom < <(screen bounds-not-white "$area_left" "$area_top" \
    $((width - area_left)) $((height - area_top)))
read -r answer_width answer_height < <(identify -format '%w %h\n' "$answer")
[ "$left" -ge "$box_left" ] && [ "$top" -ge "$box_top" ] \
    && [ "$right" -lt $((box_left + answer_width)) ] && [ "$bottom" -lt $((box_top + answer_height)) ] \
    || fail "coloured pixels from ($left, $top) to ($right, $bottom) lie outside the answer picture"
echo "PASS: the picture shows the molecule on the grid and the answer at their places"
