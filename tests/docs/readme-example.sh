#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README quotes examples/readme_example.cpp, which the package tests build and
# run; this keeps the quotation and the file the same.
set -euo pipefail
root=${1:?usage: readme-example.sh PROJECT_ROOT}
quoted=$(awk '/^```cpp$/ {inside=1; next} /^```$/ {if (inside) exit} inside' "$root/README.md")
diff <(printf '%s\n' "$quoted") "$root/examples/readme_example.cpp"
