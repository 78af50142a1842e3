#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The first-paint probe sees a picture from both programs in a virtual desktop:
# first-paint-smoke.sh FIRST_PAINT_BENCHMARKS WEXO MINIMAL_WINDOW
set -euo pipefail
probe=${1:?usage: first-paint-smoke.sh PROBE WEXO MINIMAL_WINDOW}
# shellcheck source=tools/virtual-desktop.sh
source "$(dirname "$0")/../tools/virtual-desktop.sh"
desktop_start
wexo_install "$2"
in_desktop "$probe" --smoke --wexo="$(wexo_dir)/Wexo" --minimal="$3"
