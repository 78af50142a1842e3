#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a screen reader reads through AT-SPI, on a session bus of the test's own: the
# window is a frame, its path panels are named by the labels above them, and in the font
# dialog (opened with Tab and Space) the fields are named by their labels and nothing
# that takes the focus is unnamed.
set -euo pipefail
here=$(dirname "$0")
if [ -z "${WEXO_OWN_SESSION_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null ||
    { echo "FAILED: dbus-run-session is missing (tools/install-deps.sh installs dbus-daemon)" >&2; exit 1; }
  if ! error=$(dbus-run-session -- true 2>&1); then
    echo "SKIPPED: no D-Bus session bus can start here: $error" >&2
    exit 77
  fi
  # An accessibility bus named outside would be asked instead of this session's own, and
  # the bus's socket goes to a runtime folder of this run's own, not one another run shares.
  runtime=$(mktemp -d)
  trap 'rm -rf "$runtime"' EXIT
  env -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" WEXO_OWN_SESSION_BUS=1 \
    dbus-run-session -- bash "$0" "$@"
  exit
fi
# shellcheck source=tests/e2e/checks.sh
source "$here/checks.sh"
# Debian's own interpreter, which has the AT-SPI client, whatever python3 comes first.
reader=(/usr/bin/python3 "$here/accessible-tree.py")
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  fail "python3-pyatspi is not installed (tools/install-deps.sh installs it)"
[ -x /usr/libexec/at-spi-bus-launcher ] ||
  fail "at-spi2-core is not installed (tools/install-deps.sh installs it)"
# The session bus starts the accessibility bus when it is first asked for it.
if ! error=$(timeout 30 gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.a11y.Bus.GetAddress 2>&1); then
  skip "the accessibility bus does not start: $error"
fi

e2e_begin "${1:-}"
wexo_environment=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1)
is_active() { [ "$(xdotool getactivewindow)" = "$window" ]; }

open_main_window
"${reader[@]}" main-window "$wexo_pid" "$(wexo_dir)/Wexo" "$(parameter_file)" ||
  fail "AT-SPI does not read the main window as a screen reader needs it"
wait_until 10 is_active || fail "the window manager did not activate the new window"
xdotool key --delay 50 Tab space
wexo_window "フォント" >/dev/null || fail "Tab, Space did not open the font dialog"
"${reader[@]}" font-dialog "$wexo_pid" ||
  fail "AT-SPI does not read the font dialog as a screen reader needs it"
xdotool key Escape
# shellcheck disable=SC2317 # run by wait_until
dialog_closed() { ! visible_window_of "$wexo_pid" "フォント" >/dev/null; }
wait_until 10 dialog_closed || fail "Escape did not close the font dialog"
close_main_window "$window"
