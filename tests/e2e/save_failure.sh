#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A close whose save fails reports it in a box titled with the program's
# name and leaves the window open; the next close saves. A folder where the
# parameter file belongs makes the save fail even for root.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
mkdir "$(parameter_file)"

open_main_window
close_window "$window"
box=$(wexo_window "Wexo") || fail "a failed save showed no box titled \"Wexo\""
close_window "$box"
box_closed() { ! visible_window_of "$wexo_pid" Wexo >/dev/null; }
wait_until 10 box_closed || fail "the box did not close"
process_running "$wexo_pid" || fail "Wexo ended although its settings were not saved"
visible_window_of "$wexo_pid" "$main_title" >/dev/null || fail "the main window closed although the save failed"

rmdir "$(parameter_file)"
close_main_window "$window"
expect_same_file "the parameter file saved by the second close" "$(dirname "$0")/first-run-Wexo.ini" "$(parameter_file)"
