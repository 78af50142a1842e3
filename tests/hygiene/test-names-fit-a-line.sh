#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every test's name is short enough that each line of a ctest run stays under 120
# characters: a run pads every name to the longest one and adds 44 characters of
# counter, result and time around it.
# Arguments: ctest, build folder.
set -euo pipefail
ctest=$1
build=$2
longest=75
too_long=$(cd "$build" && "$ctest" -N | sed -nE 's/^ *Test +#[0-9]+: //p' |
  awk -v longest=$longest 'length($0) > longest { print length($0) ": " $0 }')
if [ -n "$too_long" ]; then
  echo "Test names longer than $longest characters:" >&2
  echo "$too_long" >&2
  exit 1
fi
