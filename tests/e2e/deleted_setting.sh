#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The user deletes a setting in an editor while the window is open: the window reports
# the missing name as the start would, the close writes the setting back, and the next
# start shows no error.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"

open_second_run
sed -i '/^FontSize=/d' "$(parameter_file)"
box=$(wexo_window Wexo) || fail "the deleted setting was not reported"
dismiss_box "$box"
close_main_window "$window"
expect_equal "the deleted setting after the close" 9 "$(stored_value FontSize)"

open_main_window
wait_painted "$window"
box=$(visible_window_of "$wexo_pid" Wexo) && fail "the next start showed a box: $(window_title "$box")"
close_main_window "$window"
