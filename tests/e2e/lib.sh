# Shared by the end-to-end tests: a private X server with a window manager, a temporary
# current folder and configuration home, and helpers to click the launcher's controls.
# Sourced by tests/e2e/test_*.sh with the launcher's path as $1.
set -euo pipefail

LAUNCHER=${1:?usage: test_x.sh PATH_TO_LAUNCHER}
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

for tool in Xvfb xdotool openbox xwininfo wmctrl; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d)
export XDG_CONFIG_HOME="$WORK/config"
export HOME="$WORK/home"
export XDG_RUNTIME_DIR="$WORK/runtime"
# Mesa, which draws the real engine's window, keeps its shader cache in the account's home
# from the password database, not in $HOME, unless a cache folder is named.
export XDG_CACHE_HOME="$WORK/cache"
# The engine's log, which the launcher keeps under the state folder.
export XDG_STATE_HOME="$WORK/state"
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$WORK/game" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
STORE="$XDG_CONFIG_HOME/Velmarun.ini"
unset QT_QPA_PLATFORM
# A session without a bus, said outright: libdbus would otherwise fork to launch one for
# Qt's accessibility bridge, and under AddressSanitizer a fork while the launcher's folder
# reads allocate can leave the forked child stuck on the allocator's lock.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-session-bus"

PIDS=()
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_display [SIZE]: starts Xvfb with a screen of SIZE (1280x1024 when not given) on a free
# display and a window manager on it; each call makes a display of its own.
start_display() {
  local size=${1:-1280x1024} fd_file server
  fd_file=$(mktemp "$WORK/display.XXXXXX")
  # -noreset: an X server resets when its last client goes, and a client that comes during
  # the reset (the window manager, after a first look at the display) finds no display.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 &
  server=$!
  PIDS+=($server)
  local i
  for i in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  [ -s "$fd_file" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$fd_file")"
  # A client must get through before the window manager starts.
  for i in $(seq 200); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
  xwininfo -root >/dev/null 2>&1 || fail "no client can open the display $DISPLAY: $(xwininfo -root 2>&1 | head -n2); server $(kill -0 "$server" 2>/dev/null && echo running || echo gone) as $server, lock of $(cat /tmp/.X${DISPLAY#:}-lock 2>/dev/null); $(ls -l /tmp/.X11-unix/ | tr '\n' ' ')"
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  PIDS+=($!)
  for i in $(seq 200); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.05; done
  fail "the window manager did not start on $DISPLAY: $(wmctrl -m 2>&1); $(cat "$WORK/openbox.log")"
}

# build_package BUILD: makes the Debian package from the build folder BUILD with cpack, in
# $WORK/deb, and prints its path.
build_package() {
  cpack -G DEB --config "$1/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1 \
    || { cat "$WORK/cpack.log" >&2; fail "cpack -G DEB failed"; }
  local deb
  deb=$(find "$WORK/deb" -maxdepth 1 -name 'quarn-launcher_*.deb' | head -n1)
  [ -n "$deb" ] || fail "cpack made no quarn-launcher .deb"
  echo "$deb"
}

# Writes a fake engine into the game folder that records one argument per line.
install_fake_engine() {
  cat >"$WORK/game/quarn.exe" <<'SH'
#!/bin/sh
out="$(dirname "$0")/engine-args.txt"
: >"$out.tmp"
for a in "$@"; do printf '%s\n' "$a" >>"$out.tmp"; done
pwd >"$(dirname "$0")/engine-cwd.txt"
mv "$out.tmp" "$out"
SH
  chmod +x "$WORK/game/quarn.exe"
}

# Starts the launcher in the game folder and waits for its window.
start_launcher() { start_launcher_from "$WORK/game"; }

# start_launcher_from FOLDER [ARGUMENT...]: starts the launcher in FOLDER with the given
# arguments and waits for its window.
start_launcher_from() {
  local folder=$1
  shift
  (cd "$folder" && exec "$LAUNCHER" "$@") >"$WORK/launcher.log" 2>&1 &
  LAUNCHER_PID=$!
  PIDS+=($LAUNCHER_PID)
  local i
  WINDOW=
  for i in $(seq 200); do
    # This launcher's own: another one may still be open.
    WINDOW=$(xdotool search --all --onlyvisible --pid "$LAUNCHER_PID" --name '^Quarn Launcher$' 2>/dev/null | head -n1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.05
  done
  [ -n "$WINDOW" ] || fail "the launcher window did not appear"
  wait_launcher_focused
}

# Waits until a window of the launcher's (its main window, or a message box it opened
# first) has the focus, so that keys reach it. The window manager may keep the focus from
# a new window that comes while another one was in use (more so on a loaded machine), so
# the window asks for it as a pager would, each second until it has it.
wait_launcher_focused() {
  local i active
  for i in $(seq 400); do
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [ -n "$active" ] && [ "$(xdotool getwindowpid "$active" 2>/dev/null || true)" = "$LAUNCHER_PID" ] && return 0
    [ $((i % 20)) -eq 1 ] && { xdotool windowactivate "$WINDOW" 2>/dev/null || true; }
    sleep 0.05
  done
  fail "no window of the launcher got the focus"
}

# Sets X, Y, WIDTH and HEIGHT to the launcher's client area on the screen. (xwininfo, as
# xdotool's geometry is off by the frame under a reparenting window manager.)
client_geometry() {
  local info
  info=$(xwininfo -id "$WINDOW")
  X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  WIDTH=$(awk '/Width:/ {print $NF}' <<<"$info")
  HEIGHT=$(awk '/Height:/ {print $NF}' <<<"$info")
}

# click_twips LEFT TOP WIDTH HEIGHT: clicks the centre of a control placed in twips
# relative to the window's client area.
click_twips() {
  local scale x y
  client_geometry
  # The client area is 7695 twips wide, whatever scale the window chose for its fonts.
  scale=$(awk -v w="$WIDTH" 'BEGIN { printf "%.4f", w * 15 / 7695 }')
  x=$(awk -v l="$1" -v w="$3" -v s="$scale" -v o="$X" 'BEGIN { printf "%d", o + (l + w / 2) / 15 * s }')
  y=$(awk -v t="$2" -v h="$4" -v s="$scale" -v o="$Y" 'BEGIN { printf "%d", o + (t + h / 2) / 15 * s }')
  click_at "$x" "$y"
}

# click_at X Y: clicks the screen point. Debian's xdotool 3.20160805 `mousemove --sync` waits
# for a motion that never comes when the pointer already stands where it is sent, so the
# pointer first goes, with --sync, to a point of the top row that is neither where it
# stands nor X Y.
click_at() {
  local at away
  at=$(xdotool getmouselocation | awk '{sub("x:", "", $1); sub("y:", "", $2); print $1 "," $2}')
  for away in 0 1 2; do
    [ "$away,0" != "$at" ] && [ "$away,0" != "$1,$2" ] && break
  done
  xdotool mousemove --sync "$away" 0
  xdotool mousemove --sync "$1" "$2" click 1
}

# Buttons below the tab control.
click_launch() { click_twips 210 4890 1395 345; }
click_reset() { click_twips 2190 4890 1395 345; }
click_save() { click_twips 4170 4890 1395 345; }
click_exit() { click_twips 6120 4890 1395 345; }

# Waits until the launcher process has ended; fails after a few seconds.
wait_launcher_gone() {
  local i
  for i in $(seq 200); do kill -0 "$LAUNCHER_PID" 2>/dev/null || return 0; sleep 0.05; done
  fail "the launcher did not end"
}

# Asks the window manager to close the launcher's window, as its frame's close box does.
close_through_frame() { wmctrl -i -c "$WINDOW"; }

launcher_running() { kill -0 "$LAUNCHER_PID" 2>/dev/null; }

# Waits until a message box of the launcher's (titled as its main window) shows beside the
# main window with the focus, and sets BOX to it; a box that shows without the focus asks
# for it each second, as in wait_launcher_focused.
wait_for_message() {
  local i w active
  for i in $(seq 400); do
    active=$(xdotool getactivewindow 2>/dev/null || true)
    for w in $(xdotool search --all --onlyvisible --pid "$LAUNCHER_PID" --name '^Quarn Launcher$' 2>/dev/null || true); do
      [ "$w" != "$WINDOW" ] || continue
      [ "$w" = "$active" ] && { BOX=$w; return 0; }
      [ $((i % 20)) -eq 0 ] && { xdotool windowactivate "$w" 2>/dev/null || true; }
    done
    sleep 0.05
  done
  fail "no message box came up with the focus"
}

# The launcher's message boxes on the screen.
message_boxes() {
  local w count=0
  for w in $(xdotool search --all --onlyvisible --pid "$LAUNCHER_PID" --name '^Quarn Launcher$' 2>/dev/null || true); do
    [ "$w" != "$WINDOW" ] && count=$((count + 1))
  done
  echo "$count"
}

# Closes the message box that is open (OK has the focus) by pressing Return, and waits
# until it has gone.
press_return() {
  local i
  wait_for_message
  xdotool key --clearmodifiers Return
  for i in $(seq 400); do
    xwininfo -id "$BOX" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.05
  done
  fail "the message box did not close"
}

# store_value KEY: the stored text of KEY in the [Startup] section.
store_value() {
  awk -v key="$1" -F= '/^\[/{s=($0=="[Startup]")} s && $1==key {sub(/^[^=]*=/, ""); print; exit}' "$STORE"
}

wait_for_file() {
  local i
  for i in $(seq 100); do [ -e "$1" ] && return 0; sleep 0.05; done
  fail "$1 did not appear"
}

# Skips the test unless slow_folder_fs was built and /dev/fuse can be opened.
require_slow_folder_fs() {
  FS=${QUARN_SLOW_FOLDER_FS:-}
  [ -n "$FS" ] && [ -x "$FS" ] || { echo "SKIP: slow_folder_fs was not built (it needs libfuse3-dev)"; exit 77; }
  [ -c /dev/fuse ] || { echo "SKIP: there is no /dev/fuse"; exit 77; }
  [ -r /dev/fuse ] && [ -w /dev/fuse ] || { echo "SKIP: /dev/fuse cannot be opened by $(id -un)"; exit 77; }
}

# mount_slow_folder MOUNT_POINT SECONDS [hung]: serves slow_folder_fs at MOUNT_POINT, each
# request answered after SECONDS, and sets FS_PID. Skips the test when FUSE cannot mount
# here. The folder goes before the work folder is removed, which would otherwise wait on it.
mount_slow_folder() {
  FS_MOUNT=$1
  "$FS" "$@" >"$WORK/fs.log" 2>&1 &
  FS_PID=$!
  trap unmount_slow_folder EXIT
  for _ in $(seq 100); do
    grep -q mounted "$WORK/fs.log" 2>/dev/null && break
    kill -0 "$FS_PID" 2>/dev/null || break
    sleep 0.05
  done
  if ! grep -q mounted "$WORK/fs.log"; then
    echo "SKIP: a FUSE file system cannot be mounted here: $(tr '\n' ' ' <"$WORK/fs.log")"
    exit 77
  fi
}

# Nothing looks at the mount point on the way out: a volume that does not answer would
# hold the end up for its whole delay.
unmount_slow_folder() {
  kill "$FS_PID" 2>/dev/null || true
  wait "$FS_PID" 2>/dev/null || true
  umount -l "$FS_MOUNT" 2>/dev/null || true
  cleanup
}
