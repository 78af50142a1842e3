#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# wexo-param as the user nobody in a folder of nobody's that nobody may write into but not
# read (mode 0300): each command does what it does anywhere; set waits for a lock that a
# script holds on the file itself, which is what it locks there; and loops of sets as
# nobody and as root, who can read the folder, at once lose nothing. Needs root, to be
# nobody.
# Argument: wexo-param.
set -euo pipefail

# shellcheck source=tests/wexo_param/shared-file.sh
source "$(dirname "$0")/shared-file.sh"
if [ "$(id -u)" != 0 ]; then
  echo "skipped: being nobody needs root"
  exit 0
fi

# A checkout in a folder that only its owner may enter (a home folder) hides the build
# from nobody: nobody runs a copy of the program, in a folder of its own in /tmp.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
program="$work/wexo-param"
cp "$1" "$program"
folder="$work/write-only"
file="$folder/p.ini"
as_nobody() {
  runuser -u nobody -- "$program" "$@"
}

# file before ('-' for none) | arguments | exit status | standard output | file after
cases=(
  "-|set A 2 B 3|0||A=2\r\nB=3\r\n"
  "A=1\r\n|set B 2|0||A=1\r\nB=2\r\n"
  "A=1\r\nB=2\r\n|delete A B|0||"
  "A=1\r\n|get a|0|1|A=1\r\n"
  "A=1\r\n|list|0|A=1|A=1\r\n"
)
for case in "${cases[@]}"; do
  IFS='|' read -r before arguments status output after <<<"$case"
  rm -rf "$folder"
  mkdir "$folder"
  [ "$before" = - ] || printf '%b' "$before" >"$file"
  chown -R nobody:nogroup "$folder"
  chmod 0300 "$folder"
  found=0
  # shellcheck disable=SC2086 # the arguments are words
  printed=$(as_nobody "$file" $arguments) || found=$?
  [ "$found" = "$status" ] || fail "$arguments: exit status $found, not $status"
  [ "$printed" = "$output" ] || fail "$arguments: printed '$printed', not '$output'"
  cmp -s "$file" <(printf '%b' "$after") || fail "$arguments: the file holds $(od -c "$file")"
  [ "$(ls -A "$folder")" = p.ini ] || fail "$arguments: the folder holds $(ls -A "$folder")"
done

printf 'A=1\r\n' >"$file"
exec 9<"$file"
flock --exclusive 9
as_nobody "$file" set B 2 9<&- &
pid=$!
# Its waiter is runuser's child, so the file's inode tells it.
await_lock_waiter "[0-9]+ [0-9a-f:]+:$(stat -c %i "$file") "
printf 'A=1\r\nC=3\r\n' >"$file"
exec 9<&-
wait "$pid" || fail "set failed after the lock was let go"
cmp -s "$file" <(printf 'A=1\r\nC=3\r\nB=2\r\n') || fail "the file holds $(od -c "$file")"

rounds=30
printf 'H\r\n' >"$file"
chown nobody:nogroup "$file"
loop() {
  local i
  for ((i = 0; i < rounds; i++)); do
    if [ "$2" = nobody ]; then
      as_nobody "$file" set "$2$1N$i" "$i" || return
    else
      "$program" "$file" set "$2$1N$i" "$i" || return
    fi
  done
}
run_at_once "loop 0 nobody" "loop 1 nobody" "loop 2 nobody" "loop 0 root" "loop 1 root" \
  "loop 2 root"
missing=0
for user in nobody root; do
  for ((l = 0; l < 3; l++)); do
    for ((i = 0; i < rounds; i++)); do
      grep -qxF "${user}${l}N$i=$i"$'\r' "$file" || missing=$((missing + 1))
    done
  done
done
[ "$missing" = 0 ] || fail "$missing of $((6 * rounds)) names are lost"
