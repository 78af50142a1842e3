#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SIGTERM (a logout, kill), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) end
# the user's work: the settings of the moved and resized window are saved as a
# close saves them, and Wexo ends with code 0. When the save fails the program
# goes on, and a second signal while the failure is shown does not end it.
# Started under nohup (SIGHUP ignored), it outlives a closed terminal.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"

left=300
for signal in TERM HUP INT; do
  open_main_window
  before=$(outer_rect "$window")
  xdotool windowmove "$window" "$left" 200
  xdotool windowsize "$window" 700 520
  moved_away() { [ "$(outer_rect "$window")" != "$before" ]; }
  wait_until 10 moved_away || fail "the window did not move from $before"
  moved=$(settled_rect "$window")
  end_by_signal "$signal"
  expect_equal "bounds stored at SIG$signal" "$moved" "$(stored_bounds)"
  expect_equal "window state stored at SIG$signal" 0 "$(stored_value WindowState)"
  left=$((left + 40))
done

rm "$(parameter_file)"
mkdir "$(parameter_file)"
open_main_window
kill -TERM "$wexo_pid"
box=$(wexo_window "Wexo") || fail "a failed save at SIGTERM showed no box titled \"Wexo\""
kill -TERM "$wexo_pid"
kill -HUP "$wexo_pid"
# The main window and the box are still there, and no second box came.
visible_window_of "$wexo_pid" "$main_title" >/dev/null || fail "a signal during the box closed the main window"
boxes=$(for id in $(xdotool search --onlyvisible --pid "$wexo_pid"); do window_title "$id"; done | grep -c '^Wexo$' || true)
expect_equal "boxes shown" 1 "$boxes"
dismiss_failed_save_box "$box"

rmdir "$(parameter_file)"
end_by_signal INT
expect_same_file "the parameter file saved at SIGINT after the refusal" "$(dirname "$0")/first-run-Wexo.ini" "$(parameter_file)"

# signal_disposition SIGNAL-NUMBER: "ignored", "caught" or "default" as the
# kernel has it for Wexo.
signal_disposition() {
  local ignored caught
  ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$wexo_pid/status")
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$wexo_pid/status")
  if (((0x$ignored >> ($1 - 1)) & 1)); then
    echo ignored
  elif (((0x$caught >> ($1 - 1)) & 1)); then
    echo caught
  else
    echo default
  fi
}

wexo_signal_options+=(--ignore-signal=HUP)
open_main_window
expect_equal "SIGHUP under nohup" ignored "$(signal_disposition 1)"
expect_equal "SIGTERM under nohup" caught "$(signal_disposition 15)"
end_by_signal TERM
