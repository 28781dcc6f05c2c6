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
echo "PASS: $(basename "$1") and $(basename "$2") are valid"
