#!/usr/bin/env bash
# The window keeps its left-to-right layout in a right-to-left session: started with Qt's
# -reverse, which turns the direction as a right-to-left language does, it looks pixel for
# pixel as it does without, its captions and indicators included.
source "$(dirname "$0")/lib.sh"
command -v import >/dev/null && command -v compare >/dev/null || { echo "SKIP: imagemagick is not installed"; exit 77; }

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"
printf '[Startup]\nGame=2\nTURBO=1\nTIMER=1\n' >"$STORE"

# shot FILE [ARGUMENT...]: the launcher's client area, started with the arguments, once its
# drawing has settled: two screenshots in a row alike.
shot() {
  local file=$1 i
  shift
  start_launcher_from "$WORK/game" "$@"
  import -window "$WINDOW" "$file"
  for i in $(seq 100); do
    import -window "$WINDOW" "$WORK/again.png"
    [ "$(compare -metric AE "$file" "$WORK/again.png" null: 2>&1 || true)" = 0 ] && break
    mv "$WORK/again.png" "$file"
  done
  kill "$LAUNCHER_PID"
  wait "$LAUNCHER_PID" 2>/dev/null || true
}

shot "$WORK/plain.png"
shot "$WORK/reverse.png" -reverse
differing=$(compare -metric AE "$WORK/plain.png" "$WORK/reverse.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "under -reverse $differing pixels differ from the plain window"
echo "PASS: the window keeps its left-to-right layout under -reverse"
