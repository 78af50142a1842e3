#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds against the installed store with nothing but pkg-config: every installed
# header on its own, then the README's example, which must count its runs.
# Arguments: pkg-config folder, include folder, example source, work folder.
set -eu
export PKG_CONFIG_PATH="$1"
includes=$2
example=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
cflags=$(pkg-config --cflags wexo-parameter-store)
libs=$(pkg-config --libs wexo-parameter-store)

(cd "$includes" && find wexo -name '*.h') | while read -r header; do
    # shellcheck disable=SC2086 # the flags are words
    printf '#include <%s>\n' "$header" |
        "$CXX" -std=c++20 $CXXFLAGS $cflags -fsyntax-only -x c++ -
done

# shellcheck disable=SC2086
"$CXX" -std=c++20 $CXXFLAGS $cflags "$example" -o "$work/readme_example" $LDFLAGS $libs
for run in 1 2; do
    printed=$("$work/readme_example")
    expected="Run $run; settings in $work/readme_example.ini"
    if [ "$printed" != "$expected" ]; then
        echo "The README's example printed \"$printed\" instead of \"$expected\"." >&2
        exit 1
    fi
done
