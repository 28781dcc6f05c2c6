#!/bin/sh
# Compiles the Windows registry layer with the MinGW-w64 cross compiler, links it into a DLL
# against advapi32 and checks that the three registry calls are imported from there.
# Usage: mingw_registry_check.sh <output folder> <source>...
# Exits 77 (skipped) when the cross compiler is not installed.
set -eu

cxx=x86_64-w64-mingw32-g++
objdump=x86_64-w64-mingw32-objdump
if ! command -v "$cxx" >/dev/null 2>&1; then
    echo "$cxx not found (Debian package g++-mingw-w64-x86-64): skipped"
    exit 77
fi

out=$1
shift
mkdir -p "$out"
objects=
for source in "$@"; do
    object="$out/$(basename "$source" .cpp).o"
    "$cxx" -std=c++20 -Wall -Wextra -Werror -c "$source" -o "$object"
    objects="$objects $object"
done
# shellcheck disable=SC2086 # the object list is meant to split
"$cxx" -shared $objects -ladvapi32 -o "$out/registry.dll"

imports=$("$objdump" -p "$out/registry.dll")
for call in RegOpenKeyExA RegQueryValueExA RegCloseKey; do
    if ! printf '%s\n' "$imports" | grep -q "[[:space:]]$call\$"; then
        echo "registry.dll does not import $call"
        exit 1
    fi
done
echo "Windows registry layer compiles and imports its calls from advapi32"
