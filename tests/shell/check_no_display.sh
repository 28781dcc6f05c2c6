#!/usr/bin/env bash
# Started without a display, the program says so in one line on standard error and ends
# with status 1: no abort, no core file. Usage: check_no_display.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
ulimit -c unlimited

status=0
expect() {
    local expected=$1
    shift
    local code=0
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" "$program" >"$work/out" 2>"$work/err" || code=$?
    if [ "$code" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
        echo "FAIL: with $*: status $code, standard error:"
        cat "$work/err"
        status=1
    fi
}
expect "tessaran: cannot connect to a display (DISPLAY is not set)" -u DISPLAY
# No X server answers at a display number this high.
expect "tessaran: cannot connect to a display (DISPLAY is :65000)" DISPLAY=:65000
# A wrong command line is refused before any display is looked for: status 2.
refused() {
    local expected=$1
    shift
    local code=0
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY "$program" "$@" >"$work/out" 2>"$work/err" || code=$?
    if [ "$code" -ne 2 ] || ! grep -qF "$expected" "$work/err" || grep -q display "$work/err"; then
        echo "FAIL: tessaran $*: status $code, standard error:"
        cat "$work/err"
        status=1
    fi
}
refused "tessaran: Unknown option 'bogus'." --bogus
refused "tessaran: Missing value after '--folder'." --folder
refused "tessaran: Unknown option 'bogus'." -platform offscreen --bogus
refused 'tessaran: unexpected argument "stray"' stray
if ls "$work" | grep -q '^core'; then
    echo "FAIL: a core file was left: $(ls "$work")"
    status=1
fi
[ $status -eq 0 ] && echo "PASS: no display is reported in one line, status 1; a wrong command line with status 2 before it"
exit $status
