#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark program of a build folder and prints the comparison table:
# tools/run-benchmarks.sh build/release
# The window's first paint is measured in a private virtual desktop (Xvfb + openbox).
# Each program's JSON output and console log are kept in BUILD_DIR/benchmark-results/.
# Extra arguments go to every benchmark program (e.g. --benchmark_filter=Load).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-benchmarks.sh BUILD_DIR [BENCHMARK FLAGS]}" && pwd)
shift
results="$build/benchmark-results"
mkdir -p "$results"
rm -f "$results"/*.json "$results"/*.log
# The benchmark files go to disk, not to a memory file system, so a durable save is one.
scratch="$build/benchmark-files"
mkdir -p "$scratch"
export TMPDIR="$scratch"

# shellcheck source=tools/virtual-desktop.sh
source "$here/virtual-desktop.sh"

# How the next program is started.
launch=()
failed=()
# A program that fails shows the end of its log; the table shows what the others measured.
run() {
  local program=$1 name
  name=$(basename "$1")
  shift
  echo "running $name (log in $results/$name.log)" >&2
  if ! "${launch[@]}" "$program" --benchmark_out="$results/$name.json" \
    --benchmark_out_format=json "$@" >"$results/$name.log" 2>&1; then
    failed+=("$name")
    tail -n 20 "$results/$name.log" >&2
  fi
}

shopt -s nullglob
for program in "$build"/benchmarks/*_benchmarks; do
  [ "$(basename "$program")" = first_paint_benchmarks ] || run "$program" "$@"
done
if [ -x "$build/benchmarks/first_paint_benchmarks" ]; then
  desktop_start
  wexo_install "$build/bin/Wexo"
  launch=(in_desktop)
  run "$build/benchmarks/first_paint_benchmarks" \
    --wexo="$(wexo_dir)/Wexo" --minimal="$build/benchmarks/minimal_window" "$@"
fi
results_found=("$results"/*.json)
[ ${#results_found[@]} -gt 0 ] || { echo "no benchmark programs in $build/benchmarks" >&2; exit 1; }
echo
python3 "$here/benchmark-table.py" "${results_found[@]}"
[ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}" >&2; exit 1; }
