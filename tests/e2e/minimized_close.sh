#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Minimizing leaves the window's state normal: closed while minimized, the
# window stores its normal bounds and state 0, and opens normal again. A
# stored state of 1 opens the window minimized, and a close while it is still
# minimized stores its normal bounds and the state 1 again.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
designed="194 115 635 478"

is_iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }

# The main window while the window manager shows it only as an icon.
iconic_main_window() {
  local id
  for id in $(xdotool search --pid "$wexo_pid" --name "^$main_title\$"); do
    is_iconic "$id" && echo "$id" && return 0
  done
  return 1
}

open_main_window
xdotool windowminimize --sync "$window"
close_main_window "$window"
expect_equal "stored bounds after closing minimized" "$designed" "$(stored_bounds)"
expect_equal "stored window state after closing minimized" 0 "$(stored_value WindowState)"

open_main_window
expect_equal "outer rectangle after a close while minimized" "$designed" "$(outer_rect "$window")"
close_main_window "$window"

sed -i 's/^WindowState=0\r$/WindowState=1\r/' "$(parameter_file)"
wexo_start "$(wexo_dir)/Wexo"
wait_until 30 iconic_main_window >/dev/null || fail "a stored state of 1 did not open the window minimized"
close_main_window "$(iconic_main_window)"
expect_equal "stored bounds after a minimized start" "$designed" "$(stored_bounds)"
expect_equal "stored window state after a minimized start" 1 "$(stored_value WindowState)"
