#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The two shortcut buttons create and remove the desktop shortcut to the
# running program, and the shortcut is one that others can read, also when
# the program's folder has a name beyond ASCII.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}" "テスト用 app"
shortcut=$(desktop_shortcut)

# Centres of the buttons in the window's client area.
create_button=(68 420)
delete_button=(204 420)

# lnk_field FIELD: a field of lnkinfo's report on the shortcut.
lnk_field() { lnkinfo "$shortcut" | sed -n "s/^[[:space:]]*$1[[:space:]]*: //p"; }

open_main_window
click_at "$window" "${create_button[@]}"
wait_until 10 test -f "$shortcut" ||
  fail "clicking \"ショートカットの作成\" made no shortcut; the desktop holds: $(ls -A "$desktop_home/Desktop")"
report=$(lnkinfo "$shortcut" 2>&1) || fail "lnkinfo cannot read the shortcut: $report"
expect_equal "shortcut target (lnkinfo: $report)" "$(wexo_dir)/Wexo" "$(lnk_field 'Local path')"
expect_equal "shortcut working directory" "$(wexo_dir)/" "$(lnk_field 'Working directory')"

click_at "$window" "${delete_button[@]}"
wait_until 10 shortcut_gone ||
  fail "clicking \"ショートカットの削除\" left the shortcut in place"
close_main_window "$window"
