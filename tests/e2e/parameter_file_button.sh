#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# "パラメータ保存ファイルの表示" hands the parameter file to the desktop's
# program for its type as one argument, whatever its folder is called, does
# nothing before the file exists, and says so in a box titled with the
# program's name when no program can be started. The desktop's associations
# are the private home's own, and the system's are hidden: the program for
# text files is a recorder, which tells what it was given where a real
# viewer would only show it.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}" "-a folder with 'quotes', \"quotes\", \$HOME; and more"
opened="$desktop_root/opened"
recorder="$desktop_root/record"
cat >"$recorder" <<RECORDER
#!/bin/sh
printf '%s\n' "\$#" "\$@" >>'$opened'
RECORDER
chmod +x "$recorder"
mkdir -p "$desktop_home/.local/share/applications" "$desktop_home/.config" "$desktop_root/system"
# desktop_entry NAME PROGRAM: a desktop's program that opens one file.
desktop_entry() {
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec="%s" %%f\n' "$1" "$2" \
    >"$desktop_home/.local/share/applications/$1.desktop"
}
desktop_entry recorder "$recorder"
desktop_entry missing "$desktop_root/not-installed"
text_files_open_with() {
  printf '[Default Applications]\ntext/plain=%s.desktop\n' "$1" >"$desktop_home/.config/mimeapps.list"
}
wexo_environment=(XDG_DATA_DIRS="$desktop_root/system" XDG_CONFIG_DIRS="$desktop_root/system")
show_button=(480 380)

text_files_open_with recorder
open_main_window
click_at "$window" "${show_button[@]}"
sleep 1
[ ! -e "$opened" ] || fail "the button opened something before the first close: $(cat "$opened")"
close_main_window "$window"

open_main_window
click_at "$window" "${show_button[@]}"
wait_until 10 test -s "$opened" || fail "the button did not start the program for text files"
expect_equal "what the program was given" "1
$(parameter_file)" "$(cat "$opened")"
close_main_window "$window"

text_files_open_with missing
open_main_window
click_at "$window" "${show_button[@]}"
box=$(wexo_window "Wexo") || fail "a failed open showed no box titled \"Wexo\""
dismiss_box "$box"
close_main_window "$window"
