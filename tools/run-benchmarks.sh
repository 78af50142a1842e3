#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark program of a build folder and prints the comparison table:
# tools/run-benchmarks.sh build/release
# The window's first paint is measured in a private virtual desktop (Xvfb + openbox).
# The JSON output of each program is kept in BUILD_DIR/benchmark-results/.
# Extra arguments go to every benchmark program (e.g. --benchmark_filter=Load).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run-benchmarks.sh BUILD_DIR [BENCHMARK FLAGS]}" && pwd)
shift
results="$build/benchmark-results"
mkdir -p "$results"
rm -f "$results"/*.json
# The benchmark files go to disk, not to a memory file system, so a durable save is one.
scratch="$build/benchmark-files"
mkdir -p "$scratch"
export TMPDIR="$scratch"

# shellcheck source=tools/virtual-desktop.sh
source "$here/virtual-desktop.sh"

# How the next program is started.
launch=()
run() {
  local program=$1
  shift
  echo "== $(basename "$program")" >&2
  "${launch[@]}" "$program" --benchmark_out="$results/$(basename "$program").json" \
    --benchmark_out_format=json "$@" >&2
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
