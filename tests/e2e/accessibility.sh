# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced first by the end-to-end tests that read Wexo as a screen reader does, through
# AT-SPI: reruns the test on a D-Bus session of its own, sources checks.sh, and sets
# `reader` to the command that reads the accessible tree (accessible-tree.py).
here=$(dirname "${BASH_SOURCE[0]}")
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
# shellcheck disable=SC2034 # used by the tests that source this file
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
# shellcheck disable=SC2034 # read by wexo_start
wexo_environment=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1)
