#!/usr/bin/env bash
# Stored folders on a share that does not answer: a FUSE folder whose directory read and
# name lookups take 30 s, as PWADPATH, DEMOPATH and SAVEPATH. The window still maps within
# the usual wait, with the patch list of a real folder filled; Launch Game without a PWAD
# works, Save Settings keeps the stored folder texts and the stored file positions of those
# folders, and Exit and the frame's close box end the program promptly and cleanly, with
# the reads still waiting on the share.
source "$(dirname "$0")/lib.sh"

require_slow_folder_fs

NAS="$WORK/nas"
mkdir -p "$NAS" "$WORK/patches"
touch "$WORK/patches/fix.deh"
mount_slow_folder "$NAS" 30

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"
{
  echo "[Startup]"
  echo "Game=2"
  echo "DEH=1"
  echo "DEHUSE=0"
  echo "DEHPATH=$WORK/patches"
  echo "PWADPATH=$NAS"
  echo "PWADUSE=3"
  echo "LIST3=2"
  echo "DEMOPATH=$NAS"
  echo "SAVEPATH=$NAS"
} >"$STORE"

# seconds_since START: the time since START (from date +%s.%N) in seconds.
seconds_since() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }'; }

echo "--- the window maps without the folder that does not answer"
started=$(date +%s.%N)
start_launcher
echo "window shown after $(seconds_since "$started") s"
if [ -n "${QUARN_E2E_SCREENSHOTS:-}" ]; then
  import -window root "$QUARN_E2E_SCREENSHOTS/slow-folder.png"
fi

echo "--- Launch Game without a PWAD starts the engine"
click_launch
wait_for_file "$WORK/game/engine-args.txt"
args=$(cat "$WORK/game/engine-args.txt")
grep -qxF -- "doom2.wad" <<<"$args" || fail "engine arguments: $args"
grep -qxF -- "$WORK/patches/fix.deh" <<<"$args" || fail "the patch of the folder that answers: $args"
! grep -qxF -- "-file" <<<"$args" || fail "a PWAD was passed: $args"
launcher_running || fail "the launcher ended after a launch that should stay"

echo "--- Save Settings keeps the folder texts of the share"
rm -f "$STORE"
click_save
wait_for_file "$STORE"
for _ in $(seq 100); do [ -n "$(store_value SAVEPATH)" ] && break; sleep 0.1; done
for key in PWADPATH DEMOPATH SAVEPATH; do
  [ "$(store_value "$key")" = "$NAS" ] || fail "stored $key is '$(store_value "$key")', expected $NAS"
done
[ "$(store_value DEHPATH)" = "$WORK/patches" ] || fail "stored DEHPATH is '$(store_value DEHPATH)'"
[ "$(store_value LIST3)" = "2" ] || fail "stored LIST3 is '$(store_value LIST3)', expected the stored 2"

echo "--- with Use Custom PWAD ticked, Save Settings writes the stored PWAD position back"
click_twips $((60 + 180 + 120)) $((150 + 2550 + 1350)) 1995 195 # Check1
rm -f "$STORE"
click_save
wait_for_file "$STORE"
for _ in $(seq 100); do [ -n "$(store_value SAVEPATH)" ] && break; sleep 0.1; done
[ "$(store_value PWAD)" = "1" ] || fail "Use Custom PWAD was not ticked: PWAD is '$(store_value PWAD)'"
[ "$(store_value PWADUSE)" = "3" ] || fail "stored PWADUSE is '$(store_value PWADUSE)', expected the stored 3"

echo "--- Exit ends the program promptly and cleanly"
started=$(date +%s.%N)
click_exit
wait_launcher_gone
echo "ended $(seconds_since "$started") s after the click"
status=0
wait "$LAUNCHER_PID" || status=$?
[ "$status" -eq 0 ] || fail "the launcher ended with status $status: $(cat "$WORK/launcher.log")"
! grep -Eiq 'corrupted|double free|sanitizer|segmentation|abort' "$WORK/launcher.log" ||
  fail "the end was not clean: $(cat "$WORK/launcher.log")"

echo "--- closing through the frame ends it promptly too"
start_launcher
started=$(date +%s.%N)
close_through_frame
wait_launcher_gone
echo "ended $(seconds_since "$started") s after the close"
[ "$(store_value PWADPATH)" = "$NAS" ] || fail "the close changed PWADPATH"

echo "PASS"
