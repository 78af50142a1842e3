#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a program with the fonts of one font package alone: fontconfig sees only the
# folders of that package's font files. Skipped (77) when the package is not installed.
# The program learns the families of those fonts in WEXO_EXPECTED_FAMILIES.
# Arguments: font package, work folder, program, its arguments.
set -euo pipefail
package=$1
work=$2
shift 2

fonts=$(dpkg-query --listfiles "$package" 2>/dev/null | grep -E '\.(ttf|ttc|otf)$') || {
  echo "skipped: $package is not installed"
  exit 77
}
rm -rf "$work"
mkdir -p "$work"
{
  echo '<?xml version="1.0"?>'
  echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
  echo '<fontconfig>'
  xargs -d '\n' dirname <<<"$fonts" | sort -u | sed 's|.*|  <dir>&</dir>|'
  echo "  <cachedir>$work/cache</cachedir>"
  echo '</fontconfig>'
} >"$work/fonts.conf"
export FONTCONFIG_FILE="$work/fonts.conf"
WEXO_EXPECTED_FAMILIES=$(fc-list --format '%{family}\n' | tr ',' '\n' | sort -u | paste -sd ,)
export WEXO_EXPECTED_FAMILIES
exec "$@"
