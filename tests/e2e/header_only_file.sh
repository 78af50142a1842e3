#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A parameter file that holds only its header line: the show reports the
# first missing setting in a box titled with the program's name, the window
# still opens where it was designed, and the close appends the settings.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
expected_file="$(dirname "$0")/first-run-Wexo.ini"
head -n 1 "$expected_file" >"$(parameter_file)"

wexo_start "$(wexo_dir)/Wexo"
box=$(wexo_window "Wexo") || fail "no error box titled \"Wexo\" appeared"
close_window "$box"
window=$(wexo_window "$main_title") || fail "the main window did not appear after the error box"
expect_equal "outer rectangle after the failed restore" "194 115 635 478" "$(outer_rect "$window")"
close_main_window "$window"
expect_same_file "the parameter file after the close" "$expected_file" "$(parameter_file)"
