#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source, script and build file says under which licence it stands, near its top.
set -euo pipefail
cd "${1:?usage: licence-lines.sh PROJECT_ROOT}"
missing=0
while IFS= read -r -d '' file; do
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "No SPDX-License-Identifier line at the top of $file" >&2
    missing=1
  fi
done < <(git ls-files -z -- '*.cpp' '*.h' '*.sh' '*.py' '*.cmake' '*.in' '*.ui' '*.supp' \
  '*CMakeLists.txt' Makefile .ci/run .clang-format .clang-tidy ':!tests/fuzz/corpus')
[ -f LICENSE ] || { echo "No LICENSE file" >&2; missing=1; }
exit $missing
