#!/usr/bin/env bash
# quarn-launcher --print-command-line [FOLDER] prints what "Launch Game" would start with the
# stored settings, without a window and without a display; where it would start nothing, the
# launcher's message goes to stderr and the status is 1. The store is only read.
source "$(dirname "$0")/lib.sh"

install_fake_engine
touch "$WORK/game/Doom2.wad"
mkdir -p "$WORK/elsewhere" "$WORK/wads"
touch "$WORK/wads/map01.wad"
printf '[Startup]\nGame=2\nLEVEL=6\nSKILL=3\nFASTMONSTERS=1\nOP1=0\nOP4=1\nPWAD=1\nPWADPATH=%s\nPWADFILE=map01.wad\n' \
  "$WORK/wads" >"$STORE"
cp "$STORE" "$WORK/store-before.ini"

# print ARGUMENT...: runs the launcher without a display from another folder; sets OUT, ERR
# and STATUS.
print() {
  STATUS=0
  (cd "$WORK/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY "$LAUNCHER" "$@") >"$WORK/out" 2>"$WORK/err" || STATUS=$?
  OUT=$(cat "$WORK/out")
  ERR=$(cat "$WORK/err")
}

print --print-command-line "$WORK/game"
[ "$STATUS" = 0 ] || fail "status $STATUS: $ERR"
expected="quarn.exe -iwad doom2.wad -file $WORK/wads/map01.wad -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  4 "
[ "$(cat "$WORK/out")" = "$expected" ] || fail "printed '$(cat "$WORK/out")', expected '$expected'"
[ "$(wc -l <"$WORK/out")" = 1 ] || fail "not one line"
[ -z "$ERR" ] || fail "something on stderr: $ERR"
cmp -s "$STORE" "$WORK/store-before.ini" || fail "printing changed the store"

# From the game folder itself, without FOLDER.
STATUS=0
(cd "$WORK/game" && env -u DISPLAY "$LAUNCHER" --print-command-line) >"$WORK/out" 2>"$WORK/err" || STATUS=$?
[ "$STATUS" = 0 ] && [ "$(cat "$WORK/out")" = "$expected" ] || fail "in the game folder: status $STATUS, '$(cat "$WORK/out")'"

rm "$WORK/game/quarn.exe"
print --print-command-line "$WORK/game"
[ "$STATUS" = 1 ] || fail "status $STATUS without quarn.exe"
[ -z "$OUT" ] || fail "printed '$OUT' without quarn.exe"
grep -qx "quarn-launcher: Error: QUARN.EXE could not be found." "$WORK/err" || fail "stderr without quarn.exe: $ERR"
grep -qF "$WORK/game" "$WORK/err" || fail "stderr does not say where it looked: $ERR"

install_fake_engine
printf '[Startup]\nGame=0\n' >"$STORE"
print --print-command-line "$WORK/game"
[ "$STATUS" = 1 ] && [ -z "$OUT" ] || fail "no game: status $STATUS, '$OUT'"
grep -qx "quarn-launcher: Error: no game is selected." "$WORK/err" || fail "stderr without a game: $ERR"

print --print-command-line "$WORK/no such folder"
[ "$STATUS" = 2 ] || fail "a missing folder gave status $STATUS"
print --help
grep -q -- "--print-command-line" "$WORK/out" || fail "--help does not name the option: $OUT"
echo "PASS: --print-command-line prints the command line, or says why there is none"
