#!/usr/bin/env bash
# The menu entry and the metainfo against the freedesktop.org validators; any remark from
# desktop-file-validate fails, and appstreamcli fails on anything above a pedantic hint.
# Usage: validate_metadata.sh DESKTOP_ENTRY METAINFO
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (Debian packages desktop-file-utils, appstream)"; exit 1; }
done
remarks=$(desktop-file-validate "$1" 2>&1) || { echo "$remarks"; echo "FAIL: desktop-file-validate"; exit 1; }
[ -z "$remarks" ] || { echo "$remarks"; echo "FAIL: desktop-file-validate has remarks"; exit 1; }
appstreamcli validate --no-net --strict "$2"

# The web site serves the source's docs folder: the metainfo's screenshot is the README's.
source_tree=$(cd "$(dirname "$0")/../.." && pwd)
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$2")
image=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$2")
picture=docs/${image#"$homepage"}
[ "${image#"$homepage"}" != "$image" ] && [ -f "$source_tree/$picture" ] \
    || { echo "FAIL: the screenshot $image is not a picture under docs/ of the web site $homepage"; exit 1; }
grep -qF "]($picture)" "$source_tree/README.md" \
    || { echo "FAIL: the README does not show $picture"; exit 1; }
# The description says what the program does: CHECK, the teacher's folder, the tool.
description=$(sed -n '/<description>/,/<\/description>/p' "$2" | tr -s ' \n' ' ')
for said in "CHECK says whether the drawing is the molecule named" "a folder of their own" \
    "the content tool tessaran-content"; do
    grep -qF "$said" <<<"$description" || { echo "FAIL: the metainfo's description does not say \"$said\""; exit 1; }
done
grep -qi "simple hydrocarbons" <<<"$description" && { echo "FAIL: the metainfo still speaks of simple hydrocarbons only"; exit 1; }
echo "PASS: $(basename "$1") and $(basename "$2") are valid"
