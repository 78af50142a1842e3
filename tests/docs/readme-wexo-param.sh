#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's wexo-param lines run as shown on the window's first-run file: each prints
# what its comment says (nothing where it says "quiet"), and set then delete leave the
# file's bytes as they were.
set -euo pipefail
root=${1:?usage: readme-wexo-param.sh PROJECT_ROOT WEXO_PARAM}
wexo_param=${2:?usage: readme-wexo-param.sh PROJECT_ROOT WEXO_PARAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$(realpath "$wexo_param")" "$work/bin/wexo-param"
cp "$root/tests/e2e/first-run-Wexo.ini" "$work/Wexo.ini"

lines=$(awk '/^## From scripts/ {inside=1} inside && /^wexo-param / {print} inside && /^## / && !/From scripts/ {exit}' \
  "$root/README.md")
[ -n "$lines" ] || { echo "The README shows no wexo-param line" >&2; exit 1; }
failed=0
while IFS= read -r line; do
  command=${line%%#*}
  expected=""
  if [[ $line == *'#'* ]]; then
    expected=$(sed 's/^ *//; s/ *$//' <<<"${line#*#}")
    [[ $expected == quiet* ]] && expected=""
  fi
  if ! printed=$(cd "$work" && PATH="$work/bin:$PATH" bash -c "$command" 2>&1); then
    echo "The README's line failed: $line ($printed)" >&2
    failed=1
  elif [ "$printed" != "$expected" ]; then
    echo "The README's line printed \"$printed\" instead of \"$expected\": $line" >&2
    failed=1
  fi
done <<<"$lines"
cmp "$root/tests/e2e/first-run-Wexo.ini" "$work/Wexo.ini" ||
  { echo "The README's lines left the file changed" >&2; failed=1; }
exit $failed
