#!/bin/sh
# SPDX-License-Identifier: MIT
# The installed desktop entry validates and starts the installed program with its
# icon, also from a prefix whose path needs quoting and escaping in Exec.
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
    entry="$1/$datadir/applications/wexo.desktop"
    complaints=$(desktop-file-validate "$entry" 2>&1) || fail "$complaints"
    [ -z "$complaints" ] || fail "$complaints"
    sed -n "s/^$2=//p" "$entry"
}

[ "$(entry_value "$prefix" Exec)" = "\"$prefix/$bindir/Wexo\"" ] || fail "Exec does not name $prefix/$bindir/Wexo"
[ -x "$prefix/$bindir/Wexo" ] || fail "No program at $prefix/$bindir/Wexo"
icon=$(entry_value "$prefix" Icon)
[ "$icon" = "$prefix/$datadir/icons/hicolor/32x32/apps/wexo.xpm" ] || fail "Icon names $icon"
[ -f "$icon" ] || fail "No icon at $icon"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
odd="$work/a \"b\" \`c\` \$d 100%"
"$cmake" --install "$build" --prefix "$odd" --component application >/dev/null
expected="\"$work/a \\\\\"b\\\\\" \\\\\`c\\\\\` \\\\\$d 100%%/$bindir/Wexo\""
[ "$(entry_value "$odd" Exec)" = "$expected" ] || fail "Exec under $odd is $(entry_value "$odd" Exec), not $expected"
