#!/usr/bin/env bash
# The built launcher under Xvfb with store names that lead elsewhere: a FIFO, a link to a
# folder, and the store's lock held by another launcher. The window opens at once, Save
# Settings reports the failure, and nothing around the store changes.
source "$(dirname "$0")/lib.sh"

command -v flock >/dev/null || { echo "SKIP: flock is not installed"; exit 77; }

start_display
install_fake_engine

echo "--- a FIFO in the store's place: the window opens, Save Settings is refused"
mkfifo "$STORE"
start_launcher
click_save
wait_for_message
press_return
[ -p "$STORE" ] || fail "the FIFO was replaced"
[ ! -e "$STORE.bad" ] || fail "the FIFO was moved aside"
click_exit
wait_launcher_gone
rm -f "$STORE"

echo "--- a link to a folder: Save Settings is refused, the folder stays as it was"
mkdir -p "$WORK/Documents"
echo "Dear reader," >"$WORK/Documents/letter.txt"
ln -s ../Documents "$STORE"
start_launcher
click_save
wait_for_message
press_return
[ -L "$STORE" ] && [ "$(readlink "$STORE")" = ../Documents ] || fail "the link was changed"
[ "$(ls "$WORK/Documents")" = letter.txt ] || fail "the folder's files changed: $(ls "$WORK/Documents")"
[ ! -e "$WORK/Documents.bad" ] && [ ! -e "$STORE.bad" ] || fail "something was moved aside"
close_through_frame
wait_launcher_gone
[ "$(ls "$WORK/Documents")" = letter.txt ] || fail "the frame close wrote into the folder"
rm -f "$STORE"

echo "--- another launcher holding the store's lock: Save Settings fails after a while"
printf '[Startup]\nGame=0\nFASTMONSTERS=1\n' >"$STORE"
before=$(cat "$STORE")
sh -c 'exec 9>>"$0" && flock -x 9 && echo locked && exec sleep 600' "$STORE.lock" >"$WORK/holder.out" &
HOLDER=$!
PIDS+=($HOLDER)
wait_for_file "$WORK/holder.out"
for i in $(seq 100); do grep -q locked "$WORK/holder.out" && break; sleep 0.05; done
start_launcher
click_save
wait_for_message
press_return
[ "$(cat "$STORE")" = "$before" ] || fail "the store changed while another launcher held it"
kill "$HOLDER"
wait "$HOLDER" 2>/dev/null || true
click_save
for i in $(seq 100); do [ "$(store_value TXT6)" = 100 ] && break; sleep 0.1; done
[ "$(store_value TXT6)" = 100 ] || fail "Save Settings did not write once the lock was free"
[ ! -e "$STORE.lock" ] || fail "the lock file was left behind"
click_exit
wait_launcher_gone

echo "PASS"
