#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the README's picture of the window from the real program: a
# private copy runs in a virtual desktop with a home of its own, and the
# window, frame included, is taken once it shows its filled list.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PATH-TO-WEXO OUTPUT.png" >&2; exit 2; }
binary=$(realpath "$1")
output=$(realpath -m "$2")
# shellcheck source=tools/virtual-desktop.sh
source "$(dirname "$0")/virtual-desktop.sh"
desktop_start
# The folders a newcomer's account has, so the list shows them.
(cd "$desktop_home" && mkdir -p Documents Templates .config/autostart .cache \
  .local/share/applications .local/share/Trash .local/state)
wexo_install "$binary"
wexo_start "$(wexo_dir)/Wexo"
window=$(wexo_window "TParameter のテスト")
wait_painted "$window"
mkdir -p "$(dirname "$output")"
screenshot_window "$window" "$output"
close_window "$window"
wexo_wait_exit
echo "Screenshot of the window: $output"
