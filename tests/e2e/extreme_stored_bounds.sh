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

# open_and_close BOUNDS: opens with these stored bounds, then closes; sets shown to
# the outer rectangle that the window had.
open_and_close() {
  # shellcheck disable=SC2086 # the four bounds, one argument each
  with_bounds $1 >"$(parameter_file)"
  open_main_window
  shown=$(settled_rect "$window")
  close_main_window "$window"
  local value
  for value in $(stored_bounds); do
    [ "${value#-}" -le 32767 ] || fail "opening with $1 stored $(stored_bounds)"
  done
}

for bounds in "-2147483648 -2147483648 635 478" "2147483647 -1 0 100000"; do
  open_and_close "$bounds"
  expect_equal "bounds stored after opening with $bounds" "$shown" "$(stored_bounds)"
done

# A window wider than the screen many times over is moved by openbox without
# telling the program where to; what it stored opens again as it was stored.
open_and_close "194 115 2147483647 478"
expect_equal "size stored after opening 2147483647 wide" "$(cut -d' ' -f3,4 <<<"$shown")" \
  "$(stored_value Width) $(stored_value Height)"
stored=$(stored_bounds)
open_and_close "$stored"
expect_equal "bounds stored after opening with the stored $stored" "$stored" "$(stored_bounds)"
