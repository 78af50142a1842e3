#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A developer's program against the library's two Debian packages alone, unpacked into
# a folder: built with CMake's find_package and with pkg-config, in the compiler's
# default language standard, each public header on its own too, and run.
# Arguments: folder of the packages, version, C++ compiler, cmake, the CMake consumer's
# source folder, the README's example, work folder.
set -euo pipefail
packages=$1
version=$2
compiler=$3
cmake=$4
consumer=$5
example=$6
work=$7

fail() {
  echo "$*" >&2
  exit 1
}

rm -rf "$work"
root="$work/root"
mkdir -p "$root"
architecture=$(dpkg --print-architecture)
for name in libwexo-parameter-store1 libwexo-parameter-store-dev; do
  dpkg-deb --extract "$packages/${name}_${version}_$architecture.deb" "$root"
done
libdir="$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
export LD_LIBRARY_PATH=$libdir
warnings=(-Wall -Wextra -Werror)

log=$("$cmake" -S "$consumer" -B "$work/cmake" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_CXX_FLAGS="${warnings[*]}" 2>&1 &&
  "$cmake" --build "$work/cmake" 2>&1) || fail "find_package consumer: $log"
"$work/cmake/consumer" || fail "the find_package consumer failed"

# The .pc file names /usr; the unpacked folder stands in for the system's root.
export PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_PATH=$libdir/pkgconfig PKG_CONFIG_LIBDIR=
read -ra cflags <<<"$(pkg-config --cflags wexo-parameter-store)"
read -ra libs <<<"$(pkg-config --libs wexo-parameter-store)"
for header in "$root"/usr/include/wexo/*.h; do
  printf '#include <wexo/%s>\n' "$(basename "$header")" |
    "$compiler" "${warnings[@]}" "${cflags[@]}" -fsyntax-only -x c++ - ||
    fail "<wexo/$(basename "$header")> does not compile in the compiler's default standard"
done
"$compiler" "${warnings[@]}" "${cflags[@]}" "$example" -o "$work/readme_example" "${libs[@]}" ||
  fail "the README's example does not build with pkg-config"
for run in 1 2; do
  printed=$("$work/readme_example")
  [ "$printed" = "Run $run; settings in $work/readme_example.ini" ] ||
    fail "the README's example printed \"$printed\""
done
ldd "$work/readme_example" | grep "libwexo-parameter-store.so.1 => $libdir/" >/dev/null ||
  fail "the example does not run on the packaged library: $(ldd "$work/readme_example")"
