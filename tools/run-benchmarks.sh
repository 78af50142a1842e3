#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark program of a build folder: tools/run-benchmarks.sh build/release
set -euo pipefail
build=${1:?usage: run-benchmarks.sh BUILD_DIR}
shopt -s nullglob
programs=("$build"/benchmarks/*_benchmarks)
[ ${#programs[@]} -gt 0 ] || { echo "no benchmark programs in $build/benchmarks"; exit 1; }
for program in "${programs[@]}"; do
  echo "== $(basename "$program")"
  "$program"
done
