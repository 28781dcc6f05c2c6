#!/usr/bin/env bash
# Builds the Debian package with CPack and checks what it holds: the layout under /usr,
# owned by root, Depends naming Debian's Qt 6 runtime packages, the documentation Debian
# asks for, and no error or warning from lintian.
# Usage: test_deb.sh BUILD_DIR BUILT_PROGRAM_FOLDER VERSION METAINFO
set -euo pipefail
build=$1 built=$2 version=$3 metainfo=$4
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
for said in CHECK tessaran-content; do
    grep -qF "$said" <<<"$(field Description)" || fail "the description does not mention $said"
done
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

doc=$work/root/usr/share/doc/tessaran
head -n 1 "$doc/copyright" \
    | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
licence=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
grep -qx "License: $licence" "$doc/copyright" \
    || fail "the copyright file does not name the metainfo's licence $licence"
logged=$(dpkg-parsechangelog -l "$doc/changelog.gz" -S Version) \
    || fail "changelog.gz is not a Debian changelog"
[ "$logged" = "$version" ] || fail "the changelog's latest version is $logged, not $version"

# Every program on the PATH has its page, and man renders each without a complaint.
for program in "$work"/root/usr/bin/*; do
    page=$work/root/usr/share/man/man1/$(basename "$program").1.gz
    [ -f "$page" ] || fail "no manual page for $(basename "$program")"
done
for page in "$work"/root/usr/share/man/man*/*; do
    rendered=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$work/man.log") \
        || fail "man could not render $(basename "$page")"
    [ ! -s "$work/man.log" ] || fail "man complains about $(basename "$page"): $(cat "$work/man.log")"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES 'EXIT STATUS'; do
        grep -qx "$section" <<<"$rendered" || fail "$(basename "$page") has no $section section"
    done
done

# Debian's own checks; a tag that must be accepted would go into the package's lintian
# overrides with its reason beside it.
lintian --info --fail-on error,warning "$deb" | tee "$work/lintian.log" \
    || fail "lintian reports errors or warnings"
# Linked with full RELRO and immediate binding, as Debian's hardening asks.
! grep -E 'hardening-no-(relro|bindnow)' "$work/lintian.log" || fail "the programs are not fully hardened"
echo "PASS: $(basename "$deb"), $(stat -c %s "$deb") bytes, Depends: $depends"
