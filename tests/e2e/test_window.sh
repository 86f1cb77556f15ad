#!/usr/bin/env bash
# The built launcher under Xvfb with real clicks: launching a fake engine, saving, Reset,
# Exit, a launch that closes the launcher, a missing engine, and closing through the frame.
source "$(dirname "$0")/lib.sh"

# Controls by their places in twips within the client area (tab page controls add the tab
# control's and their frame's offsets).
click_use_pwad() { click_twips 360 4050 1995 195; }       # Check1
click_no_monsters() { click_twips 4230 3180 1245 195; }   # Check2
click_fast_monsters() { click_twips 4230 3390 1305 195; } # Check3

# A text as an INI value, quoted the way the store writes texts with special characters.
ini_quote() {
  local text=${1//\\/\\\\}
  printf '"%s"' "${text//\"/\\\"}"
}

write_store() {
  mkdir -p "$XDG_CONFIG_HOME"
  { echo "[Startup]"; printf '%s\n' "$@"; } >"$STORE"
}

# The worked example: DOOM II, MAP07, Ultra-Violence, fast monsters, 640 x 480 at 8 bit.
EXAMPLE=(Game=2 LEVEL=6 SKILL=3 FASTMONSTERS=1 OP1=0 OP4=1 OP9=1)
EXAMPLE_ARGS=$'-iwad\ndoom2.wad\n-fastmonsters\n-width\n640\n-height\n480\n-bpp\n8\n-warp\n07\n-skill\n4'

expect_store() { # KEY VALUE; a save of a large store may take a moment, slower still under sanitizers
  local got i
  for i in $(seq 100); do
    got=$(store_value "$1" 2>/dev/null || true)
    [ "$got" = "$2" ] && return 0
    sleep 0.1
  done
  fail "stored $1 is '$got', expected '$2'"
}

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"

echo "--- launch stays open and passes the worked example's arguments"
write_store "${EXAMPLE[@]}"
start_launcher
click_launch
wait_for_file "$WORK/game/engine-args.txt"
[ "$(cat "$WORK/game/engine-args.txt")" = "$EXAMPLE_ARGS" ] ||
  fail "engine arguments: $(cat "$WORK/game/engine-args.txt")"
[ "$(cat "$WORK/game/engine-cwd.txt")" = "$WORK/game" ] || fail "engine working folder"
launcher_running || fail "the launcher ended after a launch that should stay"

echo "--- Save Settings writes the full set"
rm -f "$STORE"
click_save
wait_for_file "$STORE"
keys=$(awk '/^\[/{s=($0=="[Startup]")} s && /=/' "$STORE" | wc -l)
# The 50 option keys with PWAD and DEH off, and the demo's file name, DEMOFILE.
[ "$keys" -eq 51 ] || fail "Save Settings wrote $keys keys, expected 51"
expect_store DEMOFILE ""
expect_store Game 2
expect_store LEVEL 6
expect_store SKILL 3
expect_store FASTMONSTERS 1
expect_store OP4 1
expect_store OP1 0
expect_store TXT6 100
expect_store SAVEGAMESEL 0

echo "--- closing through the frame writes PWAD alone"
click_use_pwad
click_fast_monsters
close_through_frame
wait_launcher_gone
expect_store PWAD 1
expect_store FASTMONSTERS 1

echo "--- Reset, then Save Settings stores the reset values"
write_store "${EXAMPLE[@]}" OP5=1 OP6=1 OP9=0 ENABDEMO=1 CloseLauncherOnLaunch=0
start_launcher
click_reset
click_save
expect_store Game 0
expect_store OP1 1
expect_store OP4 0
expect_store OP5 0
expect_store OP9 1
expect_store OP6 0
expect_store FASTMONSTERS 0
expect_store ENABDEMO 1
expect_store LEVEL 0
click_exit
wait_launcher_gone

echo "--- Exit saves when Save Settings on exit is ticked"
write_store "${EXAMPLE[@]}" SaveSettingsOnExit=1
start_launcher
click_fast_monsters
click_exit
wait_launcher_gone
expect_store FASTMONSTERS 0
expect_store SaveSettingsOnExit 1

echo "--- Exit does not save when the switch is greyed"
write_store "${EXAMPLE[@]}" SaveSettingsOnExit=2
start_launcher
click_fast_monsters
click_exit
wait_launcher_gone
expect_store FASTMONSTERS 1

echo "--- a closing launch starts the engine and ends without saving"
rm -f "$WORK/game/engine-args.txt"
write_store "${EXAMPLE[@]}" CloseLauncherOnLaunch=1
start_launcher
click_no_monsters
click_launch
wait_launcher_gone
wait_for_file "$WORK/game/engine-args.txt"
[ -z "$(store_value NOMONSTERS)" ] || fail "a closing launch without saving wrote the store"

echo "--- a missing engine is reported and the window stays"
rm -f "$WORK/game/quarn.exe" "$WORK/game/engine-args.txt"
write_store "${EXAMPLE[@]}"
start_launcher
click_launch
wait_for_message
press_return
launcher_running || fail "the launcher ended after the missing-engine message"
[ "$(message_boxes)" -eq 0 ] || fail "the message box is still open"
[ ! -e "$WORK/game/engine-args.txt" ] || fail "something was started"

echo "--- folder and file names with blanks, quotes and shell characters arrive whole"
install_fake_engine
rm -f "$WORK/game/engine-args.txt"
odd="$WORK/-odd \$(touch pwned) it's; \"Ünïcode\""
mkdir -p "$odd"
touch "$odd/my map.wad" "$odd/fix; it.deh" "$odd/run \$(id).lmp"
write_store "${EXAMPLE[@]}" PWAD=1 PWADUSE=0 DEH=1 DEHUSE=0 ENABDEMO=1 OP14=1 LIST3=0 \
  "PWADPATH=$(ini_quote "$odd")" "DEHPATH=$(ini_quote "$odd")" "DEMOPATH=$(ini_quote "$odd")"
# Once from the hand-written store, once more from the store the launcher saved itself.
for round in written saved; do
  rm -f "$WORK/game/engine-args.txt"
  start_launcher
  click_launch
  wait_for_file "$WORK/game/engine-args.txt"
  grep -qxF -- "$odd/my map.wad" "$WORK/game/engine-args.txt" || fail "$round: PWAD argument: $(cat "$WORK/game/engine-args.txt")"
  grep -qxF -- "$odd/fix; it.deh" "$WORK/game/engine-args.txt" || fail "$round: patch argument"
  grep -qxF -- "run \$(id).lmp" "$WORK/game/engine-args.txt" || fail "$round: demo argument"
  [ -z "$(find "$WORK" -name pwned)" ] || fail "a folder name was executed"
  rm -f "$STORE"
  click_save
  click_exit
  wait_launcher_gone
done

echo "--- a store of binary garbage: the window opens with the load defaults, a save replaces it"
head -c 3000000 /dev/urandom >"$STORE"
start_launcher
click_save
expect_store Game 0
expect_store OP1 1
expect_store TXT6 100
[ -f "$STORE.bad" ] || fail "the damaged store was not kept beside the new one"
click_exit
wait_launcher_gone

echo "PASS"
