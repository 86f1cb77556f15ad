#!/usr/bin/env bash
# The engine's output and an early end, with a stand-in quarn.exe: its standard output and
# error go to the per-user log, a fresh file for each start; a start that ends within 5
# seconds with a status other than 0 or by a signal gets the launcher's box with how it
# ended, its last lines, the command line and the log; a start that ends well shows
# nothing; and an engine that outlives the launcher goes on writing to its log.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
source "$(dirname "$0")/engine_watch.sh"

start_display
start_session_bus || { echo "SKIP: no session bus with AT-SPI could start: $(cat "$WORK/bus.log" 2>/dev/null)"; exit 77; }

# What the stand-in does is in the file mode beside it.
cat >"$WORK/game/quarn.exe" <<'SH'
#!/bin/sh
here=$(dirname "$0")
case $(cat "$here/mode") in
  status) echo "first line on the output"; echo "second line on the error" >&2; exit 3 ;;
  signal) echo "about to crash"; kill -SEGV $$ ;;
  well) echo "all went well"; exit 0 ;;
  linger)
    echo "started"
    while [ ! -e "$here/release" ]; do sleep 0.05; done
    echo "still writing after the launcher"
    : >"$here/outlived" ;;
esac
SH
chmod +x "$WORK/game/quarn.exe"
touch "$WORK/game/Doom2.wad"
printf '[Startup]\nGame=2\nLEVEL=0\nSKILL=2\n' >"$STORE"
COMMAND='quarn.exe -iwad doom2.wad  -width  320  -height  200  -bpp  8  -warp  01  -skill  3 '

start_launcher
atspi wait "page tab" "Game Parameters" selected || fail "the launcher did not join the accessibility bus"

# A status: the box, with the lines of both streams, in their order.
echo status >"$WORK/game/mode"
press_launch
STATUS_MESSAGE="Error: QUARN.EXE ended with status 3 within 5 seconds of its start."
wait_failure_box "$STATUS_MESSAGE"
shot failure-status
text=$(failure_box_text)
for wanted in "Its last lines:" "first line on the output" "second line on the error" "The command line:" \
  "$COMMAND" "The whole log is $ENGINE_LOG; \"Open Log\" opens it."; do
  grep -qxF -- "$wanted" <<<"${text//\"/\"}" || grep -qF -- "$wanted" <<<"$text" \
    || fail "the box does not say '$wanted': $text"
done
atspi wait "push button" "Open Log" showing || fail "the box has no Open Log button"
grep -qF "$COMMAND" "$ENGINE_LOG" || fail "the log does not begin with the command line: $(cat "$ENGINE_LOG")"
[ "$(grep -c 'line on the' "$ENGINE_LOG")" = 2 ] || fail "the log lacks the engine's lines: $(cat "$ENGINE_LOG")"
[ "$(stat -c %a "$ENGINE_LOG")" = 600 ] || fail "the log is readable by others"
press_return
wait_box_closed "$STATUS_MESSAGE"
launcher_running || fail "the launcher ended with the box"

# A start that goes well shows nothing; a box for it would be modal and keep the next
# launch from starting, so the next failure's box is then the only one.
echo well >"$WORK/game/mode"
press_launch
wait_for_file "$ENGINE_LOG.1"
for _ in $(seq 200); do grep -q "all went well" "$ENGINE_LOG" 2>/dev/null && break; sleep 0.05; done
grep -q "all went well" "$ENGINE_LOG" || fail "the well-ending start wrote nothing to its log"

# A signal, reported in words; the earlier starts' logs move along beside it.
echo signal >"$WORK/game/mode"
press_launch
SIGNAL_MESSAGE="Error: QUARN.EXE was ended by signal 11 (SIGSEGV, Segmentation fault) within 5 seconds of its start."
wait_failure_box "$SIGNAL_MESSAGE"
text=$(failure_box_text)
grep -qF "about to crash" <<<"$text" || fail "the box lacks the engine's last line: $text"
grep -qF "all went well" <<<"$text" && fail "the box shows another start's lines: $text"
[ "$(atspi dump | grep -c '^ *label "Error: QUARN.EXE')" = 1 ] || fail "more than one failure box: $(atspi dump)"
grep -q "all went well" "$ENGINE_LOG.1" || fail "the previous start's log is not engine.log.1"
grep -q "second line on the error" "$ENGINE_LOG.2" || fail "the first start's log is not engine.log.2"
press_return
wait_box_closed "$SIGNAL_MESSAGE"

# The engine outlives the launcher: it is neither ended nor blocked when the launcher goes,
# and what it writes then still reaches its log.
echo linger >"$WORK/game/mode"
press_launch
for _ in $(seq 200); do grep -q "^started" "$ENGINE_LOG" 2>/dev/null && break; sleep 0.05; done
grep -q "^started" "$ENGINE_LOG" || fail "the lingering engine did not start"
press_exit
wait_launcher_gone
touch "$WORK/game/release"
wait_for_file "$WORK/game/outlived"
grep -q "still writing after the launcher" "$ENGINE_LOG" || fail "the engine's later output was lost: $(cat "$ENGINE_LOG")"
echo "PASS: the engine's output is logged per start and its early end is reported"
