#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a first run, a script writes a line into the parameter file while the window is
# open: the close keeps it, with the header line first and the window's ten settings.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"

open_main_window
"$wexo_param" "$(parameter_file)" set ScriptNote x
close_main_window "$window"
expected_file="$(dirname "$0")/first-run-Wexo.ini"
expect_same_file "the file after the close" \
  <(head -n 1 "$expected_file"; printf 'ScriptNote=x\r\n'; tail -n +2 "$expected_file") \
  "$(parameter_file)"
