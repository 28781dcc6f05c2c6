#!/usr/bin/env bash
# Start-up and peak memory of the built program, each in a private X server.
#
# Start-up: in an Xvfb without a window manager, so that nothing stands between the program
# and the server, runs the program and a bare Qt 6 main window with the same six menu
# items (tessaran_bare_window) in interleaved rounds, alternating which goes first, and
# reads from the server's own events (tessaran_startup_watch) the time from exec to the
# main window being mapped and to its first paint (its first Damage event). Prints the
# median and range of each, and the median and interquartile range of the ratios taken
# round by round, so that a drift in the machine's speed cancels out.
#
# Memory: in an Xvfb with openbox, the peak resident memory (VmHWM) of the program at
# start-up and with Start, Advanced and Help opened from the menu, beside the bare window's.
#
# Instructions: with valgrind installed, one more run of each under callgrind counts the
# instructions each executes from exec to its first paint. The count hardly changes from
# run to run, so it shows a change of a percent or two that the timings' spread hides on a
# busy machine. BENCH_INSTRUCTIONS=no leaves it out.
#
# Usage: bench/startup.sh [BUILD_DIR [ROUNDS]]      (default: build, 20 rounds)
# The whole run is pinned to two CPUs (0,1), the size of the project's machines;
# BENCH_CPUS=all runs it on every CPU, BENCH_CPUS=2,3 on others.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${TESSARAN_STARTUP_PART:-}" ]; then
    build=$(cd "${1:-$here/../build}" && pwd)
    rounds=${2:-20}
    cpus=${BENCH_CPUS:-0,1}
    pin=()
    [ "$cpus" != all ] && pin=(taskset -c "$cpus")
    TESSARAN_STARTUP_PART=timing "${pin[@]}" "$here/../tests/shell/xsession.sh" \
        --no-window-manager "$0" "$build" "$rounds"
    TESSARAN_STARTUP_PART=memory "${pin[@]}" "$here/../tests/shell/xsession.sh" "$0" "$build"
    exit
fi

build=$1
program=$build/tessaran/tessaran
bare=$build/bench/tessaran_bare_window
watch=$build/bench/tessaran_startup_watch
screen=$here/../tests/shell/screen.py
for file in "$program" "$bare" "$watch"; do
    [ -x "$file" ] || { echo "not built: $file" >&2; exit 1; }
done
# A private runtime folder keeps Qt quiet about a missing one.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

# --- Start-up -------------------------------------------------------------------------

if [ "$TESSARAN_STARTUP_PART" = timing ]; then
    rounds=$2
    times=$XDG_RUNTIME_DIR/times
    # Each line: round, "program" or "bare", map ms, first paint ms.
    time_one() { echo "$1 $2 $("$watch" "$3" "$4")" >>"$times"; }
    round() {
        if [ $(($1 % 2)) -eq 1 ]; then
            time_one "$1" program MDIForm1 "$program"
            time_one "$1" bare BareWindow "$bare"
        else
            time_one "$1" bare BareWindow "$bare"
            time_one "$1" program MDIForm1 "$program"
        fi
    }
    # Two rounds first, not counted, so that both start from warm file caches.
    round 1
    round 2
    : >"$times"
    for run in $(seq "$rounds"); do round "$run"; done

    cpus=$(taskset -pc $$ | sed 's/.*: //')
    echo "Start-up in Xvfb without a window manager, exec to the main window's map and to its"
    echo "first paint ($rounds interleaved rounds, CPUs $cpus):"
    awk '
        function sort(v, n,   i, j, x) { # insertion sort: a few dozen values
            for (i = 2; i <= n; i++) {
                x = v[i]
                for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]
                v[j + 1] = x
            }
        }
        function sorted_median(v, n) { return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
        function quartile(v, n, q,   at, low) {
            at = 1 + (n - 1) * q; low = int(at)
            return (low >= n) ? v[n] : v[low] + (at - low) * (v[low + 1] - v[low])
        }
        function summary(list, n,   v, k) {
            for (k = 1; k <= n; k++) v[k] = list[k]
            sort(v, n)
            return sprintf("median %6.1f  (%.1f–%.1f)", sorted_median(v, n), v[1], v[n])
        }
        function ratios(top, bottom, n, target,   v, k) {
            for (k = 1; k <= n; k++) v[k] = top[k] / bottom[k]
            sort(v, n)
            return sprintf("median %.3f  (quartiles %.3f–%.3f; target ≤ %s)",
                           sorted_median(v, n), quartile(v, n, 0.25), quartile(v, n, 0.75), target)
        }
        { map[$2, $1] = $3; paint[$2, $1] = $4; if ($1 > n) n = $1 }
        END {
            for (k = 1; k <= n; k++) {
                pm[k] = map["program", k]; pp[k] = paint["program", k]
                bm[k] = map["bare", k]; bp[k] = paint["bare", k]
            }
            printf "  map          Tessaran               %s ms\n", summary(pm, n)
            printf "               bare Qt 6 main window  %s ms\n", summary(bm, n)
            printf "               ratio                  %s\n", ratios(pm, bm, n, "1.05")
            printf "  first paint  Tessaran               %s ms\n", summary(pp, n)
            printf "               bare Qt 6 main window  %s ms\n", summary(bp, n)
            printf "               ratio                  %s\n", ratios(pp, bp, n, "1.03")
        }' "$times"

    if [ "${BENCH_INSTRUCTIONS:-yes}" != no ] && command -v valgrind >/dev/null; then
        counted() { # TITLE PROGRAM: instructions from exec to the first paint
            local out=$XDG_RUNTIME_DIR/callgrind.out
            "$watch" "$1" valgrind -q --tool=callgrind --callgrind-out-file="$out" "$2" >/dev/null
            awk '/^summary:/ { print $2 }' "$out"
        }
        program_count=$(counted MDIForm1 "$program")
        bare_count=$(counted BareWindow "$bare")
        awk -v p="$program_count" -v b="$bare_count" 'BEGIN {
            printf "Instructions from exec to the first paint (callgrind, one run each):\n"
            printf "  Tessaran %.1f M, bare Qt 6 main window %.1f M: ratio %.3f\n", p / 1e6, b / 1e6, p / b
        }'
    fi
    exit
fi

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

echo "Peak resident memory (VmHWM), maximised in Xvfb with openbox:"
echo "  Tessaran at start-up, welcome screen only: $(megabytes "$start_peak")" \
     "(bare + $(megabytes $((start_peak - bare_peak))); target ≤ bare + 2 MB)"
echo "  bare Qt 6 main window: $(megabytes "$bare_peak")"
echo "  with the main window, both builder windows and the help window open: $(megabytes "$peak")" \
     "(target ≤ 32 MB)"
echo "  resident at the end: $(megabytes "$anon") own memory, $(megabytes "$file") of mapped files (libraries), $(megabytes "$shmem") shared with the X server"
