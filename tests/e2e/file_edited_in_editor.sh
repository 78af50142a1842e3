#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The user edits the parameter file while the window is open, with an editor that
# rewrites it in place and with one that replaces it: the edit box shows the new text
# and grows with the new font size at once, as a screen reader reads it.
set -euo pipefail
# shellcheck source=tests/e2e/accessibility.sh
source "$(dirname "$0")/accessibility.sh"
e2e_begin "${1:-}"

open_second_run
shown=$("${reader[@]}" edit-box "$wexo_pid") || fail "AT-SPI does not read the edit box"
expect_equal "the edit box's text at the start" 東京都特許許可局 "${shown#*$'\t'}"
designed_height=${shown%%$'\t'*}
# shows TEXT grown|designed: the edit box's text, and its height against the designed one.
# shellcheck disable=SC2317 # run by wait_until
shows() {
  shown=$("${reader[@]}" edit-box "$wexo_pid") && [ "${shown#*$'\t'}" = "$1" ] || return
  local height=${shown%%$'\t'*}
  if [ "$2" = grown ]; then ((height > designed_height)); else ((height == designed_height)); fi
}

# In place: the file keeps its inode.
sed -i -e 's/^適当な文字=.*\r$/適当な文字=書き換えた\r/' -e 's/^FontSize=.*\r$/FontSize=20\r/' \
  "$(parameter_file)"
wait_until 10 shows 書き換えた grown || fail "the window does not show the file rewritten in place: $shown"

# Replaced: a new file is renamed over the old one.
sed -e 's/^適当な文字=.*\r$/適当な文字=置き換えた\r/' -e 's/^FontSize=.*\r$/FontSize=9\r/' \
  "$(parameter_file)" >"$(parameter_file).new"
mv "$(parameter_file).new" "$(parameter_file)"
wait_until 10 shows 置き換えた designed || fail "the window does not show the replaced file: $shown"
close_main_window "$window"
expect_equal "the text after the close" 置き換えた "$(stored_value 適当な文字)"
