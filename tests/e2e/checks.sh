# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the end-to-end tests: the virtual desktop with a private copy of
# Wexo, and checks that stop the test with what a person needs to see why.
# shellcheck source=tools/virtual-desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/virtual-desktop.sh"

main_title="TParameter のテスト"
window=""
test_name=$(basename "$0" .sh)

fail() {
  echo "FAILED: $*" >&2
  # Under the build folder, never in the sources: CTest names one, a run by hand
  # gets the tree's own.
  local pictures=${WEXO_TEST_OUTPUT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/test-output}
  local picture="$pictures/$test_name-failure.png"
  if [ -n "$desktop_display" ] && mkdir -p "$pictures" &&
    import -display "$DISPLAY" -window root "$picture" 2>/dev/null; then
    echo "The screen at that moment: $picture" >&2
  fi
  if [ -n "$wexo_log" ] && [ -s "$wexo_log" ]; then
    echo "Wexo's output:" >&2
    cat "$wexo_log" >&2
  fi
  exit 1
}

expect_equal() {
  local what=$1 expected=$2 actual=$3
  [ "$expected" = "$actual" ] || fail "$what: expected \"$expected\", got \"$actual\""
}

# expect_same_file WHAT EXPECTED ACTUAL: byte for byte.
expect_same_file() {
  cmp "$2" "$3" >/dev/null 2>&1 && return 0
  local shown='s/\r$/\\r/'
  fail "$1 differs from $2 (line ends shown as \\r):
$(diff <(sed "$shown" "$2") <(sed "$shown" "$3" 2>&1))"
}

# skip REASON: ends the test as skipped (the SKIP_RETURN_CODE of its CTest
# entry), saying why.
skip() {
  echo "SKIPPED: $*" >&2
  exit 77
}

# wayland_begin BINARY [--xwayland]: a fresh Wayland desktop (see
# compositor_start) and a fresh private copy of BINARY.
wayland_begin() {
  [ -x "${1:-}" ] || fail "usage: $0 PATH-TO-WEXO"
  command -v weston >/dev/null || skip "weston is not installed (tools/install-deps.sh installs it)"
  compositor_start "${@:2}"
  wexo_install "$1"
}

# end_by_signal SIGNAL: sends it to Wexo and expects a clean end.
end_by_signal() {
  kill "-$1" "$wexo_pid"
  local code=0
  wexo_wait_exit || code=$?
  expect_equal "exit code after SIG$1" 0 "$code"
}

# e2e_begin BINARY [FOLDER-NAME]: a fresh desktop and a fresh private copy
# of BINARY.
# wexo_param is the command-line tool built beside BINARY.
e2e_begin() {
  [ -x "${1:-}" ] || fail "usage: $0 PATH-TO-WEXO"
  # shellcheck disable=SC2034 # read by the tests that source this file
  wexo_param="$(dirname "$1")/wexo-param"
  desktop_start
  wexo_install "$@"
}

# The shortcut that the two shortcut buttons create and delete.
desktop_shortcut() { echo "$desktop_home/Desktop/$main_title.lnk"; }
shortcut_gone() { [ ! -e "$(desktop_shortcut)" ]; }

parameter_file() { echo "$(wexo_dir)/Wexo.ini"; }

# The value of NAME in the parameter file, without the line end.
stored_value() { sed -n "s/^$1=//p" "$(parameter_file)" | tr -d '\r'; }

# Rows 1 to 4 of the parameter file, as outer_rect gives a rectangle.
stored_bounds() {
  echo "$(stored_value Left) $(stored_value Top) $(stored_value Width) $(stored_value Height)"
}

# Starts Wexo and sets window to the id of its main window.
open_main_window() {
  wexo_start "$(wexo_dir)/Wexo"
  # shellcheck disable=SC2034 # read by the tests that source this file
  window=$(wexo_window "$main_title") || fail "Wexo's main window did not appear"
}

main_window_active() { [ "$(xdotool getactivewindow)" = "$window" ]; }

# Waits until the window manager made the main window the active one, which keys then reach.
wait_main_window_active() {
  wait_until 10 main_window_active || fail "the window manager did not activate the main window"
}

# Closes the window through the window manager and expects a clean end.
close_main_window() {
  close_window "$1"
  local code=0
  wexo_wait_exit || code=$?
  expect_equal "exit code after closing the window" 0 "$code"
}

# Starts Wexo a second time, after a first run that wrote the parameter file at its close.
open_second_run() {
  open_main_window
  close_main_window "$window"
  open_main_window
}

# dismiss_box BOX: closes a box titled with the program's name and waits until
# it is gone.
dismiss_box() {
  close_window "$1"
  # shellcheck disable=SC2317 # run by wait_until
  box_closed() { ! visible_window_of "$wexo_pid" Wexo >/dev/null; }
  wait_until 10 box_closed || fail "the box did not close"
}

# dismiss_failed_save_box BOX: closes the box of a failed save and expects the
# program, with its main window, to go on.
dismiss_failed_save_box() {
  dismiss_box "$1"
  process_running "$wexo_pid" || fail "Wexo ended although its settings were not saved"
  visible_window_of "$wexo_pid" "$main_title" >/dev/null || fail "the main window closed although the save failed"
}
