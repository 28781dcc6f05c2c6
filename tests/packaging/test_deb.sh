#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it holds: the layout under /usr,
# owned by root, and Depends naming Debian's Qt 6 runtime packages.
# Usage: test_deb.sh BUILD_DIR BUILT_PROGRAM_FOLDER VERSION
set -euo pipefail
build=$1 built=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/layout.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_package "$build" DEB "$work/out"
deb=$work/out/tessaran_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") was built: $(ls "$work/out")"
ls -l "$deb"

dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessaran ] || fail "the package is named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package version is $(field Version)"
[ "$(field Section)" = education ] || fail "the section is $(field Section)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description"
depends=$(field Depends)
for runtime in libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -Eq "(^|, )$runtime \(>= [0-9.]+\)" <<<"$depends" || fail "Depends lacks $runtime: $depends"
done

dpkg-deb -c "$deb" >"$work/contents"
cat "$work/contents"
grep -q ' \./usr/bin/tessaran -> \.\./lib/tessaran/tessaran$' "$work/contents" \
    || fail "no link usr/bin/tessaran -> ../lib/tessaran/tessaran"
grep -Eq '^-rwxr-xr-x .* \./usr/lib/tessaran/tessaran$' "$work/contents" \
    || fail "usr/lib/tessaran/tessaran is not an executable for everyone"
others=$(awk '$2 != "root/root"' "$work/contents")
[ -z "$others" ] || fail "entries not owned by root:"$'\n'"$others"

dpkg-deb -x "$deb" "$work/root"
check_layout "$work/root/usr" "$built"
echo "PASS: $(basename "$deb"), $(stat -c %s "$deb") bytes, Depends: $depends"
