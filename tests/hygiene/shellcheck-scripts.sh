#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every shell script of the project passes shellcheck, following what it sources:
# the files ending in .sh and those whose first line starts a shell.
set -euo pipefail
cd "${1:?usage: shellcheck-scripts.sh PROJECT_ROOT}"
scripts=()
while IFS= read -r -d '' file; do
  if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh$'; then
    scripts+=("$file")
  fi
done < <(git ls-files -z -- ':!tests/fuzz/corpus')
[ ${#scripts[@]} -gt 0 ] || { echo "No shell script found" >&2; exit 1; }
# One script a run, four at a time: following the sourced files makes each slow.
printf '%s\0' "${scripts[@]}" |
  xargs -0 -n 1 -P 4 shellcheck --external-sources --source-path=SCRIPTDIR
