#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The user types into the edit box and a script sets the same setting in the parameter
# file while the window is open: a box titled with the program's name says so at once,
# and the close keeps what the user typed.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"

open_second_run
wait_main_window_active
# The edit box has the focus and its whole text selected: typing replaces it.
xdotool type --delay 20 typed
"$wexo_param" "$(parameter_file)" set 適当な文字 scripted
box=$(wexo_window Wexo) || fail "no box told that both changed the text"
dismiss_box "$box"
close_main_window "$window"
expect_equal "the text after the close" typed "$(stored_value 適当な文字)"
