#!/usr/bin/env bash
# The real engine's failures as a player meets them, with the game folder scripts/run
# prepares (Chocolate Doom behind quarn.exe): a DeHackEd patch that is not one, and an IWAD
# the launcher finds under its own name while the engine, given it in lower case, does not.
# Each start's output is in the engine's log, and the launcher's box shows its last lines.
# Chocolate Doom shows an error box of its own when its output is no terminal, and ends only
# once it is closed, which a player may do after the 5 seconds. Without a display it can
# show none and ends at once, as it does when started from a terminal; so its quarn.exe here
# starts it without one.
SCRIPTS_DIR=$(cd "$(dirname "$0")/../../scripts" && pwd)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
source "$(dirname "$0")/engine_watch.sh"
source "$SCRIPTS_DIR/demo_folder.sh"

[ -n "$(find_engine)" ] || { echo "SKIP: chocolate-doom is not installed (scripts/test installs it)"; exit 77; }
[ -n "$(find_freedoom_iwad freedoom2.wad)" ] || { echo "SKIP: freedoom is not installed (scripts/test installs it)"; exit 77; }
prepare_demo_folder "$WORK/game" || fail "the game folder could not be prepared"
printf '#!/bin/sh\nexec env -u DISPLAY -u WAYLAND_DISPLAY %s "$@"\n' "$(find_engine)" >"$WORK/game/quarn.exe"
export SDL_AUDIODRIVER=dummy

start_display
start_session_bus || { echo "SKIP: no session bus with AT-SPI could start: $(cat "$WORK/bus.log" 2>/dev/null)"; exit 77; }

# A broken patch: DOOM II with "DeHackEd Patch" on and patch.deh selected.
mkdir -p "$WORK/patches"
echo "this is no patch" >"$WORK/patches/patch.deh"
printf '[Startup]\nGame=2\nLEVEL=0\nSKILL=2\nDEH=1\nDEHPATH=%s\nDEHUSE=0\n' "$WORK/patches" >"$STORE"
start_launcher
atspi wait "page tab" "Game Parameters" selected || fail "the launcher did not join the accessibility bus"
press_launch
PATCH_MESSAGE="Error: QUARN.EXE ended with status 255 within 5 seconds of its start."
wait_failure_box "$PATCH_MESSAGE"
shot failure-broken-patch
text=$(failure_box_text)
# Its complaint goes out on its standard error at once, the rest of its output only as it
# ends: in the log the complaint comes first, and the box's last lines end with the patch.
grep -qF " loading $WORK/patches/patch.deh" <<<"$text" || fail "the box lacks the engine's last lines: $text"
grep -qF "quarn.exe -iwad doom2.wad  -deh $WORK/patches/patch.deh" <<<"$text" || fail "the box lacks the command line: $text"
grep -qF "$WORK/patches/patch.deh:1: This is not a valid dehacked patch file!" "$ENGINE_LOG" || fail "the log lacks the complaint: $(cat "$ENGINE_LOG")"
press_return
wait_box_closed "$PATCH_MESSAGE"
press_exit
wait_launcher_gone

# A missing IWAD: DOOM II is listed, and then its IWAD goes (the engine finds it under
# either spelling).
printf '[Startup]\nGame=2\nLEVEL=0\nSKILL=2\n' >"$STORE"
start_launcher
atspi wait "page tab" "Game Parameters" selected || fail "the launcher did not join the accessibility bus"
rm "$WORK/game/Doom2.wad" "$WORK/game/doom2.wad"
press_launch
wait_failure_box "$PATCH_MESSAGE"
shot failure-missing-iwad
text=$(failure_box_text)
grep -qF "IWAD file 'doom2.wad' not found!" <<<"$text" || fail "the box lacks the engine's complaint: $text"
grep -qF "This is not a valid dehacked patch file!" "$ENGINE_LOG.1" || fail "the patch start's log did not move to engine.log.1"
press_return
wait_box_closed "$PATCH_MESSAGE"
echo "PASS: a broken patch and a missing IWAD are reported with the engine's own lines"
