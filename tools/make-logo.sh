#!/usr/bin/env bash
# Draws the program logo (methane as the grid draws it). Usage: make-logo.sh WIDTH HEIGHT OUT.png
set -eu
# methane in the program's own vocabulary: black carbon, cyan hydrogens, magenta bonds
W=$1; H=$2; out=$3
s=$(echo "scale=4; $H/199" | bc)
f() { printf "%.0f" $(echo "$1*$s" | bc); }
cx=$(f 119.5); cy=$(f 99.5); r=$(f 22); hr=$(f 17); d=$(f 70); bw=$(f 5)
convert -size ${W}x${H} xc:'rgb(192,255,255)' \
  -stroke 'rgb(255,0,255)' -strokewidth $bw \
  -draw "line $((cx-d)),$cy $((cx+d)),$cy" -draw "line $cx,$((cy-d)) $cx,$((cy+d))" \
  -stroke black -strokewidth 1 -fill 'rgb(0,255,255)' \
  -draw "circle $((cx-d)),$cy $((cx-d+hr)),$cy" -draw "circle $((cx+d)),$cy $((cx+d+hr)),$cy" \
  -draw "circle $cx,$((cy-d)) $((cx+hr)),$((cy-d))" -draw "circle $cx,$((cy+d)) $((cx+hr)),$((cy+d))" \
  -fill black -draw "circle $cx,$cy $((cx+r)),$cy" \
  -define png:exclude-chunks=date,time -strip PNG24:$out
