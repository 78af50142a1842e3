#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages as Debian builds its own: the preset "package" with the
# compiler and linker flags of dpkg-buildflags, every hardening feature on, then CPack.
# The .deb files land in the build folder.
# Usage: build-debian-packages.sh [BUILD-FOLDER [CMAKE-OPTION...]] (default build/package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/package}
shift || true
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake takes CXXFLAGS and LDFLAGS from the environment when it first configures a
# folder; the preprocessor's flags (_FORTIFY_SOURCE) go with the compiler's.
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" --preset package -B "$build" "$@" >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
