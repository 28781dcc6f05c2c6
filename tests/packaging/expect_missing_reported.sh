#!/usr/bin/env bash
# The other side of drive_installed.sh: with the beginner names list gone from the program
# folder, opening the beginner window reports it in a box captioned "Tessaran".
# Usage (inside xsession.sh): expect_missing_reported.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/../shell/xdrive.sh"

start_program "$1"
step="open Start"
click_menu 2
message_shown || fail "no message box reported the missing list"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS: the missing list was reported"
