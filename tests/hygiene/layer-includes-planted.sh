#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layer check fails on includes that the README's table forbids, and names them.
set -euo pipefail
root=${1:?usage: layer-includes-planted.sh PROJECT_ROOT}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$root/README.md" "$tree/"
mkdir -p "$tree/platform/ui" "$tree/parameter_store" "$tree/wexo_param"
printf '#include "parameter_store/Param.h"\n' >"$tree/platform/ui/Planted.cpp"
printf '#include <QString>\n' >"$tree/parameter_store/Planted.cpp"
printf '#include "platform/ui/Application.h"\n' >"$tree/wexo_param/Planted.cpp"
printf '#include <wexo/Param.h>\n' >"$tree/platform/ui/PlantedInstalled.cpp"
touch "$tree/parameter_store/Param.h"
printf 'wexo_layer(wexo_parameter_store PUBLIC_HEADERS Param.h)\n' >"$tree/parameter_store/CMakeLists.txt"

if report=$("$root/tests/hygiene/layer-includes.py" "$tree" 2>&1); then
  echo "The layer check passed planted includes" >&2
  exit 1
fi
status=0
for expected in 'platform/ui/Planted.cpp:1: platform/ui may not use parameter_store' \
  'parameter_store/Planted.cpp:1: parameter_store may not use Qt' \
  'wexo_param/Planted.cpp:1: wexo_param may not use platform/ui' \
  'platform/ui/PlantedInstalled.cpp:1: platform/ui may not use parameter_store'; do
  grep -Fq "$expected" <<<"$report" || { echo "Not reported: $expected; got: $report" >&2; status=1; }
done
exit $status
