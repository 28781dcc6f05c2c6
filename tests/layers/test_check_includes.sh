#!/usr/bin/env bash
# The include check finds every kind of include against the layers in a small tree that
# holds one of each, and nothing more; then it checks the real tree.
#
#   test_check_includes.sh SOURCE_ROOT QT_WIDGETS_HEADER_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=$here/check_includes.py

found=$(/usr/bin/python3 "$check" "$here/fixtures" "$2" | grep -v 'include(s) against')
status=${PIPESTATUS[0]}
if [ "$status" -ne 1 ]; then
    echo "the check passed a tree with includes against the layers (exit $status)" >&2
    exit 1
fi
if ! diff <(sort "$here/fixtures/expected.txt") <(sort <<<"$found"); then
    echo "the check did not report exactly the bad includes of the fixture tree" >&2
    exit 1
fi
exec /usr/bin/python3 "$check" "$1" "$2"
