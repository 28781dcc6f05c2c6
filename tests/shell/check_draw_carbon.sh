#!/usr/bin/env bash
# The real program in a real X server: "Start", a click on the carbon tile and one on a
# grid cell put the carbon picture there, read back from the screen.
# Usage (inside xsession.sh): check_draw_carbon.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "$0")

"$program" &
pid=$!
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null || true; exit 1; }

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^MDIForm1$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled MDIForm1 was mapped"
xdotool windowactivate --sync "$window"
sleep 0.5

read -r start_x start_y < <("$here/screen.py" menu "$window" 2)
xdotool mousemove --sync "$start_x" "$start_y" click 1
sleep 1

# The beginner window opens maximised below the menu bar; its background is white.
menu_bottom=$("$here/screen.py" client-top "$window")
read -r left _ < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
top=
for y in $(seq "$menu_bottom" $((menu_bottom + 10))); do
    if [ "$("$here/screen.py" pixel $((left + 5)) "$y")" = "255 255 255" ]; then top=$y; break; fi
done
[ -n "$top" ] || fail "the beginner window did not open (no white window below the menu)"

# Window layout in logical pixels (15 twips each): the carbon tile at 2880, 960 twips,
# grid cell 0 at 1000, 4000 twips; 20 pixels each.
carbon_x=$((left + 192 + 10)); carbon_y=$((top + 64 + 10))
cell_x=$((left + 67 + 10)); cell_y=$((top + 267 + 10))

[ "$("$here/screen.py" pixel "$cell_x" "$cell_y")" = "255 255 255" ] \
    || fail "grid cell 0 is not empty before drawing"
xdotool mousemove --sync "$carbon_x" "$carbon_y" click 1
xdotool mousemove --sync "$cell_x" "$cell_y" click 1
sleep 0.5
got=$("$here/screen.py" pixel "$cell_x" "$cell_y")
[ "$got" = "0 0 0" ] || fail "grid cell 0 shows $got after placing carbon, not its black"

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS: carbon placed in grid cell 0 and read back black from the screen"
