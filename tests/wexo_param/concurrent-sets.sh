#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Scripts that set their own names in one file at the same time lose nothing: 8 loops of
# 100 `wexo-param FILE set` each, all at once; afterwards every name holds its value and
# the lines that were there before keep their bytes and their order, ahead of the new ones.
# Arguments: wexo-param, work folder.
set -euo pipefail
# shellcheck source=tests/wexo_param/shared-file.sh
source "$(dirname "$0")/shared-file.sh"
export LC_ALL=C # lengths in bytes
program=$1
work=$2
loops=8
sets=100

rm -rf "$work"
mkdir -p "$work"
file="$work/shared.ini"
before=$'Shared file \xe8\xa1\x8c\r\n; a note without a name\r\nLeft=194\r\n[Window]\r\nEmpty=\x1a\r\n'
printf '%s' "$before" >"$file"

# shellcheck disable=SC2317 # run through run_at_once
loop() {
  local i
  for ((i = 0; i < sets; i++)); do
    "$program" "$file" set "Loop$1Name$i" "value $1 $i" || return
  done
}
writers=()
for ((l = 0; l < loops; l++)); do
  writers+=("loop $l")
done
run_at_once "${writers[@]}"

status=0
lines=$(($(printf '%s' "$before" | wc -l) + loops * sets))
[ "$(wc -l <"$file")" = "$lines" ] || { echo "$(wc -l <"$file") lines, not $lines" >&2; status=1; }
cmp -s -n ${#before} <(printf '%s' "$before") "$file" ||
  { echo "the lines that were there changed: $(head -n 5 "$file" | od -c)" >&2; status=1; }
missing=0
for ((l = 0; l < loops; l++)); do
  for ((i = 0; i < sets; i++)); do
    grep -qxF "Loop${l}Name$i=value $l $i"$'\r' "$file" || missing=$((missing + 1))
  done
done
[ "$missing" = 0 ] || { echo "$missing of $((loops * sets)) names are lost" >&2; status=1; }
exit $status
