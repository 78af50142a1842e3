#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where a Wayland compositor also offers X11 through XWayland and the user has
# chosen no platform, Wexo runs as an X11 client, so that its window goes back
# where it was: a stored position moves the window on the screen by as much.
# A logout (SIGTERM) closes it.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
wayland_begin "${1:-}" --xwayland

# The position of the window's client area on the X screen. This window
# manager tells no frame extents, so the frame is left out on both sides of
# the comparison.
client_position() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    END { if (x == "" || y == "") exit 1; print x, y }'
}

settled_position() {
  local position previous="" deadline=$((SECONDS + desktop_timeout))
  while [ "$SECONDS" -lt "$deadline" ]; do
    position=$(client_position "$1") || return
    [ "$position" = "$previous" ] && { echo "$position"; return 0; }
    previous=$position
    sleep 0.3
  done
  fail "window $1 did not settle within ${desktop_timeout}s"
}

# open_on_x11: starts Wexo and sets position to where its window is once it
# has settled; fails unless the window is an X11 one.
open_on_x11() {
  wexo_start "$(wexo_dir)/Wexo"
  local deadline=$((SECONDS + desktop_timeout))
  until window=$(visible_window_of "$wexo_pid" "$main_title"); do
    process_running "$wexo_pid" || fail "Wexo ended before showing its window"
    [ "$SECONDS" -lt "$deadline" ] || fail "Wexo showed no window on the X display $DISPLAY"
    sleep 0.1
  done
  position=$(settled_position "$window")
}

# store_position LEFT TOP: the parameter file with that position.
store_position() {
  sed -i -e "s/^Left=.*\r\$/Left=$1\r/" -e "s/^Top=.*\r\$/Top=$2\r/" "$(parameter_file)"
}

open_on_x11
end_by_signal TERM
expect_same_file "the parameter file of the first run" "$(dirname "$0")/first-run-Wexo.ini" "$(parameter_file)"

store_position 300 200
open_on_x11
read -r first_x first_y <<<"$position"
end_by_signal TERM
expect_equal "stored position after the run at 300, 200" "300 200" "$(stored_value Left) $(stored_value Top)"

store_position 500 350
open_on_x11
read -r second_x second_y <<<"$position"
end_by_signal TERM
expect_equal "how far the window moved for a stored position 200, 150 further" "200 150" \
  "$((second_x - first_x)) $((second_y - first_y))"
expect_equal "stored bounds after the run at 500, 350" "500 350 635 478" "$(stored_bounds)"
