#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started where no display can be opened, Wexo says why on standard error and
# ends with code 1.
set -uo pipefail
wexo=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$wexo" 2>&1)
code=$?
fail() { echo "$1"; echo "--- output:"; echo "$output"; exit 1; }
[ "$code" -eq 1 ] || fail "exit code $code, expected 1"
grep -qE '^Exceptionがモジュール Wexo の 0x[0-9a-f]+ で発生しました。$' <<<"$output" ||
  fail "no first line of the start-up error"
grep -qx 'ディスプレイに接続できません.' <<<"$output" || fail "no message line"
