#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Stored bounds that the screen cannot show, far beyond what a display can make
# or far off it, open the window whole on the screen at no more memory than the
# designed window needs, and the close stores the rectangle the window really
# had; bounds that fit are kept as they are.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
first_run="$(dirname "$0")/first-run-Wexo.ini"
# Far above what the designed window costs, even with the sanitizers, and far
# below the backing store of a window as large as X11 allows.
largest_peak_kb=$((400 * 1024))

# with_bounds LEFT TOP WIDTH HEIGHT: the first-run file with these four bounds.
with_bounds() {
  sed -e "s/^Left=.*\r/Left=$1\r/" -e "s/^Top=.*\r/Top=$2\r/" \
    -e "s/^Width=.*\r/Width=$3\r/" -e "s/^Height=.*\r/Height=$4\r/" "$first_run"
}

read -r screen_width screen_height < <(xwininfo -root | awk '
  /Width:/ { w = $NF }
  /Height:/ { h = $NF }
  END { print w, h }')

# expect_on_screen WHAT RECT: the whole outer rectangle lies on the screen.
expect_on_screen() {
  local left top width height
  read -r left top width height <<<"$2"
  if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ $((left + width)) -gt "$screen_width" ] ||
    [ $((top + height)) -gt "$screen_height" ]; then
    fail "$1: the window at $2 is not whole on the ${screen_width}x$screen_height screen"
  fi
}

# open_and_close BOUNDS [ACTION...]: opens with these stored bounds (none: the
# first run), runs ACTION on the open window, then closes; sets shown to the
# outer rectangle that the window had and peak_kb to the most memory it held.
open_and_close() {
  if [ -n "$1" ]; then
    # shellcheck disable=SC2086 # the four bounds, one argument each
    with_bounds $1 >"$(parameter_file)"
  else
    rm -f "$(parameter_file)"
  fi
  open_main_window
  "${@:2}"
  shown=$(settled_rect "$window")
  # Painting is what fills the window's backing store.
  wait_painted "$window"
  peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$wexo_pid/status")
  close_main_window "$window"
  expect_on_screen "opened with ${1:-no file}" "$shown"
}

for bounds in "-2147483648 -2147483648 635 478" "2147483647 -1 0 100000" \
  "194 115 2147483647 478" "100000 -100000 635 478" "194 115 2147483647 2147483647"; do
  open_and_close "$bounds"
  expect_equal "stored after opening with $bounds" "$shown" "$(stored_bounds)"
  echo "opened with $bounds: at $shown, peak memory $peak_kb kB"
  [ "$peak_kb" -lt "$largest_peak_kb" ] ||
    fail "opened with $bounds, Wexo held $peak_kb kB at its peak"
done

# What it stored opens again as it was stored.
stored=$(stored_bounds)
open_and_close "$stored"
expect_equal "opened with the stored $stored" "$stored" "$shown"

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
with_bounds 194 115 635 478 >"$(parameter_file)"
open_main_window
make_taller
shown=$(settled_rect "$window")
close_main_window "$window"
expect_equal "stored after making it taller" "$shown" "$(stored_bounds)"

# At twice the designed scale the first run's window is 1270 x 956 pixels: at
# its designed place it would run past the screen's edges. (It stores its bounds
# in its own pixels, half the screen's.)
wexo_environment=(QT_SCALE_FACTOR=2)
open_and_close ""
