#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A maximized window returns to its normal bounds when restored; closing
# while maximized keeps those bounds and stores the state; the next run
# opens maximized and restores to the kept bounds.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
designed="194 115 635 478"

is_maximized() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE)
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
is_normal() { ! is_maximized "$1"; }

# As the title bar's maximize button does.
maximize() {
  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  wait_until 10 is_maximized "$window" || fail "the window manager did not maximize the window"
  settled_rect "$window" >/dev/null
}

restore_and_expect_designed_bounds() {
  wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
  wait_until 10 is_normal "$window" || fail "the window manager did not restore the window"
  expect_equal "outer rectangle after restoring the maximized window $1" "$designed" \
    "$(settled_rect "$window")"
}

open_main_window
maximize
restore_and_expect_designed_bounds "in the same run"
maximize
close_main_window "$window"
expect_equal "stored bounds after closing maximized" "$designed" "$(stored_bounds)"
expect_equal "stored window state after closing maximized" 2 "$(stored_value WindowState)"

open_main_window
is_maximized "$window" ||
  fail "a stored state of 2 did not open the window maximized: $(xprop -id "$window" _NET_WM_STATE)"
restore_and_expect_designed_bounds "that opened maximized"
close_main_window "$window"
expect_equal "stored window state after closing restored" 0 "$(stored_value WindowState)"
