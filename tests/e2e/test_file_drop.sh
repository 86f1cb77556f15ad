#!/usr/bin/env bash
# Files dragged onto the launcher's window through X drag-and-drop, from a drag source of
# Qt's own (tests/tools/drag_source.cpp), pressed and moved with real pointer events: a
# PWAD, a patch and a demo each go to their list, selected and put to use, as the folder
# picker and a click would; anything else is refused, and the store after Save shows it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/engine_watch.sh"

DRAG_SOURCE=${QUARN_DRAG_SOURCE:-}
[ -n "$DRAG_SOURCE" ] && [ -x "$DRAG_SOURCE" ] || { echo "SKIP: drag_source was not built"; exit 77; }

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"
mkdir -p "$WORK/wads" "$WORK/patches" "$WORK/demos" "$WORK/other"
touch "$WORK/wads/aaa.wad" "$WORK/wads/map01.wad" "$WORK/patches/fix.deh" "$WORK/demos/run1.lmp" \
  "$WORK/demos/RUN2.LMP" "$WORK/other/notes.txt"
printf '[Startup]\nGame=2\n' >"$STORE"
start_launcher

# wait_drag_said WORD: waits until the drag source has printed WORD.
wait_drag_said() {
  local i
  for i in $(seq 200); do grep -qx "$1" "$WORK/drag.out" && return 0; sleep 0.05; done
  fail "the drag source never said '$1': $(cat "$WORK/drag.out" "$WORK/drag.err")"
}

# drag FILE [accepted]: drags FILE from a new drag source to the middle of the launcher's
# window and prints how the drop ended. With accepted, the button is let go only once the
# window has said it would take the drop.
drag() {
  local source_window info sx sy
  "$DRAG_SOURCE" "$1" >"$WORK/drag.out" 2>"$WORK/drag.err" &
  local source_pid=$!
  PIDS+=("$source_pid")
  source_window=
  for _ in $(seq 200); do
    source_window=$(xdotool search --onlyvisible --name '^drag source$' 2>/dev/null | head -n1 || true)
    [ -n "$source_window" ] && break
    sleep 0.05
  done
  [ -n "$source_window" ] || fail "the drag source did not appear"
  info=$(xwininfo -id "$source_window")
  sx=$(( $(awk '/Absolute upper-left X/ {print $NF}' <<<"$info") + 60 ))
  sy=$(( $(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info") + 40 ))
  client_geometry
  pointer_at 1 1
  pointer_at "$sx" "$sy"
  xdotool mousedown 1
  wait_drag_said dragging
  # The drag follows the pointer in steps, as a hand moves it, to the window's middle.
  local step
  for step in 1 2 3 4 5 6 7 8; do
    pointer_at $(( sx + (X + WIDTH / 2 - sx) * step / 8 )) $(( sy + (Y + HEIGHT / 3 - sy) * step / 8 ))
  done
  [ "${2:-}" != accepted ] || wait_drag_said accepting
  xdotool mouseup 1
  wait "$source_pid" || fail "the drag source failed: $(cat "$WORK/drag.err")"
  tail -n1 "$WORK/drag.out"
}

[ "$(drag "$WORK/other/notes.txt")" = refused ] || fail "a text file was taken"
[ "$(drag "$WORK/wads")" = refused ] || fail "a folder was taken"
[ "$(drag "$WORK/wads/map01.wad" accepted)" = copied ] || fail "the PWAD was refused"
[ "$(drag "$WORK/patches/fix.deh" accepted)" = copied ] || fail "the patch was refused"
[ "$(drag "$WORK/demos/RUN2.LMP" accepted)" = copied ] || fail "the demo was refused"
press_save
wait_stored DEMOFILE RUN2.LMP
shot dropped-files
for key in PWAD DEH ENABDEMO OP14; do
  [ "$(store_value "$key")" = 1 ] || fail "$key is '$(store_value "$key")' after the drops, not 1"
done
for pair in "PWADPATH=$WORK/wads" "PWADFILE=map01.wad" "PWADUSE=1" "DEHPATH=$WORK/patches" "DEHFILE=fix.deh" \
  "DEHUSE=0" "DEMOPATH=$WORK/demos" "DEMOFILE=RUN2.LMP" "LIST3=1"; do
  [ "$(store_value "${pair%%=*}")" = "${pair#*=}" ] || fail "${pair%%=*} is '$(store_value "${pair%%=*}")', not '${pair#*=}'"
done

# What the drops chose is what Launch Game starts.
press_launch
wait_for_file "$WORK/game/engine-args.txt"
grep -qxF -- "$WORK/wads/map01.wad" "$WORK/game/engine-args.txt" || fail "the engine did not get the PWAD"
grep -qxF -- "$WORK/patches/fix.deh" "$WORK/game/engine-args.txt" || fail "the engine did not get the patch"
grep -qxF -- "RUN2.LMP" "$WORK/game/engine-args.txt" || fail "the engine did not get the demo"
echo "PASS: dropped files go to their lists and turn on their options; other drops are refused"
