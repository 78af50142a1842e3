# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A private X desktop for running Wexo without touching the user's session:
# Xvfb with openbox, Wexo started in it, and the means to look at its window
# and to close it as a user would. Sourced by run-wexo.sh, screenshot.sh and
# the end-to-end tests. Everything it starts is ended, and its temporary
# folder removed, when the sourcing shell exits, however it exits.
#
# Its own failures end the calling shell (errexit); a caller that expects a
# failure tests the function's status explicitly.

desktop_timeout=${WEXO_DESKTOP_TIMEOUT:-30}
desktop_root=""
desktop_home=""
desktop_display=""
desktop_pids=()
# The platform that Wexo is started on; empty leaves the choice to Wexo.
wexo_platform=xcb
# As a job in the foreground of a terminal, where Ctrl+C reaches it: a script
# starts its jobs in the background with SIGINT ignored.
wexo_signal_options=(--default-signal=INT)
wexo_pid=""
wexo_log=""
wexo_runs=0
# More VAR=VALUE settings for Wexo's next starts, after those of the desktop.
wexo_environment=()

desktop_fail() {
  echo "virtual desktop: $*" >&2
  return 1
}

stop_process() {
  kill "$1" 2>/dev/null || return 0
  for _ in {1..30}; do
    process_running "$1" || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

desktop_teardown() {
  local i
  [ -z "$wexo_pid" ] || stop_process "$wexo_pid"
  wexo_pid=""
  for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
    stop_process "${desktop_pids[i]}"
  done
  desktop_pids=()
  [ -z "$desktop_root" ] || rm -rf "$desktop_root"
  desktop_root=""
}
trap desktop_teardown EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# True while the process runs; a child that has ended but is not yet
# reaped counts as ended.
process_running() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# wait_until SECONDS COMMAND...: retries COMMAND until it succeeds.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The temporary folder of a desktop: a home with a desktop folder, and a
# private runtime folder.
desktop_make_root() {
  desktop_root=$(mktemp -d "${TMPDIR:-/tmp}/wexo-desktop.XXXXXX")
  desktop_home="$desktop_root/home"
  mkdir -p "$desktop_home/Desktop"
  mkdir -m 700 "$desktop_root/runtime"
}

# The lowest display number from FIRST on that no X server holds: by its lock file,
# its socket in /tmp/.X11-unix, or its abstract socket, which a server in another
# mount namespace (a container, a private /tmp) holds with neither file showing here.
free_display_number() {
  local number abstract
  abstract=$(sed -n 's|.* @/tmp/\.X11-unix/X\([0-9]*\)$|\1|p' /proc/net/unix 2>/dev/null)
  for ((number = $1; number < $1 + 1000; number++)); do
    [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ] &&
      ! grep -qx "$number" <<<"$abstract" && {
      echo "$number"
      return 0
    }
  done
  return 1
}

# Starts Xvfb on a free display and openbox on it, and waits until the
# window manager manages windows. Sets DISPLAY for everything that follows.
# Another desktop may take the same number first; then Xvfb ends and the
# next free number is tried.
desktop_start() {
  desktop_make_root
  local number_file="$desktop_root/display-number" number=-1 pid attempt
  for attempt in {1..20}; do
    number=$(free_display_number $((number + 1))) || desktop_fail "no free display number" || return
    Xvfb ":$number" -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp \
      3>"$number_file" >"$desktop_root/xvfb.log" 2>&1 &
    pid=$!
    # shellcheck disable=SC2317 # run by wait_until
    started_or_ended() { grep -q '^[0-9]' "$number_file" || ! process_running "$pid"; }
    wait_until "$desktop_timeout" started_or_ended || break
    grep -q '^[0-9]' "$number_file" && break
    wait "$pid" 2>/dev/null || true
  done
  desktop_pids+=("$pid")
  grep -q '^[0-9]' "$number_file" ||
    desktop_fail "Xvfb did not start after $attempt tries: $(cat "$desktop_root/xvfb.log")" || return
  desktop_display=":$(head -n 1 "$number_file")"
  export DISPLAY=$desktop_display
  env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$desktop_home" openbox --sm-disable \
    >"$desktop_root/openbox.log" 2>&1 &
  desktop_pids+=($!)
  wait_until "$desktop_timeout" wmctrl -m >/dev/null ||
    desktop_fail "openbox did not start: $(cat "$desktop_root/openbox.log")"
}

# compositor_start [--xwayland]: a Wayland desktop instead, weston with its
# headless backend and a screen as large as Xvfb's, in the private runtime
# folder; Wexo then runs with no platform chosen for it. Sets WAYLAND_DISPLAY;
# with --xwayland DISPLAY is weston's XWayland display, otherwise there is no
# X display at all.
compositor_start() {
  desktop_make_root
  local log="$desktop_root/weston.log" socket=wexo-wayland
  env -u XDG_CONFIG_HOME HOME="$desktop_home" XDG_RUNTIME_DIR="$desktop_root/runtime" \
    weston --no-config --backend=headless-backend.so --width=1280 --height=1024 \
    --socket="$socket" --idle-time=0 "$@" \
    >"$log" 2>&1 &
  desktop_pids+=($!)
  wexo_platform=""
  wait_until "$desktop_timeout" test -S "$desktop_root/runtime/$socket" ||
    desktop_fail "weston did not start: $(cat "$log")" || return
  export WAYLAND_DISPLAY=$socket XDG_SESSION_TYPE=wayland
  unset DISPLAY
  desktop_display=""
  [ "${1:-}" = --xwayland ] || return 0
  listening() { grep -o 'xserver listening on display :[0-9]*' "$log"; }
  wait_until "$desktop_timeout" listening >/dev/null ||
    desktop_fail "weston started no XWayland: $(cat "$log")" || return
  desktop_display=":$(listening | sed 's/.*://')"
  export DISPLAY=$desktop_display
}

# The private copy of Wexo lives here, so its parameter file does too.
wexo_folder_name=app
wexo_dir() { echo "$desktop_root/$wexo_folder_name"; }

# wexo_install BINARY [FOLDER-NAME]: copies the program into its private
# folder, which takes the given name when there is one.
wexo_install() {
  wexo_folder_name=${2:-app}
  mkdir -p "$(wexo_dir)"
  cp "$1" "$(wexo_dir)/Wexo"
}

# wexo_start BINARY [HOME]: starts BINARY in the virtual desktop and sets
# wexo_pid and wexo_log. Without HOME it runs with the private home, so the
# shortcuts it makes land there and the folders it lists are the private ones.
wexo_start() {
  local binary=$1 home=${2:-}
  local -a environment=(-u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS)
  if [ -z "$home" ]; then
    environment+=(-u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME
      HOME="$desktop_home" XDG_RUNTIME_DIR="$desktop_root/runtime")
  fi
  if [ -n "$wexo_platform" ]; then
    environment+=(QT_QPA_PLATFORM="$wexo_platform")
  else
    environment=(-u QT_QPA_PLATFORM "${environment[@]}")
  fi
  environment=("${wexo_signal_options[@]}" "${environment[@]}" "${wexo_environment[@]}")
  wexo_runs=$((wexo_runs + 1))
  wexo_log="$desktop_root/wexo-$wexo_runs.log"
  env "${environment[@]}" "$binary" >"$wexo_log" 2>&1 &
  wexo_pid=$!
}

# in_desktop COMMAND...: runs COMMAND in the virtual desktop with the private
# home, as wexo_start starts Wexo.
in_desktop() {
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
    -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS HOME="$desktop_home" \
    XDG_RUNTIME_DIR="$desktop_root/runtime" QT_QPA_PLATFORM=xcb "$@"
}

# The window's outer rectangle, frame included: "left top width height".
# Fails until the window manager has framed the window.
outer_rect() {
  local x y width height left right top bottom
  read -r x y width height < <(xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /Width:/ { w = $NF }
    /Height:/ { h = $NF }
    END { print x, y, w, h }')
  read -r left right top bottom < <(xprop -id "$1" -notype _NET_FRAME_EXTENTS |
    sed -n 's/^.* = //p' | tr -d ,)
  [ -n "$height" ] && [ -n "$bottom" ] || return 1
  echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

window_title() { xdotool getwindowname "$1"; }

# A visible window of the process whose title is TITLE (any title when
# empty). Prints its id.
visible_window_of() {
  local pid=$1 title=$2 id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    if [ -z "$title" ] || [ "$(window_title "$id")" = "$title" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

describe_windows_of() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    echo "  window $id \"$(window_title "$id")\" at $(outer_rect "$id" || echo '(unframed)')"
  done
}

# settled_rect WINDOW: waits until the window manager has framed the window
# and it has stopped moving; prints its outer rectangle.
settled_rect() {
  local rect previous="" deadline=$((SECONDS + desktop_timeout))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if rect=$(outer_rect "$1" 2>/dev/null); then
      [ "$rect" = "$previous" ] && { echo "$rect"; return 0; }
      previous=$rect
      sleep 0.3
    else
      sleep 0.1
    fi
  done
  desktop_fail "window $1 did not settle within ${desktop_timeout}s"
}

# wexo_window [TITLE]: waits for a visible window of Wexo with that title
# (any when empty) and until it has settled; prints its id.
wexo_window() {
  local title=${1:-} deadline=$((SECONDS + desktop_timeout)) id
  while [ "$SECONDS" -lt "$deadline" ]; do
    process_running "$wexo_pid" || {
      desktop_fail "Wexo ended before showing its window; its output:" || true
      cat "$wexo_log" >&2
      return 1
    }
    if id=$(visible_window_of "$wexo_pid" "$title"); then
      settled_rect "$id" >/dev/null || return
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  desktop_fail "no window \"$title\" of Wexo within ${desktop_timeout}s; its windows:" || true
  describe_windows_of "$wexo_pid" >&2
  return 1
}

# The rectangle "left top width height" as a crop geometry of ImageMagick.
crop_geometry() {
  local left top width height
  read -r left top width height <<<"$1"
  echo "${width}x${height}+${left}+${top}"
}

# A digest of what the rectangle shows on screen.
screen_digest() {
  import -display "$DISPLAY" -window root -crop "$(crop_geometry "$1")" rgb:- | md5sum
}

# wait_painted WINDOW: waits until the window shows a picture for the second
# time. A blinking text cursor alternates between two pictures, so waiting for
# two equal pictures in a row could take long.
wait_painted() {
  local rect current deadline=$((SECONDS + desktop_timeout))
  local -A seen=()
  rect=$(outer_rect "$1")
  while [ "$SECONDS" -lt "$deadline" ]; do
    current=$(screen_digest "$rect")
    [ -z "${seen[$current]:-}" ] || return 0
    seen[$current]=1
    sleep 0.2
  done
  desktop_fail "window $1 kept changing its picture"
}

# screenshot_window WINDOW FILE: the window with its frame, as a PNG.
screenshot_window() {
  local rect
  rect=$(outer_rect "$1")
  import -display "$DISPLAY" -window root -crop "$(crop_geometry "$rect")" +repage "$2"
}

# Asks the window manager to close the window, as its close box does.
close_window() { wmctrl -i -c "$1"; }

# click_at WINDOW X Y: a left click at a point of the window's client area.
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

wexo_ended() { ! process_running "$wexo_pid"; }

# wexo_wait_exit: waits for Wexo to end and returns its exit code; ends it
# and fails when it does not end in time.
wexo_wait_exit() {
  if ! wait_until "$desktop_timeout" wexo_ended; then
    stop_process "$wexo_pid"
    wexo_pid=""
    desktop_fail "Wexo did not end within ${desktop_timeout}s; its output:" || true
    cat "$wexo_log" >&2
    return 1
  fi
  local code=0
  wait "$wexo_pid" || code=$?
  wexo_pid=""
  return "$code"
}
