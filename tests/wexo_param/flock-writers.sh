#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Scripts that run their writes under `flock DIR`, as the manual page shows, share the file
# with wexo-param and lose nothing: loops of wexo-param set, of `echo >>` and of `sed -i`,
# all at once; afterwards every line that each of them wrote is there.
# Arguments: wexo-param, work folder.
set -euo pipefail
# shellcheck source=tests/wexo_param/shared-file.sh
source "$(dirname "$0")/shared-file.sh"
program=$1
work=$2
rounds=50

rm -rf "$work"
mkdir -p "$work"
file="$work/shared.ini"
printf 'Header\r\n' >"$file"

sets() {
  local i
  for ((i = 0; i < rounds; i++)); do
    "$program" "$file" set "Set$1N$i" "$i" || return
  done
}
appends() {
  local i
  for ((i = 0; i < rounds; i++)); do
    # shellcheck disable=SC2016 # the inner shell expands them
    flock "$work" sh -c 'echo "$2" >>"$1"' sh "$file" "Echo$1N$i=$i" || return
  done
}
edits() {
  local i
  for ((i = 0; i < rounds; i++)); do
    flock "$work" sed -i "\$a Sed$1N$i=$i" "$file" || return
  done
}
run_at_once "sets 0" "sets 1" "sets 2" "appends 0" "appends 1" "edits 0"

missing=0
for name in Set0 Set1 Set2 Echo0 Echo1 Sed0; do
  for ((i = 0; i < rounds; i++)); do
    grep -qE "^${name}N$i=$i"$'\r?$' "$file" || missing=$((missing + 1))
  done
done
[ "$missing" = 0 ] || fail "$missing of $((6 * rounds)) lines are lost"
[ "$(head -n 1 "$file")" = $'Header\r' ] || fail "the header moved"
rm -rf "$work"
