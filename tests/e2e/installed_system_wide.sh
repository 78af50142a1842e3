#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installed where only root can write, and run by another user, Wexo keeps its
# settings in that user's ~/.config/Wexo, made private at the first close. A save
# that fails at close lets the user try again, or close without saving: either
# way the program ends normally, also when SIGTERM asked for the close.
set -euo pipefail
# shellcheck source=tests/e2e/checks.sh
source "$(dirname "$0")/checks.sh"
if [ "$(id -u)" != 0 ]; then
  echo "skipped: only root can make a folder that another user cannot write"
  exit 77
fi
e2e_begin "${1:-}"

# The desktop's folder is root's alone; the user may pass through it.
chmod 711 "$desktop_root"
prefix="$desktop_root/prefix"
install -d -m 755 "$prefix/bin"
install -m 755 "$(wexo_dir)/Wexo" "$prefix/bin/Wexo"
user_home="$desktop_root/user-home"
install -d -m 700 -o nobody -g nogroup "$user_home" "$desktop_root/user-runtime"
# The user may not enter the folder that this test runs from (a clone in a private
# home): what the user's process reads, the sanitizers' suppressions among them,
# comes from here, and it starts in its own home.
user_lsan_options=${LSAN_OPTIONS:-}
if [[ $user_lsan_options =~ (^|:)suppressions=([^:]*) ]]; then
  install -m 644 "${BASH_REMATCH[2]}" "$desktop_root/lsan.supp"
  user_lsan_options=${user_lsan_options/suppressions=${BASH_REMATCH[2]}/suppressions=$desktop_root/lsan.supp}
fi
launcher="$desktop_root/wexo-as-nobody"
cat >"$launcher" <<END
#!/bin/sh
cd "$user_home" || exit 1
exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env HOME="$user_home" XDG_RUNTIME_DIR="$desktop_root/user-runtime" \
  LSAN_OPTIONS="$user_lsan_options" "$prefix/bin/Wexo"
END
chmod 755 "$launcher"
settings="$user_home/.config/Wexo"
first_run="$(dirname "$0")/first-run-Wexo.ini"

open_as_user() {
  wexo_start "$launcher"
  window=$(wexo_window "$main_title") || fail "Wexo's main window did not appear"
}

# close_with_failed_save KEY [SIGNAL]: closes the window (or ends the user's
# work with the signal), the save fails, and answers the box with the button's
# access key.
close_with_failed_save() {
  if [ -n "${2:-}" ]; then
    kill "-$2" "$wexo_pid"
  else
    close_window "$window"
  fi
  local box
  box=$(wexo_window "Wexo") || fail "the failed save showed no box titled \"Wexo\""
  [ -z "${before_answer:-}" ] || "$before_answer"
  xdotool windowactivate --sync "$box"
  xdotool key "$1"
  local code=0
  wexo_wait_exit || code=$?
  expect_equal "exit code after answering the box with $1" 0 "$code"
}

open_as_user
[ ! -e "$user_home/.config" ] || fail "the settings folder was made before the first close"
close_main_window "$window"
expect_same_file "the parameter file in the user's folder" "$first_run" "$settings/Wexo.ini"
expect_equal "owner and mode of the settings folder" "nobody 700" "$(stat -c '%U %a' "$settings")"
expect_equal "what the install folder holds" "Wexo" "$(ls -A "$prefix/bin")"

# A folder where the file belongs makes the save fail; removed while the box is
# shown, the retry saves.
rm "$settings/Wexo.ini"
mkdir "$settings/Wexo.ini"
open_as_user
unblock() { rmdir "$settings/Wexo.ini"; }
before_answer=unblock close_with_failed_save alt+r
expect_same_file "the parameter file saved by the retry" "$first_run" "$settings/Wexo.ini"

rm "$settings/Wexo.ini"
mkdir "$settings/Wexo.ini"
for signal in "" TERM; do
  open_as_user
  close_with_failed_save alt+d $signal
  [ -d "$settings/Wexo.ini" ] || fail "closing without saving touched the parameter file's place"
done
