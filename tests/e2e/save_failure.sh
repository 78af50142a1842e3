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
dismiss_failed_save_box "$box"

rmdir "$(parameter_file)"
close_main_window "$window"
expect_same_file "the parameter file saved by the second close" "$(dirname "$0")/first-run-Wexo.ini" "$(parameter_file)"
