#!/usr/bin/env bash
# Minimizing leaves the window's state normal: closed while minimized, the
# window stores its normal bounds and state 0, and opens normal again.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
designed="194 115 635 478"

open_main_window
xdotool windowminimize --sync "$window"
close_main_window "$window"
expect_equal "stored bounds after closing minimized" "$designed" "$(stored_bounds)"
expect_equal "stored window state after closing minimized" 0 "$(stored_value WindowState)"

open_main_window
expect_equal "outer rectangle after a close while minimized" "$designed" "$(outer_rect "$window")"
close_main_window "$window"
