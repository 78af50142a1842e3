#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a screen reader reads through AT-SPI, on a session bus of the test's own: the
# window is a frame, its path panels are named by the labels above them, and in the font
# dialog (opened with Tab and Space) the fields are named by their labels and nothing
# that takes the focus is unnamed.
set -euo pipefail
# shellcheck source=tests/e2e/accessibility.sh
source "$(dirname "$0")/accessibility.sh"

e2e_begin "${1:-}"

open_main_window
"${reader[@]}" main-window "$wexo_pid" "$(wexo_dir)/Wexo" "$(parameter_file)" ||
  fail "AT-SPI does not read the main window as a screen reader needs it"
wait_main_window_active
xdotool key --delay 50 Tab space
wexo_window "フォント" >/dev/null || fail "Tab, Space did not open the font dialog"
"${reader[@]}" font-dialog "$wexo_pid" ||
  fail "AT-SPI does not read the font dialog as a screen reader needs it"
xdotool key Escape
# shellcheck disable=SC2317 # run by wait_until
dialog_closed() { ! visible_window_of "$wexo_pid" "フォント" >/dev/null; }
wait_until 10 dialog_closed || fail "Escape did not close the font dialog"
close_main_window "$window"
