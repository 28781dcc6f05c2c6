#!/usr/bin/env bash
# The real program in a real X server: the main window titled "MDIForm1" is mapped
# within a few seconds, stays up, and a close from the window manager ends the program
# with status 0. Usage (inside xsession.sh): check_startup.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xdrive.sh"

start_program "$1"
step="staying up"
# Mapped and drawn (start_program waits for the menu bar); once the windows have settled,
# the program is still there.
settle
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"

step="close from the window manager"
# Alt+F4 asks the window manager to close the window, as its close control does.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
expect_exit_zero
echo "PASS: MDIForm1 mapped, stayed up, and ended with status 0"
