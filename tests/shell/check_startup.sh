#!/usr/bin/env bash
# The real program in a real X server: the main window titled "MDIForm1" is mapped
# within a few seconds, stays up, and a close from the window manager ends the program
# with status 0. Usage (inside xsession.sh): check_startup.sh PROGRAM
set -euo pipefail
program=$1

"$program" &
pid=$!
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null || true; exit 1; }

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^MDIForm1$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window was mapped"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled MDIForm1 was mapped within 10 s"

sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"

# Alt+F4 asks the window manager to close the window, as its close control does.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end when its window was closed"
wait "$pid" || fail "the program ended with status $?"
echo "PASS: MDIForm1 mapped, stayed up, and ended with status 0"
