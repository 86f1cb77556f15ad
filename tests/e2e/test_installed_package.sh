#!/usr/bin/env bash
# The Debian package as a user gets it: `cpack -G DEB` of the build, unpacked into a scratch
# root with dpkg-deb -x, and the installed program started from the home folder with a game
# folder as its argument, as the desktop entry and a file manager start it. It must offer
# that folder's games, not the home folder's, and start the engine there.
source "$(dirname "$0")/lib.sh"

BUILD=$(cd "$(dirname "$LAUNCHER")" && pwd)
[ -f "$BUILD/CPackConfig.cmake" ] || fail "$BUILD is not the build folder of $LAUNCHER"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/test installs dpkg-dev)"; exit 77; }
done

deb=$(build_package "$BUILD")
dpkg-deb -x "$deb" "$WORK/root"
LAUNCHER="$WORK/root/usr/games/quarn-launcher"
[ -x "$LAUNCHER" ] || fail "the .deb installs no /usr/games/quarn-launcher"
exec_line=$(sed -n 's/^Exec=//p' "$WORK/root/usr/share/applications/org.quarnlauncher.QuarnLauncher.desktop")
[ "$exec_line" = "quarn-launcher %f" ] || fail "the installed desktop entry runs '$exec_line'"

# The game folder holds an engine, DOOM II and Plutonia; the home folder, where the
# launcher is started, holds Ultimate DOOM's IWAD and an engine of its own.
install_fake_engine
touch "$WORK/game/Doom2.wad" "$WORK/game/Plutonia.wad" "$HOME/Doom.wad"
cp "$WORK/game/quarn.exe" "$HOME/quarn.exe"
GAME_FOLDER=$(cd "$WORK/game" && pwd -P)

start_display

# launch_stored GAME: starts the installed program for the game folder with GAME stored
# as the chosen game's list position, presses "Launch Game", and closes the window.
launch_stored() {
  rm -f "$WORK/game/engine-args.txt" "$HOME/engine-args.txt"
  printf '[Startup]\nGame=%s\nLEVEL=0\nSKILL=2\n' "$1" >"$STORE"
  start_launcher_from "$HOME" "$GAME_FOLDER"
  click_launch
}

echo "--- the game folder's games start there"
while read -r position iwad; do
  launch_stored "$position"
  wait_for_file "$WORK/game/engine-args.txt"
  [ "$(head -n2 "$WORK/game/engine-args.txt")" = "-iwad"$'\n'"$iwad" ] ||
    fail "game $position: engine arguments $(cat "$WORK/game/engine-args.txt")"
  [ "$(cat "$WORK/game/engine-cwd.txt")" = "$GAME_FOLDER" ] || fail "game $position: the engine ran in $(cat "$WORK/game/engine-cwd.txt")"
  [ ! -e "$HOME/engine-args.txt" ] || fail "game $position: the home folder's engine was started"
  close_through_frame
  wait_launcher_gone
done <<ROWS
2 doom2.wad
5 plutonia.wad
ROWS

echo "--- the home folder's IWAD is not offered: Ultimate DOOM is a placeholder there"
rm -f "$XDG_STATE_HOME/quarn-launcher/engine.log"
launch_stored 1
launcher_running || fail "the launcher ended"
# The window handles the click before the close that follows it, and a launch begins the
# engine's log before the click's handling ends: with the window gone, no log means no launch.
close_through_frame
wait_launcher_gone
[ ! -e "$XDG_STATE_HOME/quarn-launcher/engine.log" ] || fail "Ultimate DOOM was launched: $(cat "$XDG_STATE_HOME/quarn-launcher/engine.log")"
for folder in "$WORK/game" "$HOME"; do
  [ ! -e "$folder/engine-args.txt" ] || fail "Ultimate DOOM was launched from $folder"
done
echo "PASS: the installed package starts for the game folder it is given"
