#!/usr/bin/env bash
# A game folder and a PWAD whose names are not valid UTF-8, as a Latin-1 system writes
# them: the launcher lists the folder, finds the engine, offers only the PWAD whose name
# can reach the engine unchanged, and starts the engine in that very folder.
source "$(dirname "$0")/lib.sh"

click_use_pwad() { click_twips 360 4050 1995 195; }   # Check1
click_first_pwad() { click_twips 360 4380 1695 0; }   # the top row of File1

GAME_NAME=$'jeux\xe9'
GAME="$WORK/$GAME_NAME"
mkdir "$GAME"
# start_launcher enters $WORK/game; through this link the launcher's current folder is
# the folder itself, whose path it cannot tell as text.
rmdir "$WORK/game"
ln -s "$GAME_NAME" "$WORK/game"

# Records its arguments NUL-separated, byte for byte, and its real working folder.
cat >"$GAME/quarn.exe" <<'SH'
#!/bin/sh
printf '%s\0' "$@" >engine-args.tmp
pwd -P >engine-cwd.txt
mv engine-args.tmp engine-args.bin
SH
chmod +x "$GAME/quarn.exe"
touch "$GAME/Doom2.wad" "$GAME/b.wad" "$GAME/"$'aaa\xe9.wad'
mkdir -p "$XDG_CONFIG_HOME"
printf '[Startup]\nGame=2\n' >"$STORE"

start_display
start_launcher
click_use_pwad
# Sorted first if it were listed: the top row must be the PWAD that can travel.
click_first_pwad
# QUARN_E2E_SHOT=file.png keeps a picture of the screen at this point, for a look by eye.
if [ -n "${QUARN_E2E_SHOT:-}" ]; then import -window root "$QUARN_E2E_SHOT"; fi
click_launch
wait_for_file "$GAME/engine-args.bin"
launcher_running || fail "the launcher ended"

expected=$(printf '%s\0' -iwad doom2.wad -file ./b.wad -width 320 -height 200 -bpp 8 -warp 01 -skill 1 | od -An -c)
got=$(od -An -c <"$GAME/engine-args.bin")
[ "$got" = "$expected" ] || fail "engine arguments:$got"
[ "$(cat "$GAME/engine-cwd.txt")" = "$(cd "$GAME" && pwd -P)" ] || fail "engine working folder: $(od -c <"$GAME/engine-cwd.txt")"
click_exit
wait_launcher_gone

echo "--- the same folder given as FOLDER, by its own name"
rm "$GAME/engine-args.bin" "$GAME/engine-cwd.txt"
start_launcher_from "$WORK" "$GAME"
click_launch
wait_for_file "$GAME/engine-args.bin"
[ "$(cat "$GAME/engine-cwd.txt")" = "$(cd "$GAME" && pwd -P)" ] || fail "engine working folder: $(od -c <"$GAME/engine-cwd.txt")"
launcher_running || fail "the launcher ended"
echo "PASS"
