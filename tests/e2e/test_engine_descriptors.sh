#!/usr/bin/env bash
# The engine gets standard input, output and error only: the launcher, started from a shell
# that keeps descriptors of its own open for its children (9 to 12 and 251 here), hands
# none of them on; and a launcher started with none of the three hands the engine the null
# device for its input and its log for its output and error. The stand-in engine lists the
# descriptors it was started with.
source "$(dirname "$0")/lib.sh"
LISTER=${QUARN_DESCRIPTOR_LISTER:-}
[ -x "$LISTER" ] || fail "QUARN_DESCRIPTOR_LISTER names no program: run the test through ctest"

cp "$LISTER" "$WORK/game/quarn.exe"
touch "$WORK/game/Doom2.wad" "$WORK/inherited"
mkdir -p "$XDG_CONFIG_HOME"
printf '[Startup]\nGame=2\nLEVEL=6\nSKILL=3\n' >"$STORE"

start_display
# The descriptors stay open in this shell, so the launcher inherits them without
# close-on-exec, as it would from a shell that opened them for its own use.
exec 9<"$WORK/inherited" 10<"$WORK/inherited" 11<"$WORK/inherited" 12<"$WORK/inherited" 251<"$WORK/inherited"
start_launcher
launcher_fds=$(ls /proc/"$LAUNCHER_PID"/fd)
for fd in 9 10 11 12 251; do
  grep -qx "$fd" <<<"$launcher_fds" || fail "the launcher did not inherit descriptor $fd"
done

echo "--- Launch Game"
click_launch
wait_for_file "$WORK/game/descriptors.txt"
numbers=$(cut -d' ' -f1 "$WORK/game/descriptors.txt" | tr '\n' ' ')
[ "$numbers" = "0 1 2 " ] || fail "the engine was started with the descriptors: $(cat "$WORK/game/descriptors.txt")"
grep -q "$WORK/inherited" "$WORK/game/descriptors.txt" && fail "the engine holds the launcher's inherited file"
launcher_running || fail "the launcher ended after a launch that should stay"
click_exit
wait_launcher_gone

echo "--- Launch Game from a launcher started without standard input, output and error"
# Each missing one is the null device, in the launcher and so in the engine: otherwise the
# display's connection and the launcher's own files take their numbers.
rm "$WORK/game/descriptors.txt"
exec 9<&- 10<&- 11<&- 12<&- 251<&-
(cd "$WORK/game" && exec "$LAUNCHER" <&- >&- 2>&-) &
LAUNCHER_PID=$!
PIDS+=($LAUNCHER_PID)
WINDOW=
for i in $(seq 200); do
  WINDOW=$(xdotool search --all --onlyvisible --pid "$LAUNCHER_PID" --name '^Quarn Launcher$' 2>/dev/null | head -n1 || true)
  [ -n "$WINDOW" ] && break
  sleep 0.05
done
[ -n "$WINDOW" ] || fail "the launcher started without its standard three showed no window"
wait_launcher_focused
for fd in 0 1 2; do
  target=$(readlink "/proc/$LAUNCHER_PID/fd/$fd")
  [ "$target" = /dev/null ] || fail "the launcher's descriptor $fd is $target, not /dev/null"
done
click_launch
wait_for_file "$WORK/game/descriptors.txt"
log="$XDG_STATE_HOME/quarn-launcher/engine.log"
expected=$'0 /dev/null\n'"1 $log"$'\n'"2 $log"
[ "$(cat "$WORK/game/descriptors.txt")" = "$expected" ] \
  || fail "the engine was started with the descriptors: $(cat "$WORK/game/descriptors.txt")"
launcher_running || fail "the launcher ended after a launch that should stay"
echo "PASS"
