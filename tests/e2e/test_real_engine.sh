#!/usr/bin/env bash
# The real engine: a game folder prepared as scripts/run prepares build/demo (Chocolate Doom
# behind quarn.exe, the Freedoom IWADs as Doom.wad and Doom2.wad), a stored DOOM II MAP07
# Ultra-Violence choice, and a click on "Launch Game". The engine must then run in that folder
# with the launcher's arguments and open its window; it is ended by its process id.
SCRIPTS_DIR=$(cd "$(dirname "$0")/../../scripts" && pwd)
source "$(dirname "$0")/lib.sh"
source "$SCRIPTS_DIR/demo_folder.sh"

ENGINE=$(find_engine)
[ -n "$ENGINE" ] || { echo "SKIP: chocolate-doom is not installed (scripts/test installs it)"; exit 77; }
[ -n "$(find_freedoom_iwad freedoom2.wad)" ] || { echo "SKIP: freedoom is not installed (scripts/test installs it)"; exit 77; }
ENGINE_EXE=$(readlink -f "$ENGINE")

prepare_demo_folder "$WORK/game" || fail "the game folder could not be prepared"
GAME_FOLDER=$(cd "$WORK/game" && pwd -P)

# The engine is not the launcher's child (it starts detached), so it is found by what it is
# and where it runs: the engine's own executable with the game folder as its current folder.
engine_pids() {
  local proc
  # -ef compares the files the links lead to, without a process per test.
  for proc in /proc/[0-9]*; do
    [[ "$proc/exe" -ef "$ENGINE_EXE" && "$proc/cwd" -ef "$GAME_FOLDER" ]] && echo "${proc#/proc/}"
  done
  return 0
}

# A detached engine is reaped by the system, not by this script; a zombie counts as ended.
engine_alive() {
  local state
  state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null || true)
  [ -n "$state" ] && [ "$state" != Z ]
}

stop_engines() {
  local pid
  for pid in $(engine_pids); do kill -KILL "$pid" 2>/dev/null || true; done
}
trap 'stop_engines; cleanup' EXIT

# What the launcher restores at start: DOOM II, MAP07, Ultra-Violence, 320 x 200, 8 bit.
cat >"$STORE" <<'INI'
[Startup]
Game=2
LEVEL=6
SKILL=3
OP1=1
OP9=1
INI

# The engine inherits the launcher's environment: no sound card under Xvfb, and its
# configuration goes to the temporary HOME that lib.sh set.
export SDL_AUDIODRIVER=dummy

start_display
start_launcher
click_launch

pid=
for _ in $(seq 200); do
  pid=$(engine_pids | head -n1)
  [ -n "$pid" ] && break
  sleep 0.05
done
[ -n "$pid" ] || fail "no engine process runs in the game folder after Launch Game"

mapfile -t argv < <(tr '\0' '\n' <"/proc/$pid/cmdline")
expected=(-iwad doom2.wad -width 320 -height 200 -bpp 8 -warp 07 -skill 4)
[ "${argv[*]:1}" = "${expected[*]}" ] \
  || fail "engine arguments: '${argv[*]:1}', expected '${expected[*]}'"

engine_window=
for _ in $(seq 200); do
  engine_window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
  [ -n "$engine_window" ] && break
  engine_alive "$pid" || fail "the engine ended before it opened its window"
  sleep 0.05
done
[ -n "$engine_window" ] || fail "the engine opened no window"
title=$(xdotool getwindowname "$engine_window" 2>/dev/null || true)
launcher_running || fail "the launcher ended after the launch although Close Launcher on launch is unticked"

kill "$pid"
for _ in $(seq 100); do
  engine_alive "$pid" || break
  sleep 0.05
done
if engine_alive "$pid"; then
  kill -KILL "$pid"
  fail "the engine did not end on SIGTERM"
fi
echo "PASS: the engine ran with ${argv[*]:1} and opened its window '$title'"
