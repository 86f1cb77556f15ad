#!/usr/bin/env bash
# The game folder itself on a share that is slow to answer: a FUSE folder whose directory
# read and name lookups each take 10 s. The window maps within the folders' bound, with
# every game as the missing-game line; "Launch Game" reports within the bound that the
# folder did not answer, with the window free again; Exit ends the program promptly.
source "$(dirname "$0")/lib.sh"

require_slow_folder_fs

NAS="$WORK/nas"
mkdir -p "$NAS"
mount_slow_folder "$NAS" 10

start_display
# A stored game outside the list leaves "Launch Game" enabled whatever the folder holds.
printf '[Startup]\nGame=9\n' >"$STORE"

# seconds_since START: the time since START (from date +%s.%N) in seconds.
seconds_since() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }'; }
# below SECONDS LIMIT: whether SECONDS is less than LIMIT.
below() { awk -v s="$1" -v l="$2" 'BEGIN { exit !(s < l) }'; }

echo "--- the window maps within the bound, every game missing"
started=$(date +%s.%N)
start_launcher_from "$NAS"
shown=$(seconds_since "$started")
echo "window shown after $shown s"
below "$shown" 9 || fail "the window took $shown s, about the share's delay"
if [ -n "${QUARN_E2E_SCREENSHOTS:-}" ]; then
  import -window root "$QUARN_E2E_SCREENSHOTS/stalled-game-folder.png"
fi

echo "--- Launch Game reports the folder that does not answer within the bound"
started=$(date +%s.%N)
click_launch
for _ in $(seq 400); do
  [ "$(xdotool search --onlyvisible --name '^Quarn Launcher$' | wc -l)" -ge 2 ] && break
  sleep 0.05
done
[ "$(xdotool search --onlyvisible --name '^Quarn Launcher$' | wc -l)" -ge 2 ] || fail "no message box appeared"
answered=$(seconds_since "$started")
echo "message shown after $answered s"
below "$answered" 9 || fail "the message took $answered s, about the share's delay"
if [ -n "${QUARN_E2E_SCREENSHOTS:-}" ]; then
  import -window root "$QUARN_E2E_SCREENSHOTS/stalled-game-folder-launch.png"
fi
press_return
launcher_running || fail "the launcher ended after a launch that should stay"

echo "--- Exit ends the program promptly"
started=$(date +%s.%N)
click_exit
wait_launcher_gone
echo "ended $(seconds_since "$started") s after the click"

echo "PASS"
