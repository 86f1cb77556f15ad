#!/usr/bin/env bash
# A stored PWAD folder on a share that answers only after the start has stopped waiting for
# it (a FUSE folder that takes 6 s to answer each request, twice the start's bound): the
# window opens without it, its list fills once the share answers, with the stored file
# selected, and Launch Game then passes that file instead of saying that no PWAD file is
# selected.
source "$(dirname "$0")/lib.sh"

require_slow_folder_fs

NAS="$WORK/nas"
mkdir -p "$NAS"
mount_slow_folder "$NAS" 6

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"
{
  echo "[Startup]"
  echo "Game=2"
  echo "PWAD=1"
  echo "PWADUSE=0"
  echo "PWADPATH=$NAS"
} >"$STORE"

start_launcher

echo "--- once the share answers, Launch Game passes the stored PWAD"
# Until the list has filled, the launch says that no PWAD file is selected; Return closes
# that message and the next try follows. However loaded the machine, the share answers.
for _ in $(seq 120); do
  click_launch
  # Either the engine starts or the message comes.
  for _ in $(seq 400); do
    [ -e "$WORK/game/engine-args.txt" ] || [ "$(message_boxes)" -gt 0 ] && break
    sleep 0.05
  done
  [ -e "$WORK/game/engine-args.txt" ] && break
  launcher_running || fail "the launcher ended: $(cat "$WORK/launcher.log")"
  press_return
  sleep 1 # the share answers in its own time; the next try a second later
done
wait_for_file "$WORK/game/engine-args.txt"
args=$(cat "$WORK/game/engine-args.txt")
grep -qxF -- "-file" <<<"$args" || fail "no PWAD was passed: $args"
grep -qxF -- "$NAS/late.wad" <<<"$args" || fail "not the stored PWAD of the late folder: $args"
if [ -n "${QUARN_E2E_SCREENSHOTS:-}" ]; then
  import -window root "$QUARN_E2E_SCREENSHOTS/late-folder.png"
fi

echo "--- Save Settings keeps the folder and its file"
rm -f "$STORE"
click_save
wait_for_file "$STORE"
for _ in $(seq 100); do [ -n "$(store_value PWADPATH)" ] && break; sleep 0.1; done
[ "$(store_value PWADPATH)" = "$NAS" ] || fail "stored PWADPATH is '$(store_value PWADPATH)'"
[ "$(store_value PWADUSE)" = "0" ] || fail "stored PWADUSE is '$(store_value PWADUSE)'"

echo "PASS"
