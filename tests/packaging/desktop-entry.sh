#!/bin/sh
# SPDX-License-Identifier: MIT
# The installed desktop entry validates and starts the installed program with the
# theme's icon, installed at every size, also from a prefix whose path needs quoting
# and escaping in Exec.
# Arguments: cmake, build folder, installed prefix, bin folder, data folder.
set -eu
cmake=$1
build=$2
prefix=$3
bindir=$4
datadir=$5

fail() {
    echo "$*" >&2
    exit 1
}

# Prints the value of a key of the entry installed under a prefix, after validating it.
entry_value() {
    entry="$1/$datadir/applications/example.wexo.wexo.desktop"
    complaints=$(desktop-file-validate "$entry" 2>&1) || fail "$complaints"
    [ -z "$complaints" ] || fail "$complaints"
    sed -n "s/^$2=//p" "$entry"
}

[ "$(entry_value "$prefix" Exec)" = "\"$prefix/$bindir/Wexo\"" ] || fail "Exec does not name $prefix/$bindir/Wexo"
[ -x "$prefix/$bindir/Wexo" ] || fail "No program at $prefix/$bindir/Wexo"
[ "$(entry_value "$prefix" Icon)" = wexo ] || fail "Icon names $(entry_value "$prefix" Icon), not the theme's wexo"
[ "$(entry_value "$prefix" 'Name\[ja\]')" != "" ] || fail "No Japanese name"
[ "$(entry_value "$prefix" 'Comment\[ja\]')" != "" ] || fail "No Japanese comment"
theme="$prefix/$datadir/icons/hicolor"
for size in 16 24 32 48 64 128 256; do
  picture="$theme/${size}x$size/apps/wexo.png"
  [ "$(identify -format '%m %wx%h' "$picture" 2>&1)" = "PNG ${size}x$size" ] ||
    fail "$picture is no ${size}x$size PNG: $(identify "$picture" 2>&1)"
done
rsvg-convert "$theme/scalable/apps/wexo.svg" >/dev/null || fail "No SVG icon in $theme/scalable/apps"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
odd="$work/a \"b\" \`c\` \$d 100%"
"$cmake" --install "$build" --prefix "$odd" --component application >/dev/null
expected="\"$work/a \\\\\"b\\\\\" \\\\\`c\\\\\` \\\\\$d 100%%/$bindir/Wexo\""
[ "$(entry_value "$odd" Exec)" = "$expected" ] || fail "Exec under $odd is $(entry_value "$odd" Exec), not $expected"
