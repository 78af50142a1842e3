#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds of the packages hold the same .deb files, byte for byte; where they differ,
# says which files inside do.
# Arguments: the two folders of packages.
set -euo pipefail
first=$1
second=$2
status=0
shopt -s nullglob
packages=("$first"/*.deb)
[ ${#packages[@]} -gt 0 ] || { echo "No package in $first" >&2; exit 1; }
[ "$(cd "$first" && ls ./*.deb)" = "$(cd "$second" && ls ./*.deb)" ] || {
  echo "The two builds made other packages: $(ls "$first") and $(ls "$second")" >&2
  exit 1
}
for package in "${packages[@]}"; do
  name=$(basename "$package")
  cmp -s "$package" "$second/$name" && continue
  status=1
  echo "$name differs between the two builds; its files that differ:" >&2
  diff <(dpkg-deb --ctrl-tarfile "$package" | tar -xOf - ./md5sums) \
    <(dpkg-deb --ctrl-tarfile "$second/$name" | tar -xOf - ./md5sums) >&2 ||
    true
  diff <(dpkg-deb --contents "$package") <(dpkg-deb --contents "$second/$name") >&2 || true
done
exit $status
