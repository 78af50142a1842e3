#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A first run opens at the designed place and writes the designed parameter
# file; a window moved and resized by the user opens there the next time.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
designed="194 115 635 478"

open_main_window
expect_equal "outer rectangle at the first run" "$designed" "$(outer_rect "$window")"
[ ! -e "$(parameter_file)" ] || fail "the parameter file exists before the first close"
close_main_window "$window"
expect_same_file "the parameter file of the first run" "$(dirname "$0")/first-run-Wexo.ini" "$(parameter_file)"

open_main_window
expect_equal "outer rectangle restored from the first run" "$designed" "$(outer_rect "$window")"
xdotool windowmove "$window" 300 200
xdotool windowsize "$window" 700 520
moved_away() { [ "$(outer_rect "$window")" != "$designed" ]; }
wait_until 10 moved_away ||
  fail "the window did not move or resize"
moved=$(settled_rect "$window")
read -r left top width height <<<"$moved"
read -r designed_left designed_top designed_width designed_height <<<"$designed"
if [ "$left" = "$designed_left" ] || [ "$top" = "$designed_top" ] ||
  [ "$width" = "$designed_width" ] || [ "$height" = "$designed_height" ]; then
  fail "moving and resizing left a bound unchanged: $moved"
fi
close_main_window "$window"
expect_equal "stored bounds" "$moved" "$(stored_bounds)"
expect_equal "stored window state" 0 "$(stored_value WindowState)"

open_main_window
expect_equal "outer rectangle restored after moving and resizing" "$moved" "$(outer_rect "$window")"
close_main_window "$window"
