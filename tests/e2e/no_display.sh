#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started where no display can be opened, Wexo reports the start-up error in
# its two lines on standard error, ends with exit code 1 and writes nothing.
set -euo pipefail
[ -x "${1:-}" ] || { echo "usage: $0 PATH-TO-WEXO" >&2; exit 2; }
folder=$(mktemp -d "${TMPDIR:-/tmp}/wexo-no-display.XXXXXX")
trap 'rm -rf "$folder"' EXIT
cp "$1" "$folder/Wexo"

code=0
env -u WAYLAND_DISPLAY DISPLAY="$folder/no-such-display" QT_QPA_PLATFORM=xcb HOME="$folder" \
  "$folder/Wexo" >"$folder/out" 2>"$folder/err" || code=$?

fail() {
  echo "FAILED: $*" >&2
  echo "Standard error was:" >&2
  cat "$folder/err" >&2
  exit 1
}
! grep -q 'Sanitizer' "$folder/err" || fail "the sanitizers reported a fault"
[ "$code" -eq 1 ] || fail "exit code $code, expected 1"
report=$(grep -A 1 'がモジュール Wexo の ' "$folder/err") || fail "no start-up error report"
[[ $(head -n 1 <<<"$report") =~ ^[A-Za-z_][A-Za-z0-9_]*がモジュール\ Wexo\ の\ [0-9A-Fa-fx]+\ で発生しました。$ ]] ||
  fail "the report's first line is not the one of a start-up error"
[[ $(sed -n 2p <<<"$report") == ?*. ]] || fail "the report's second line is no message ending in \".\""
[ ! -e "$folder/Wexo.ini" ] || fail "a parameter file was written"
