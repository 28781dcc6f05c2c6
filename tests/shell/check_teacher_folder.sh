#!/usr/bin/env bash
# The real program on a teacher's folder: help and the version need no display, a wrong
# command line is refused, a folder made with the content tool serves both builder windows
# without a message, and a folder that is not there is reported as the program starts.
# Usage (inside xsession.sh): check_teacher_folder.sh PROGRAM CONTENT-TOOL DATA-FOLDER
set -euo pipefail
source "$(dirname "$0")/xdrive.sh"
program=$1 tool=$2 data=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

step="help and version without a display"
help=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" --help) || fail "--help failed"
grep -q '^Usage: tessaran \[--folder DIR\]$' <<<"$help" || fail "--help printed: $help"
version=$(env -u DISPLAY -u QT_QPA_PLATFORM "$program" --version) || fail "--version failed"
[[ $version =~ ^tessaran\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $version"

step="a wrong command line"
status=0
"$program" --colour 2>"$work/err" >/dev/null || status=$?
[ "$status" = 2 ] || fail "--colour ended with status $status, not 2"
grep -q "Unknown option 'colour'" "$work/err" || fail "--colour reported: $(cat "$work/err")"

step="a teacher's folder"
class=$work/our\ class
mkdir "$class"
cp "$data"/beginner/{ethane,propane}.txt "$data"/advanced/{ethanol,methanal}.txt "$class/"
printf '%s\n' '# our class' methanal.txt ethane.txt ethanol.txt propane.txt >"$class/course.txt"
"$tool" course "$class" || fail "tessaran-content course failed"
# drive_installed.sh fails on any message: the lists, bitmaps and pictures all come from
# the folder, which the environment names here.
TESSARAN_FOLDER=$class "$here/../packaging/drive_installed.sh" "$program"
# And the lists are the folder's: without its beginner list the program complains.
rm "$class/alkanelist.txt"
TESSARAN_FOLDER=$class "$here/../packaging/expect_missing_reported.sh" "$program"

step="a folder that is not there"
"$program" --folder "$work/gone" &
pid=$!
message_shown || fail "no message box reported the missing folder"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS: help, version, a wrong command line, a teacher's folder and a missing one"
