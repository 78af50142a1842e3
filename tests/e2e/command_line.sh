#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Asked for help or its version, Wexo answers on standard output and ends with 0,
# under either of its names and with no display at all; any argument that is not
# Qt's own ends it with 1 and a word why. Started as `wexo`, it shows its window
# under the class Wexo and keeps its settings in Wexo.ini all the same.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
e2e_begin "${1:-}"
ln -s Wexo "$(wexo_dir)/wexo"

# run_without_display NAME ARGUMENT...: runs the program under NAME where no
# display can be opened; sets code, out and err.
run_without_display() {
  local name=$1
  shift
  code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$desktop_home" \
    "$(wexo_dir)/$name" "$@" >"$desktop_root/out" 2>"$desktop_root/err" || code=$?
  out=$(cat "$desktop_root/out")
  err=$(cat "$desktop_root/err")
}

for name in Wexo wexo; do
  for option in --help -h --help-all; do
    run_without_display "$name" "$option"
    expect_equal "exit code of $name $option" 0 "$code"
    expect_equal "standard error of $name $option" "" "$err"
    [[ $out == "Usage: $(wexo_dir)/$name [options]"$'\n'*"-v, --version"* ]] ||
      fail "$name $option printed no usage: $out"
  done
  for option in --version -v; do
    run_without_display "$name" "$option"
    expect_equal "exit code of $name $option" 0 "$code"
    [[ $out =~ ^Wexo\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$name $option printed \"$out\""
  done
done
run_without_display Wexo --help -platform offscreen
expect_equal "exit code of --help among Qt's options" 0 "$code"

# Qt takes its own option; what is left is refused before any window is made.
for arguments in "--no-such-option|Wexo: Unknown option 'no-such-option'." \
  "some-file|Wexo: takes no arguments: some-file"; do
  run_without_display Wexo -platform offscreen "${arguments%%|*}"
  expect_equal "exit code of -platform offscreen ${arguments%%|*}" 1 "$code"
  [[ $err == *"${arguments#*|}"* ]] || fail "standard error holds no \"${arguments#*|}\": $err"
done
[ ! -e "$(parameter_file)" ] || fail "a run from the command line wrote a parameter file"

wexo_start "$(wexo_dir)/wexo"
window=$(wexo_window "$main_title") || fail "started as wexo, the main window did not appear"
expect_equal "the window's class, as the desktop entry's StartupWMClass names it" \
  'WM_CLASS(STRING) = "wexo", "Wexo"' "$(xprop -id "$window" WM_CLASS)"
close_main_window "$window"
[ -f "$(parameter_file)" ] || fail "started as wexo, the close wrote no Wexo.ini"
expect_equal "the program's folder after the close" "Wexo Wexo.ini wexo" \
  "$(find "$(wexo_dir)" -mindepth 1 -printf '%f\n' | LC_ALL=C sort | paste -sd ' ')"
