#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The two shortcut buttons create and remove the desktop shortcut to the
# running program, and the shortcut is one that others can read, also when
# the program's folder has a name beyond ASCII; the launcher beside it is one
# that the desktop starts.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}" "テスト用 app"
shortcut=$(desktop_shortcut)
launcher=${shortcut%.lnk}.desktop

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

[ -f "$launcher" ] || fail "no launcher beside the shortcut; the desktop holds: $(ls -A "$desktop_home/Desktop")"
expect_equal "launcher's permissions" 755 "$(stat -c %a "$launcher")"
complaints=$(desktop-file-validate "$launcher" 2>&1) || fail "desktop-file-validate: $complaints"
expect_equal "desktop-file-validate's complaints" "" "$complaints"

# second_window: a main window of another Wexo process than the one the test started.
second_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$main_title\$" 2>/dev/null); do
    if [ "$(xdotool getwindowpid "$id")" != "$wexo_pid" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
# The started program keeps gio's output open, so that goes to a file.
gio_log="$desktop_root/gio.log"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
  HOME="$desktop_home" XDG_RUNTIME_DIR="$desktop_root/runtime" gio launch "$launcher" >"$gio_log" 2>&1 ||
  fail "gio launch of the launcher failed: $(cat "$gio_log")"
wait_until 30 second_window >/dev/null || fail "the launcher started no second Wexo window"
second=$(second_window)
second_pid=$(xdotool getwindowpid "$second")
expect_equal "program the launcher started" "$(wexo_dir)/Wexo" "$(readlink "/proc/$second_pid/exe")"
expect_equal "its working folder" "$(wexo_dir)" "$(readlink "/proc/$second_pid/cwd")"
close_window "$second"
second_ended() { ! process_running "$second_pid"; }
wait_until 30 second_ended || fail "the second Wexo did not end when its window was closed"

click_at "$window" "${delete_button[@]}"
wait_until 10 shortcut_gone ||
  fail "clicking \"ショートカットの削除\" left the shortcut in place"
[ ! -e "$launcher" ] || fail "clicking \"ショートカットの削除\" left the launcher in place"
close_main_window "$window"
