#!/usr/bin/env bash
# Closing while maximized keeps the normal bounds and stores the state; the
# next run opens maximized and restores to the kept bounds.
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

open_main_window
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_until 10 is_maximized "$window" || fail "the window manager did not maximize the window"
settled_rect "$window" >/dev/null
close_main_window "$window"
expect_equal "stored bounds after closing maximized" "$designed" "$(stored_bounds)"
expect_equal "stored window state after closing maximized" 2 "$(stored_value WindowState)"

open_main_window
is_maximized "$window" || fail "a stored state of 2 did not open the window maximized: $(xprop -id "$window" _NET_WM_STATE)"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
is_normal() { ! is_maximized "$1"; }
wait_until 10 is_normal "$window" || fail "the window manager did not restore the window"
expect_equal "outer rectangle after restoring the maximized window" "$designed" "$(settled_rect "$window")"
close_main_window "$window"
expect_equal "stored window state after closing restored" 0 "$(stored_value WindowState)"
