#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started under the POSIX locale, as in a bare container or a build root, Wexo still
# names its window in Japanese for every reader of the name: _NET_WM_NAME and WM_NAME,
# which a search by name reads. The test itself reads in a UTF-8 locale.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"

# LC_ALL outranks LANG and every LC_ variable.
wexo_environment=(LC_ALL=C)
wexo_start "$(wexo_dir)/Wexo"
window=$(wexo_window "$main_title") || fail "Wexo's main window did not appear"
expect_equal "_NET_WM_NAME" "_NET_WM_NAME(UTF8_STRING) = \"$main_title\"" \
  "$(xprop -id "$window" _NET_WM_NAME)"
expect_equal "WM_NAME" "WM_NAME(UTF8_STRING) = \"$main_title\"" "$(xprop -id "$window" WM_NAME)"
expect_equal "the windows that a search by the title finds" "$window" \
  "$(xdotool search --name "^$main_title\$")"
close_main_window "$window"
