#!/usr/bin/env bash
# Builds the portable archive with CPack, unpacks it and runs the program where it lies,
# from another working directory. Usage: test_portable.sh BUILD_DIR BUILT_PROGRAM_FOLDER
set -euo pipefail
build=$1 built=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/layout.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_package "$build" TGZ "$work/out"
archives=("$work"/out/tessaran-*.tar.gz)
[ ${#archives[@]} = 1 ] && [ -f "${archives[0]}" ] || fail "not one archive was built: $(ls "$work/out")"
mkdir "$work/unpacked" "$work/elsewhere"
tar -xzf "${archives[0]}" -C "$work/unpacked"
tops=("$work"/unpacked/*)
[ ${#tops[@]} = 1 ] && [ -d "${tops[0]}" ] || fail "the archive does not hold one top folder"
folder=${tops[0]}
[ "$(basename "$folder")" = "$(basename "${archives[0]}" .tar.gz)" ] \
    || fail "the top folder $(basename "$folder") is not named after the archive"
check_layout "$folder" "$built"
# Without Debian's copy of the GPL beside it, the archive brings the whole text.
cmp -s "$here/../../LICENSE" "$folder/share/doc/tessaran/LICENSE" \
    || fail "the archive lacks the licence text share/doc/tessaran/LICENSE"
[ -f "$folder/share/doc/tessaran/copyright" ] || fail "the archive lacks share/doc/tessaran/copyright"

cd "$work/elsewhere"
"$here/../shell/xsession.sh" "$here/drive_installed.sh" "$folder/bin/tessaran"
echo "PASS: $(basename "${archives[0]}") unpacked to $(basename "$folder")/ runs in place"
