#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A bounded fuzzing run: builds the libFuzzer targets with clang in build/fuzz
# (the fuzz preset) and runs each for a fixed time, starting from its committed corpus.
# A crash leaves its input in build/fuzz/artifacts/ and fails the run; after
# the fix, that input belongs in tests/fuzz/corpus/<target>/.
# Usage: tools/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz
targets=(parameter_file integer_text shortcut_file merge)

cmake --preset fuzz >/dev/null
cmake --build "$build" -j "${JOBS:-8}" --target "${targets[@]/#/fuzz_}"

# The references fold ASCII letters plainly, as every UTF-8 locale but a Turkish one does.
export LC_ALL=C.UTF-8
# Saving syncs to disk; a memory file system keeps that from dominating. libFuzzer
# ends without the targets' clean-up, so their folders go with this one.
scratch_root=$(mktemp -d "$([ -d /dev/shm ] && echo /dev/shm || echo /tmp)/wexo-fuzz-run-XXXXXX")
trap 'rm -rf "$scratch_root"' EXIT
export TMPDIR=$scratch_root
mkdir -p "$build/artifacts"
failed=0
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus, so the committed one stays small.
  scratch="$build/corpus/$target"
  mkdir -p "$scratch"
  echo "== fuzz_$target: ${seconds}s"
  if ! "$build/fuzzers/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "$scratch" "tests/fuzz/corpus/$target" 2>"$build/$target.log"; then
    failed=1
    tail -n 40 "$build/$target.log"
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/$target.log" || true
done
exit $failed
