#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages from debian/ as Debian builds its own, with dpkg-buildpackage,
# after installing the build dependencies that are missing (nothing else). It builds in a
# copy of the tree inside the output folder, since dpkg-buildpackage writes into the tree
# and beside it; the packages, their -dbgsym packages, the .buildinfo and the .changes land
# in the output folder.
# Usage: build-debian-packages.sh [OUTPUT-FOLDER] (default build/package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(realpath -m "${1:-$root/build/package}")

if ! { command -v dpkg-checkbuilddeps >/dev/null &&
  dpkg-checkbuilddeps "$root/debian/control" 2>/dev/null; }; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  (cd "$root" && $sudo apt-get -o DPkg::Lock::Timeout=600 build-dep -y -qq ./)
fi

version=$(dpkg-parsechangelog --file "$root/debian/changelog" --show-field Version)
tree="$output/wexo-$version"
rm -rf "$output"
mkdir -p "$tree"
tar -C "$root" --exclude-vcs --exclude=./build -cf - . | tar -C "$tree" -xf -
export DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)} ${DEB_BUILD_OPTIONS:-}"
log="$output/build.log"
(cd "$tree" && dpkg-buildpackage -us -uc -b >"$log" 2>&1) || {
  tail -n 40 "$log" >&2
  echo "dpkg-buildpackage failed; the whole log is $log" >&2
  exit 1
}
rm -rf "$tree" "$log"
ls "$output"/*.deb
