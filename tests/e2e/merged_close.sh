#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A line that the user writes into the parameter file while the window is open survives
# the window's close, and the close still stores where the window was moved.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"

open_second_run
before=$(outer_rect "$window")
printf 'Extra=1\r\n' >>"$(parameter_file)"
xdotool windowmove "$window" 300 200
moved_away() { [ "$(outer_rect "$window")" != "$before" ]; }
wait_until 10 moved_away ||
  fail "the window did not move"
moved=$(settled_rect "$window")
close_main_window "$window"
expect_equal "the user's line after the close" 1 "$(stored_value Extra)"
expect_equal "the user's line, last and whole" "Extra=1" "$(tail -n 1 "$(parameter_file)" | tr -d '\r')"
expect_equal "stored bounds" "$moved" "$(stored_bounds)"
