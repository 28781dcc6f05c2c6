#!/usr/bin/env bash
# The programs of the build tree search for libraries only in absolute folders or folders
# named from their own ($ORIGIN): an empty RUNPATH entry means the working directory, and a
# relative one is taken from it, so either would load a library of the same name from
# wherever the program is started.
# Usage: check_build_runpath.sh PROGRAM...
set -euo pipefail
status=0
for program in "$@"; do
    paths=$(readelf -d "$program" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p')
    [ -n "$paths" ] || continue
    # Split at colons, keeping empty entries, including one at either end.
    IFS=: read -r -a entries <<<"$paths:"
    for entry in "${entries[@]}"; do
        case $entry in
        /* | '$ORIGIN' | '$ORIGIN/'*) ;;
        *)
            echo "FAIL: $program has the library search entry '$entry' in [$paths]"
            status=1
            ;;
        esac
    done
done
[ $status -eq 0 ] && echo "PASS: no empty or relative library search entries in $*"
exit $status
