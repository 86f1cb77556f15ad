#!/usr/bin/env bash
# Coming back to the window lists the file lists' folders anew: a demo recorded while the
# launcher was in the background shows once its window is active again, and the demo that
# was selected stays selected by name, now at another position. The window's own view of
# being active is read over AT-SPI: the toolkit drops a focus-out that comes back at once,
# so the test waits until the window has been told it is inactive, and active again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"

start_display
start_session_bus || { echo "SKIP: no session bus with AT-SPI could start: $(cat "$WORK/bus.log" 2>/dev/null)"; exit 77; }
install_fake_engine
touch "$WORK/game/Doom2.wad"
mkdir -p "$WORK/demos"
touch "$WORK/demos/one.lmp"
{
  echo "[Startup]"
  echo "Game=2"
  echo "ENABDEMO=1"
  echo "OP14=1"
  echo "LIST3=0"
  echo "DEMOPATH=$WORK/demos"
} >"$STORE"

start_launcher
xdotool windowactivate --sync "$WINDOW"
atspi wait frame "Quarn Launcher" active || fail "the launcher's window was never active"

echo "--- another window takes the focus while a demo is recorded"
xmessage -name elsewhere -geometry 300x100+900+800 "elsewhere" &
PIDS+=($!)
other=
for _ in $(seq 100); do
  other=$(xdotool search --onlyvisible --name '^elsewhere$' 2>/dev/null | head -n1 || true)
  [ -n "$other" ] && break
  sleep 0.05
done
[ -n "$other" ] || fail "the other window did not appear"
xdotool windowactivate --sync "$other"
atspi wait frame "Quarn Launcher" '!active' || fail "the launcher's window was never told it was inactive"
touch "$WORK/demos/new.lmp" # sorts before one.lmp

echo "--- the launcher active again lists it"
xdotool windowactivate --sync "$WINDOW"
atspi wait frame "Quarn Launcher" active || fail "the launcher's window was never told it was active again"
# The listing runs off the window's thread; each save shows how far it has come.
listed=
for _ in $(seq 60); do
  rm -f "$STORE"
  click_save
  wait_for_file "$STORE"
  for _ in $(seq 50); do [ -n "$(store_value DEMOPATH)" ] && break; sleep 0.1; done
  [ "$(store_value LIST3)" = "1" ] && { listed=1; break; }
  [ "$(store_value LIST3)" = "0" ] || fail "stored LIST3 is '$(store_value LIST3)'"
  sleep 0.5
done
[ -n "$listed" ] || fail "the recorded demo was never listed: one.lmp stayed at position 0"
if [ -n "${QUARN_E2E_SCREENSHOTS:-}" ]; then
  import -window root "$QUARN_E2E_SCREENSHOTS/lists-refresh.png"
fi

echo "--- the demo selected before is the one played"
click_launch
wait_for_file "$WORK/game/engine-args.txt"
args=$(cat "$WORK/game/engine-args.txt")
grep -qxF -- "-playdemo" <<<"$args" || fail "engine arguments: $args"
grep -qxF -- "one.lmp" <<<"$args" || fail "not the demo selected before: $args"

echo "PASS"
