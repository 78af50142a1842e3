#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A set or delete whose name another writer changed after wexo-param read the file: the
# test holds the lock that every merged save of the file takes (an flock of its folder),
# changes the file while wexo-param waits for it, and lets go. wexo-param's change wins,
# the other writer's new line stays, a warning says so, and the exit status is 0.
# Arguments: wexo-param, work folder.
set -euo pipefail
program=$1
work=$2

# shellcheck source=tests/wexo_param/shared-file.sh
source "$(dirname "$0")/shared-file.sh"

# command, name, its line afterwards (empty when deleted), what the warning says it did
cases=(
  "set|A|A=new\r\n|set replaced"
  "delete|A||delete removed"
)
for case in "${cases[@]}"; do
  IFS='|' read -r command name line did <<<"$case"
  rm -rf "$work"
  mkdir -p "$work"
  file="$work/p.ini"
  printf 'A=old\r\nB=1\r\n' >"$file"

  exec 9<"$work"
  flock --exclusive 9
  arguments=("$file" "$command" "$name")
  [ "$command" = set ] && arguments+=(new)
  # Without the locked descriptor, which would keep the lock while wexo-param runs.
  "$program" "${arguments[@]}" 2>"$work.stderr" 9<&- &
  pid=$!
  await_lock_waiter "$pid "
  printf 'A=other\r\nB=1\r\nC=3\r\n' >"$file"
  exec 9<&-

  status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "$command: exit status $status: $(cat "$work.stderr")"
  expected="wexo-param: warning: 'A' in '$file' was changed by another writer meanwhile, and this $did that change"
  [ "$(cat "$work.stderr")" = "$expected" ] ||
    fail "$command: standard error: $(cat "$work.stderr"); expected: $expected"
  cmp -s "$file" <(printf '%b' "${line}B=1\r\nC=3\r\n") ||
    fail "$command: the file holds: $(od -c "$file")"
done
rm -rf "$work" "$work.stderr"
