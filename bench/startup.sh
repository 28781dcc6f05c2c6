#!/usr/bin/env bash
# Start-up and peak memory of the built program in a private X server (Xvfb + openbox).
#
# Runs the program and a bare Qt 6 main window (tessaran_bare_window) one after the other,
# alternating which goes first, and prints the medians from exec to the main window being
# mapped, read from the X server's own map events (tessaran_map_watch), and their ratio.
# Then opens Start, Advanced and Help from the menu and prints the peak resident memory
# (VmHWM) with all of them open, beside the bare window's.
#
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]      (default: build, 20 runs of each)
# The whole session is pinned to two CPUs (0,1), the size of the project's machines;
# BENCH_CPUS=all runs it on every CPU, BENCH_CPUS=2,3 on others.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-20}

if [ -z "${TESSARAN_STARTUP_SESSION:-}" ]; then
    export TESSARAN_STARTUP_SESSION=1
    cpus=${BENCH_CPUS:-0,1}
    pin=()
    [ "$cpus" != all ] && pin=(taskset -c "$cpus")
    exec "${pin[@]}" "$here/../tests/shell/xsession.sh" "$0" "$build" "$runs"
fi

program=$build/tessaran/tessaran
bare=$build/bench/tessaran_bare_window
watch=$build/bench/tessaran_map_watch
screen=$here/../tests/shell/screen.py
for file in "$program" "$bare" "$watch"; do
    [ -x "$file" ] || { echo "not built: $file" >&2; exit 1; }
done
# A private runtime folder keeps Qt quiet about a missing one.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -n | awk 'NR == 1 { min = $1 } { max = $1 } END { printf "%.1f–%.1f", min, max }'; }
time_program() { "$watch" MDIForm1 "$program" >>"$XDG_RUNTIME_DIR/program.ms"; }
time_bare() { "$watch" BareWindow "$bare" >>"$XDG_RUNTIME_DIR/bare.ms"; }

# Two of each first, so that both start from warm file caches.
for _ in 1 2; do time_program; time_bare; done
: >"$XDG_RUNTIME_DIR/program.ms"
: >"$XDG_RUNTIME_DIR/bare.ms"
for run in $(seq "$runs"); do
    if [ $((run % 2)) -eq 1 ]; then time_program; time_bare; else time_bare; time_program; fi
done
program_ms=$(median <"$XDG_RUNTIME_DIR/program.ms")
bare_ms=$(median <"$XDG_RUNTIME_DIR/bare.ms")

# --- Peak memory ---------------------------------------------------------------------

mapped_window() { # TITLE PID: waits for the visible window titled TITLE and prints its id
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && { echo "$window"; return; }
        kill -0 "$2" 2>/dev/null || break
        sleep 0.05
    done
    echo "no window titled $1 was mapped" >&2
    exit 1
}
kilobytes() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
megabytes() { awk -v kb="$1" 'BEGIN { printf "%.1f MB", kb / 1024 }'; }
click_menu() { # WINDOW N: clicks the N-th item of the menu bar
    local x y
    read -r x y < <("$screen" menu "$1" "$2")
    xdotool mousemove --sync "$x" "$y" click 1
    sleep 0.7
}
main_menu_shown() { "$screen" menu "$1" 5 >/dev/null 2>&1; }
back_to_main_menu() { # WINDOW: cycles the workspace's children until the main menu shows
    for _ in 1 2 3 4; do
        xdotool key --clearmodifiers ctrl+Tab
        sleep 0.5
        main_menu_shown "$1" && return
    done
    echo "the main menu did not come back" >&2
    exit 1
}
open_from_menu() { # WINDOW N NAME: opens a window whose menu takes the place of the main one
    click_menu "$1" "$2"
    main_menu_shown "$1" && { echo "$3 did not open" >&2; exit 1; }
    return 0
}

"$bare" & bare_pid=$!
mapped_window BareWindow "$bare_pid" >/dev/null
sleep 1
bare_peak=$(kilobytes "$bare_pid" VmHWM)
kill "$bare_pid"; wait "$bare_pid" 2>/dev/null || true

"$program" & pid=$!
window=$(mapped_window MDIForm1 "$pid")
xdotool windowactivate --sync "$window"
sleep 1
start_peak=$(kilobytes "$pid" VmHWM)
open_from_menu "$window" 2 Start
back_to_main_menu "$window"
open_from_menu "$window" 3 Advanced
back_to_main_menu "$window"
open_from_menu "$window" 1 Help
sleep 1
peak=$(kilobytes "$pid" VmHWM)
anon=$(kilobytes "$pid" RssAnon)
file=$(kilobytes "$pid" RssFile)
shmem=$(kilobytes "$pid" RssShmem)
kill "$pid"; wait "$pid" 2>/dev/null || true

cpus=$(taskset -pc $$ | sed 's/.*: //')
echo "Start-up, exec to the main window mapped, in Xvfb with openbox ($runs runs each, CPUs $cpus):"
printf '  Tessaran                 median %6.1f ms  (%s)\n' "$program_ms" "$(spread <"$XDG_RUNTIME_DIR/program.ms")"
printf '  bare Qt 6 main window    median %6.1f ms  (%s)\n' "$bare_ms" "$(spread <"$XDG_RUNTIME_DIR/bare.ms")"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "  ratio %.3f (target ≤ 1.15)\n", p / b }'
echo "Peak resident memory (VmHWM):"
echo "  with the main window, both builder windows and the help window open: $(megabytes "$peak") (target ≤ 32 MB)"
echo "  Tessaran at start-up, welcome screen only: $(megabytes "$start_peak")"
echo "  bare Qt 6 main window: $(megabytes "$bare_peak")"
echo "  resident at the end: $(megabytes "$anon") own memory, $(megabytes "$file") of mapped files (libraries), $(megabytes "$shmem") shared with the X server"
