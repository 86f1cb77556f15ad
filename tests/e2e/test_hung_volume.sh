#!/usr/bin/env bash
# A mounted volume that does not answer at all, elsewhere on the system: a FUSE volume
# whose every look, even at the mount point's attributes or the volume's size, takes 30 s,
# as a network mount whose server is gone. None of the launcher's folders is on it. The
# window still maps at once; the PWAD picker opens within the bound, listing the volume by
# its mount point; choosing it raises "Device Not Ready" within the bound; and Exit ends
# the program promptly. The volume is mounted in a private mount namespace, over /boot,
# so that nothing else on the machine sees it, and its mount point sorts right after the
# root: one Down in the drive list reaches it.

# Into a mount namespace of its own, before anything else happens.
if [ -z "${QUARN_PRIVATE_MOUNTS:-}" ]; then
  [ "$(id -u)" = 0 ] || { echo "SKIP: a private mount namespace (unshare -m) needs root"; exit 77; }
  command -v unshare >/dev/null || { echo "SKIP: unshare is not installed"; exit 77; }
  unshare -m --propagation private true 2>/dev/null \
    || { echo "SKIP: no private mount namespace can be made here"; exit 77; }
  QUARN_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi

source "$(dirname "$0")/lib.sh"

require_slow_folder_fs
[ -d /boot ] || { echo "SKIP: there is no /boot to mount the volume over"; exit 77; }
# A volume whose mount point sorts between the root and /boot would stand in the way.
between=$(awk '{print $5}' /proc/self/mountinfo | sort | awk '$0 > "/" && $0 < "/boot"' | head -n1)
[ -z "$between" ] || { echo "SKIP: the mount point $between sorts before /boot"; exit 77; }

HUNG=/boot
mount_slow_folder "$HUNG" 30 hung
awk -v m="$HUNG" '$5 == m && / - fuse/' /proc/self/mountinfo | grep -q . || fail "the volume is not in the mount table"

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"
mkdir -p "$WORK/wads" "$WORK/saves"
touch "$WORK/wads/map01.wad"
{
  echo "[Startup]"
  echo "Game=2"
  echo "PWADPATH=$WORK/wads"
  echo "SAVEPATH=$WORK/saves"
} >"$STORE"

# seconds_since START: the time since START (from date +%s.%N) in seconds.
seconds_since() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.2f", e - s }'; }

# wait_window TITLE: waits up to 20 s (far below the volume's 30 s) for a visible window
# of that title and sets FOUND to it.
wait_window() {
  FOUND=
  for _ in $(seq 400); do
    FOUND=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$FOUND" ] && return 0
    sleep 0.05
  done
  fail "no window \"$1\" within 20 s"
}

shot() {
  if [ -n "${QUARN_E2E_SCREENSHOTS:-}" ]; then
    sleep 0.3 # a picture for the eye, once the new window has drawn itself
    import -window root "$QUARN_E2E_SCREENSHOTS/$1.png"
  fi
}

echo "--- the window maps while the volume does not answer"
started=$(date +%s.%N)
start_launcher
echo "window shown after $(seconds_since "$started") s"

echo "--- Set PWAD Folder opens the picker, with the volume listed by its mount point"
started=$(date +%s.%N)
click_twips 2130 4260 1725 285
wait_window "Looking for folder..."
PICKER=$FOUND
echo "picker shown after $(seconds_since "$started") s"
shot hung-volume-picker

echo "--- choosing the volume raises Device Not Ready"
# The folder list has the focus; Tab reaches the drive list, Down its next drive.
xdotool key --window "$PICKER" --clearmodifiers Tab
started=$(date +%s.%N)
xdotool key --window "$PICKER" --clearmodifiers Down
wait_window "Device Not Ready"
echo "Device Not Ready shown after $(seconds_since "$started") s"
shot hung-volume-not-ready

echo "--- Cancel, Cancel and Exit end the program promptly"
# Retry has the focus; Tab reaches Cancel.
xdotool key --clearmodifiers Tab space
for _ in $(seq 200); do
  xdotool search --onlyvisible --name '^Device Not Ready$' >/dev/null 2>&1 || break
  sleep 0.05
done
! xdotool search --onlyvisible --name '^Device Not Ready$' >/dev/null 2>&1 || fail "Device Not Ready stayed"
launcher_running || fail "the launcher ended"
# The picker's Cancel: Dir2, Drive2, OK, Cancel; the drive list has the focus again.
xdotool key --window "$PICKER" --clearmodifiers Tab Tab space
for _ in $(seq 200); do
  xdotool search --onlyvisible --name '^Looking for folder\.\.\.$' >/dev/null 2>&1 || break
  sleep 0.05
done
! xdotool search --onlyvisible --name '^Looking for folder\.\.\.$' >/dev/null 2>&1 || fail "the picker stayed"
started=$(date +%s.%N)
click_exit
wait_launcher_gone
echo "ended $(seconds_since "$started") s after the click"

echo "PASS"
