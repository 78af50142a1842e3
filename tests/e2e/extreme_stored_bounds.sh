#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Stored bounds far beyond what a display can make still open the window, and
# the close stores the rectangle the window really had.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
first_run="$(dirname "$0")/first-run-Wexo.ini"

# with_bounds LEFT TOP WIDTH HEIGHT: the first-run file with these four bounds.
with_bounds() {
  sed -e "s/^Left=.*\r/Left=$1\r/" -e "s/^Top=.*\r/Top=$2\r/" \
    -e "s/^Width=.*\r/Width=$3\r/" -e "s/^Height=.*\r/Height=$4\r/" "$first_run"
}

# open_and_close BOUNDS [ACTION...]: opens with these stored bounds, runs ACTION
# on the open window, then closes; sets shown to the outer rectangle that the
# window had.
open_and_close() {
  # shellcheck disable=SC2086 # the four bounds, one argument each
  with_bounds $1 >"$(parameter_file)"
  open_main_window
  "${@:2}"
  shown=$(settled_rect "$window")
  close_main_window "$window"
  local value
  for value in $(stored_bounds); do
    [ "${value#-}" -le 32767 ] || fail "opening with $1 stored $(stored_bounds)"
  done
}

read -r screen_width screen_height < <(xwininfo -root | awk '
  /Width:/ { w = $NF }
  /Height:/ { h = $NF }
  END { print w, h }')

# expect_bounds WHAT EXPECTED ACTUAL: two outer rectangles. Openbox places a
# window that does not fit on the screen as it sees fit, at a moment that
# depends on timing and not always telling the program; such a window is
# compared by its size alone.
expect_bounds() {
  local width height
  read -r _ _ width height <<<"$2"
  if [ "$width" -le "$screen_width" ] && [ "$height" -le "$screen_height" ]; then
    expect_equal "bounds $1" "$2" "$3"
  else
    expect_equal "size $1" "$(cut -d' ' -f3,4 <<<"$2")" "$(cut -d' ' -f3,4 <<<"$3")"
  fi
}

for bounds in "-2147483648 -2147483648 635 478" "2147483647 -1 0 100000" \
  "194 115 2147483647 478"; do
  open_and_close "$bounds"
  expect_bounds "stored after opening with $bounds" "$shown" "$(stored_bounds)"
done

# What it stored opens again as it was stored.
stored=$(stored_bounds)
open_and_close "$stored"
expect_bounds "stored after opening with the stored $stored" "$stored" "$(stored_bounds)"

# Resized from outside to a new width and a height that, frame included, no
# display can make, the window takes the width and the largest height that fits.
resized_within_limit() {
  local width height
  read -r _ _ width height < <(outer_rect "$window")
  [ "$width" -ne 635 ] && [ "$height" -le 32767 ]
}
make_taller() {
  xdotool windowsize "$window" 700 32767
  wait_until "$desktop_timeout" resized_within_limit ||
    fail "made 700x32767 from outside, the window is $(outer_rect "$window") with its frame"
}
open_and_close "194 115 635 100000" make_taller
expect_bounds "stored after making it taller" "$shown" "$(stored_bounds)"
