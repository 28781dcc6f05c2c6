# shellcheck shell=bash
# Checks of the installed layout, sourced by the install and package tests. The layout:
#   bin/tessaran                    a relative link to ../lib/tessaran/tessaran
#   lib/tessaran/                   the executable and every file it reads
#   share/applications, share/metainfo, share/icons/hicolor/NxN/apps   the menu entry
app_id=org.tessaran.Tessaran
icon_sizes="16 22 24 32 48 64 128 256"

fail() {
    echo "FAIL: $*"
    exit 1
}

# make_package BUILD GENERATOR OUT: builds one CPack package of BUILD into OUT.
make_package() {
    cpack --config "$1/CPackConfig.cmake" -G "$2" -B "$3" >"$3.log" \
        || { cat "$3.log"; fail "cpack -G $2 failed"; }
}

# check_no_runpath FILE: FILE carries neither RUNPATH nor RPATH, as Debian's policy asks; a
# path there, relative to the program or empty, would load a library left beside the
# program or in the working directory before the system's.
check_no_runpath() {
    local paths
    paths=$(readelf -d "$1" | grep -E '\((RPATH|RUNPATH)\)' || true)
    [ -z "$paths" ] || fail "$1 carries a library search path: $paths"
}

# check_layout ROOT BUILT: ROOT holds the layout above, and its program folder holds
# exactly the files of BUILT, the program folder of the build, with the same content.
check_layout() {
    local root=$1 built=$2
    local folder=$root/lib/tessaran
    [ -L "$root/bin/tessaran" ] || fail "$root/bin/tessaran is not a link"
    local target
    target=$(readlink "$root/bin/tessaran")
    [ "$target" = ../lib/tessaran/tessaran ] \
        || fail "bin/tessaran points to $target, not ../lib/tessaran/tessaran"
    [ -f "$folder/tessaran" ] && [ -x "$folder/tessaran" ] \
        || fail "lib/tessaran/tessaran is not an executable file"
    check_no_runpath "$folder/tessaran"

    local listing
    listing=$(diff <(cd "$built" && find . -mindepth 1 | sort) \
                   <(cd "$folder" && find . -mindepth 1 | sort)) \
        || fail "lib/tessaran differs from the built program folder (< built, > installed):" \
                $'\n'"$listing"
    local file
    while IFS= read -r file; do
        cmp -s "$built/$file" "$folder/$file" || fail "lib/tessaran/$file differs from the built one"
    done < <(cd "$built" && find . -type f ! -name tessaran)

    local entry=$root/share/applications/$app_id.desktop
    [ -f "$entry" ] || fail "no menu entry share/applications/$app_id.desktop"
    [ -f "$root/share/metainfo/$app_id.metainfo.xml" ] \
        || fail "no metainfo share/metainfo/$app_id.metainfo.xml"
    grep -qx 'Exec=tessaran' "$entry" || fail "the menu entry does not start tessaran"
    grep -qx "Icon=$app_id" "$entry" || fail "the menu entry does not name the icon $app_id"
    local size icon
    for size in $icon_sizes; do
        icon=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
        [ -f "$icon" ] || fail "no icon ${size}x$size"
        [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x$size" ] \
            || fail "the ${size}x$size icon is $(identify -format '%m %wx%h' "$icon")"
    done
}
