#!/usr/bin/env bash
# The launcher's own command line under Xvfb: a FOLDER argument becomes the game folder,
# --help and --version print and end, and a bad argument ends the program with status 2
# and one line on stderr before any window shows.
source "$(dirname "$0")/lib.sh"

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"
mkdir -p "$WORK/-dashed"
cp "$WORK/game/quarn.exe" "$WORK/game/Doom2.wad" "$WORK/-dashed/"
printf '[Startup]\nGame=2\nLEVEL=0\nSKILL=2\n' >"$STORE"
HINT="See quarn-launcher --help."

# run_launcher ARGUMENT...: runs the launcher from $WORK until it ends by itself, which a
# shown window never does; sets STATUS, OUT and ERR.
run_launcher() {
  STATUS=0
  (cd "$WORK" && exec timeout 60 "$LAUNCHER" "$@") >"$WORK/out.txt" 2>"$WORK/err.txt" || STATUS=$?
  [ "$STATUS" -ne 124 ] || fail "the launcher kept running with: $*"
  OUT=$(cat "$WORK/out.txt")
  ERR=$(cat "$WORK/err.txt")
}

echo "--- bad arguments: status 2, one line on stderr, no window"
# Rows: the expected line on stderr | the arguments, separated by |.
while IFS='|' read -r expected args; do
  IFS='|' read -r -a argv <<<"$args"
  [ "$args" != "<empty>" ] || argv=("")
  run_launcher "${argv[@]}"
  [ "$STATUS" -eq 2 ] || fail "status $STATUS for '$args', expected 2"
  [ "$ERR" = "$expected" ] || fail "for '$args' stderr was: $ERR"
  [ -z "$OUT" ] || fail "for '$args' stdout was: $OUT"
done <<ROWS
quarn-launcher: Unknown option 'bogus'. $HINT|--bogus
quarn-launcher: Unknown option 'x'. $HINT|-x
quarn-launcher: Unknown option 'dashed'. $HINT|-dashed
quarn-launcher: Unknown option 'vh'. $HINT|-vh
quarn-launcher: Unknown option 'folder'. $HINT|--folder=$WORK/game
quarn-launcher: The folder '$WORK/missing' does not exist. $HINT|$WORK/missing
quarn-launcher: The folder 'missing' does not exist. $HINT|missing
quarn-launcher: The folder '' does not exist. $HINT|<empty>
quarn-launcher: '$WORK/game/Doom2.wad' is not a folder. $HINT|$WORK/game/Doom2.wad
quarn-launcher: Only one FOLDER may be given, not 2. $HINT|$WORK/game|$WORK/game
ROWS
[ "$(cat "$STORE")" = $'[Startup]\nGame=2\nLEVEL=0\nSKILL=2' ] || fail "a refused start changed the store"

echo "--- --help and --version print to stdout and end with status 0"
run_launcher --help
[ "$STATUS" -eq 0 ] || fail "--help ended with $STATUS"
[ "$(head -n1 <<<"$OUT")" = "Usage: $LAUNCHER [options] [FOLDER]" ] || fail "--help printed: $OUT"
grep -q "FOLDER is the game folder" <<<"$OUT" || fail "--help does not explain FOLDER: $OUT"
run_launcher --version
[ "$STATUS" -eq 0 ] || fail "--version ended with $STATUS"
[ "$OUT" = "Quarn Launcher 2.0" ] || fail "--version printed: $OUT"

echo "--- without a display, as in a terminal over ssh, the usage and the version still print"
# Rows: the arguments | the first line on stdout | a text that a later line holds.
# "-style --help": Qt takes --help as the style's name, the launcher prints the usage all the same.
while IFS='|' read -r args first later; do
  read -r -a argv <<<"$args"
  STATUS=0
  (cd "$WORK" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR timeout 60 "$LAUNCHER" "${argv[@]}") \
    >"$WORK/out.txt" 2>"$WORK/err.txt" || STATUS=$?
  [ "$STATUS" -eq 0 ] || fail "'$args' without a display ended with $STATUS: $(cat "$WORK/err.txt")"
  [ "$(head -n1 "$WORK/out.txt")" = "$first" ] || fail "'$args' without a display printed: $(cat "$WORK/out.txt")"
  grep -qF -- "$later" "$WORK/out.txt" || fail "'$args' without a display lacks '$later': $(cat "$WORK/out.txt")"
done <<ROWS
--help|Usage: $LAUNCHER [options] [FOLDER]|The game folder to start in.
-h|Usage: $LAUNCHER [options] [FOLDER]|FOLDER is the game folder
--help-all|Usage: $LAUNCHER [options] [FOLDER]|--platform <platformName[:options]>
--version|Quarn Launcher 2.0|Quarn Launcher 2.0
-v|Quarn Launcher 2.0|Quarn Launcher 2.0
-style Fusion --version|Quarn Launcher 2.0|Quarn Launcher 2.0
-style --help|Usage: $LAUNCHER [options] [FOLDER]|The game folder to start in.
-display :99 --help|Usage: $LAUNCHER [options] [FOLDER]|The game folder to start in.
-name quarn -visual 33 --version|Quarn Launcher 2.0|Quarn Launcher 2.0
-platform xcb --version|Quarn Launcher 2.0|Quarn Launcher 2.0
--platform xcb --help|Usage: $LAUNCHER [options] [FOLDER]|The game folder to start in.
-h -platform xcb|Usage: $LAUNCHER [options] [FOLDER]|The game folder to start in.
-platform xcb --help-all|Usage: $LAUNCHER [options] [FOLDER]|--platform <platformName[:options]>
ROWS

echo "--- the usage and the version print their own text alone, with no runtime folder named"
# Rows: the arguments. Qt warns on stderr when a GUI application starts without
# XDG_RUNTIME_DIR; these answers start none.
while read -r -a argv; do
  STATUS=0
  (cd "$WORK" && exec env -u XDG_RUNTIME_DIR timeout 60 "$LAUNCHER" "${argv[@]}") \
    >"$WORK/out.txt" 2>"$WORK/err.txt" || STATUS=$?
  [ "$STATUS" -eq 0 ] || fail "'${argv[*]}' ended with $STATUS"
  [ -s "$WORK/out.txt" ] || fail "'${argv[*]}' printed nothing"
  [ ! -s "$WORK/err.txt" ] || fail "'${argv[*]}' printed on stderr: $(cat "$WORK/err.txt")"
done <<ROWS
--help
--version
-h
-v
-style --help
-platform xcb --version
ROWS

echo "--- without a display, a bad argument still ends with status 2 and its one line"
# Rows: the expected line on stderr | the arguments, separated by |. Qt's own options and
# their values are no folders.
while IFS='|' read -r expected args; do
  IFS='|' read -r -a argv <<<"$args"
  STATUS=0
  (cd "$WORK" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR timeout 60 "$LAUNCHER" "${argv[@]}") \
    >"$WORK/out.txt" 2>"$WORK/err.txt" || STATUS=$?
  [ "$STATUS" -eq 2 ] || fail "'$args' without a display ended with $STATUS: $(cat "$WORK/err.txt")"
  [ "$(cat "$WORK/err.txt")" = "$expected" ] || fail "'$args' without a display printed: $(cat "$WORK/err.txt")"
done <<ROWS
quarn-launcher: The folder '$WORK/missing' does not exist. $HINT|$WORK/missing
quarn-launcher: '$WORK/game/Doom2.wad' is not a folder. $HINT|$WORK/game/Doom2.wad
quarn-launcher: Unknown option 'bogus'. $HINT|--bogus
quarn-launcher: Only one FOLDER may be given, not 2. $HINT|game|game
quarn-launcher: The folder 'missing' does not exist. $HINT|-style|Fusion|-reverse|missing
quarn-launcher: The folder 'missing' does not exist. $HINT|--platform|xcb|-style=Fusion|missing
quarn-launcher: The folder 'missing' does not exist. $HINT|-display|:99|missing
quarn-launcher: The folder 'missing' does not exist. $HINT|-platform|xcb|missing
quarn-launcher: Unknown option 'dashed'. $HINT|-dashed
quarn-launcher: Unknown option 'dashed'. $HINT|-platform|xcb|-dashed
ROWS

# launch_from FOLDER ARGUMENT...: starts the launcher there, presses "Launch Game", and
# expects the fake engine of GAME_FOLDER to run there with DOOM II's arguments.
launch_in() {
  local game_folder=$1
  shift
  rm -f "$game_folder/engine-args.txt"
  start_launcher_from "$@"
  click_launch
  wait_for_file "$game_folder/engine-args.txt"
  [ "$(head -n2 "$game_folder/engine-args.txt")" = $'-iwad\ndoom2.wad' ] || fail "engine arguments: $(cat "$game_folder/engine-args.txt")"
  [ "$(cat "$game_folder/engine-cwd.txt")" = "$game_folder" ] || fail "the engine ran in $(cat "$game_folder/engine-cwd.txt")"
  close_through_frame
  wait_launcher_gone
}

echo "--- a relative FOLDER is the game folder"
launch_in "$WORK/game" "$WORK" game
echo "--- Qt's own options beside FOLDER are Qt's"
launch_in "$WORK/game" "$WORK" -style Fusion game -reverse
echo "--- a FOLDER after -- may begin with a dash"
launch_in "$WORK/-dashed" "$WORK" -- -dashed
echo "PASS: the command line is read as documented"
