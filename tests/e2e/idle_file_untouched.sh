#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# While its parameter file does not change, the open window never looks at it: over a
# few seconds of strace, no system call names the file or its folder, so no timer polls
# it (the edit box's blinking cursor wakes the window, and touches no file). A change
# of the file is then looked at at once.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
command -v strace >/dev/null || fail "strace is not installed (tools/install-deps.sh installs it)"
e2e_begin "${1:-}"

open_second_run
wait_painted "$window"
trace="$desktop_root/strace.log"
strace -f -qq -e trace=%file,%desc -o "$trace" -p "$wexo_pid" &
tracer=$!
# strace writes its first line once it is attached: the cursor's wake-ups.
wait_until 10 test -s "$trace" || fail "strace did not attach to Wexo"
sleep 3
looks=$(grep -cF "$(wexo_dir)" "$trace" || true)
[ "$looks" = 0 ] || fail "the idle window looked at its folder:
$(grep -F "$(wexo_dir)" "$trace")"

"$wexo_param" "$(parameter_file)" set FontSize 20
# shellcheck disable=SC2317 # run by wait_until
read_the_file() { grep -F "$(parameter_file)" "$trace" | grep -q open; }
wait_until 10 read_the_file || fail "the window did not read its changed file"
# Detached before the close: the leak check at exit attaches to the process itself.
kill "$tracer"
wait "$tracer" || true
close_main_window "$window"
