#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# "パラメータ保存ファイルの表示" hands the parameter file to the desktop's
# opener as one file, whatever its folder is called, and does nothing
# before the file exists. The opener is a recording stand-in found first on
# PATH: the virtual desktop has no desktop environment, and a real one would
# start a viewer instead of telling what it was given.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}" "-a folder with 'quotes', \"quotes\", \$HOME; and more"
opened="$desktop_root/opened"
mkdir "$desktop_root/opener"
cat >"$desktop_root/opener/xdg-open" <<RECORDER
#!/bin/sh
printf '%s\n' "\$#" "\$@" >>'$opened'
RECORDER
chmod +x "$desktop_root/opener/xdg-open"
export PATH="$desktop_root/opener:$PATH"
show_button=(480 380)

# The file URL the opener was given, as a path.
opened_path() {
  local url
  url=$(sed -n 2p "$opened")
  url=${url#file://}
  printf '%b' "${url//%/\\x}"
}

open_main_window
click_at "$window" "${show_button[@]}"
sleep 1
[ ! -e "$opened" ] || fail "the button opened something before the first close: $(cat "$opened")"
close_main_window "$window"

open_main_window
click_at "$window" "${show_button[@]}"
wait_until 10 test -s "$opened" || fail "the button did not call the desktop's opener"
expect_equal "number of arguments given to the opener" 1 "$(head -n 1 "$opened")"
expect_equal "file given to the opener" "$(parameter_file)" "$(opened_path)"
close_main_window "$window"
