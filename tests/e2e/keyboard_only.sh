#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A user without a mouse: the focus starts in the edit box, two Tabs reach
# "ショートカットの作成" and Enter clicks it, one more Tab and Space click
# "ショートカットの削除", and Alt+F4 closes the window.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
shortcut=$(desktop_shortcut)

open_main_window
wait_main_window_active
xdotool key --delay 50 Tab Tab Return
wait_until 10 test -f "$shortcut" || fail "Tab, Tab, Enter did not click \"ショートカットの作成\""
xdotool key --delay 50 Tab space
wait_until 10 shortcut_gone || fail "Tab, Space did not click \"ショートカットの削除\""
xdotool key alt+F4
code=0
wexo_wait_exit || code=$?
expect_equal "exit code after Alt+F4" 0 "$code"
expect_equal "stored window state" 0 "$(stored_value WindowState)"
