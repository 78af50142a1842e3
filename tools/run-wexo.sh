#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make run`: starts Wexo on the user's display. Where no display can be
# reached, runs it in a virtual one instead, takes a screenshot of its
# window and closes it as a user would, so a newcomer still sees it work.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PATH-TO-WEXO" >&2; exit 2; }
binary=$(realpath "$1")
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$binary"
fi

echo "No display can be reached; running Wexo in a virtual display."
# shellcheck source=tools/virtual-desktop.sh
source "$(dirname "$0")/virtual-desktop.sh"
desktop_start
wexo_start "$binary" "$HOME"
window=$(wexo_window "TParameter のテスト")
wait_painted "$window"
screenshot="$(dirname "$binary")/Wexo-screenshot.png"
screenshot_window "$window" "$screenshot"
echo "Screenshot of the window: $screenshot"
close_window "$window"
wexo_wait_exit
echo "Parameter file: $(dirname "$binary")/Wexo.ini"
