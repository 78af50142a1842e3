#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the store alone as a shared library, in a build folder of its own, and
# installs it into a fresh prefix.
# Arguments: cmake, project root, build folder, prefix, then options for the build.
set -euo pipefail
cmake=$1
source=$2
build=$3
prefix=$4
shift 4
"$cmake" -S "$source" -B "$build" -DBUILD_SHARED_LIBS=ON -DWEXO_BUILD_TESTS=OFF \
  -DWEXO_BUILD_BENCHMARKS=OFF -DWEXO_BUILD_WINDOW=OFF "$@" >/dev/null
"$cmake" --build "$build" -j 4
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
