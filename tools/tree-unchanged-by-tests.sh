#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tests leave the working tree as they found it: what they write goes under
# build/. `record FILE` keeps what git sees before the tests, `check FILE` fails
# when it sees anything else after them. Outside a git checkout it checks nothing.
set -euo pipefail
usage="usage: $0 record|check FILE"
mode=${1:?$usage}
before=${2:?$usage}
cd "$(dirname "$0")/.."
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || exit 0
state() { git status --porcelain --untracked-files=all; }
case $mode in
  record) state >"$before" ;;
  check)
    if ! changes=$(diff "$before" <(state)); then
      echo "The tests changed the working tree (< before, > after):" >&2
      echo "$changes" >&2
      exit 1
    fi
    ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
