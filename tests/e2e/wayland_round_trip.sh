#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a compositor with no X display, Wexo runs as a Wayland client. It can
# neither place its window nor learn where it is, so a close keeps the stored
# position; size, state, text and font come back as stored, restart after
# restart. A logout (SIGTERM) closes it.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
wayland_begin "${1:-}"
# The protocol as Wexo speaks it, in its output: how the test sees the window.
export WAYLAND_DEBUG=client

drawn() { grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$wexo_log"; }
# A configure of the compositor with a size and a state: the maximized window.
maximized_by_compositor() { grep -Eq 'xdg_toplevel@[0-9]+\.configure\([1-9][0-9]*, [1-9][0-9]*, array\[[1-9]' "$wexo_log"; }

# SIGTERM is caught: from here on a logout reaches the program. Until the
# started job has become Wexo, the mask seen is the forking shell's, whose trap
# would take the signal.
catches_term() {
  local caught
  [ "$(readlink "/proc/$wexo_pid/exe")" = "$(readlink -f "$(wexo_dir)/Wexo")" ] || return
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$wexo_pid/status") || return
  (((0x$caught >> (15 - 1)) & 1))
}

# open_on_wayland [CONDITION]: starts Wexo and waits until its window has
# drawn itself, and until CONDITION holds.
open_on_wayland() {
  wexo_start "$(wexo_dir)/Wexo"
  wait_until "$desktop_timeout" drawn || fail "Wexo drew no window on the compositor"
  grep -qF "set_title(\"$main_title\")" "$wexo_log" || fail "the window's title is not \"$main_title\""
  [ -z "${1:-}" ] || wait_until "$desktop_timeout" "$1" || fail "the window did not become $1"
  if grep -q 'qt.qpa' "$wexo_log"; then
    fail "Qt reported a platform problem"
  fi
}

open_on_wayland
end_by_signal TERM
expect_same_file "the parameter file of the first run" "$(dirname "$0")/first-run-Wexo.ini" "$(parameter_file)"

# Every setting away from its designed value.
stored="$desktop_root/stored-Wexo.ini"
sed -e 's/^Left=194\r$/Left=300\r/' -e 's/^Top=115\r$/Top=200\r/' \
  -e 's/^Width=635\r$/Width=700\r/' -e 's/^Height=478\r$/Height=520\r/' \
  -e 's/^\(適当な文字\)=.*\r$/\1=Wayland の窓\r/' -e 's/^FontSize=9\r$/FontSize=12\r/' \
  -e 's/^FontStyle=\[\]\r$/FontStyle=[fsBold,fsItalic]\r/' -e 's/^FontColor=0\r$/FontColor=255\r/' \
  "$(dirname "$0")/first-run-Wexo.ini" >"$stored"
cp "$stored" "$(parameter_file)"
# Every other run ends as soon as it can: the logout is waiting when the
# window is shown, before the compositor has told it anything.
for restart in 1 2 3 4 5; do
  if ((restart % 2)); then
    wexo_start "$(wexo_dir)/Wexo"
    wait_until "$desktop_timeout" catches_term || fail "Wexo did not come to catch SIGTERM"
  else
    open_on_wayland
  fi
  end_by_signal TERM
  expect_same_file "the parameter file after restart $restart" "$stored" "$(parameter_file)"
done

sed -i 's/^WindowState=0\r$/WindowState=2\r/' "$stored"
cp "$stored" "$(parameter_file)"
open_on_wayland maximized_by_compositor
end_by_signal TERM
expect_same_file "the parameter file after a maximized run" "$stored" "$(parameter_file)"
