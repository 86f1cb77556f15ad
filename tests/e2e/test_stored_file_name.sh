#!/usr/bin/env bash
# The stored PWAD follows its file: a store that selects map01.wad by its position, saved
# once, then a new file that sorts before it in the PWAD folder; the next start still
# selects map01.wad, and its save writes the new position and the same name. A store from
# before the names were kept still starts by the position, as it always did.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/engine_watch.sh"

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"
mkdir -p "$WORK/wads"
touch "$WORK/wads/e1.wad" "$WORK/wads/map01.wad"
printf '[Startup]\nGame=2\nPWAD=1\nPWADPATH=%s\nPWADUSE=1\n' "$WORK/wads" >"$STORE"

# launch_arguments: the PWAD the engine gets from Launch Game.
launched_pwad() {
  rm -f "$WORK/game/engine-args.txt"
  press_launch
  wait_for_file "$WORK/game/engine-args.txt"
  grep -A1 -x -- -file "$WORK/game/engine-args.txt" | tail -n1
}

start_launcher
[ "$(launched_pwad)" = "$WORK/wads/map01.wad" ] || fail "the stored position did not select map01.wad"
shot name-before-save
press_save
wait_stored PWADFILE map01.wad
[ "$(store_value PWADUSE)" = 1 ] || fail "PWADUSE is '$(store_value PWADUSE)' after Save"
cp "$STORE" "$WORK/store-before.ini"
press_exit
wait_launcher_gone

touch "$WORK/wads/aaa.wad"
start_launcher
[ "$(launched_pwad)" = "$WORK/wads/map01.wad" ] || fail "after a new file the start selected another PWAD"
shot name-after-new-file
press_save
wait_stored PWADUSE 2
[ "$(store_value PWADFILE)" = map01.wad ] || fail "PWADFILE is '$(store_value PWADFILE)' after the second Save"
[ "$(store_value PWADUSE)" = 2 ] || fail "PWADUSE is '$(store_value PWADUSE)', not the new position 2"
press_exit
wait_launcher_gone
if [ -n "${QUARN_SHOTS:-}" ]; then
  cp "$WORK/store-before.ini" "$QUARN_SHOTS/store-before.ini"
  cp "$STORE" "$QUARN_SHOTS/store-after.ini"
fi

# A store without the name: the position decides, as before.
printf '[Startup]\nGame=2\nPWAD=1\nPWADPATH=%s\nPWADUSE=1\n' "$WORK/wads" >"$STORE"
start_launcher
[ "$(launched_pwad)" = "$WORK/wads/e1.wad" ] || fail "a store without PWADFILE did not start by its position"
echo "PASS: the stored PWAD follows its file; an older store starts by its position"
