#!/usr/bin/env bash
# Runs every measure against a build configured with -DQUARN_BUILD_BENCH=ON, prints each
# figure next to its target, and exits 1 when a target is missed. scripts/bench builds
# and calls it; it can also be run alone on an existing build:
#   bench/run_measures.sh BUILD_DIR
# QUARN_BENCH_RUNS (default 21) sets the runs per program, QUARN_BENCH_FILES (100000)
# the files per large folder.
set -euo pipefail

BUILD=$(cd "${1:?usage: bench/run_measures.sh BUILD_DIR}" && pwd)
RUNS=${QUARN_BENCH_RUNS:-21}
CORES=$(nproc)
FILES=${QUARN_BENCH_FILES:-100000}
TOOLS=$BUILD/bench
LAUNCHER=$BUILD/quarn-launcher
BASELINE=$TOOLS/bench-baseline
for program in "$LAUNCHER" "$BASELINE" "$TOOLS/window_timer" "$TOOLS/fill_folder" "$TOOLS/folder_floor" \
  "$TOOLS/store_bench" "$TOOLS/first_map_exit.so"; do
  [ -x "$program" ] || { echo "missing $program: build with -DQUARN_BUILD_BENCH=ON" >&2; exit 1; }
done

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# Nothing of the caller's session may steer Qt: the real X platform, no style or scale
# overrides, a private runtime folder.
unset QT_QPA_PLATFORM QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
  QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_IM_MODULE XMODIFIERS
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One X server for every start, without a window manager, so that the map is the program's own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"

# The current folder of every start: an engine folder with two of the games present.
mkdir -p "$WORK/game"
: >"$WORK/game/Doom.wad"
: >"$WORK/game/Doom2.wad"
: >"$WORK/game/quarn.exe"

# Stores: none (a first run), and the three listed folders empty or full.
write_store() { # CONFIG_HOME FOLDER_ROOT
  mkdir -p "$1"
  printf '[Startup]\nPWADPATH=%s/pwad\nDEHPATH=%s/deh\nDEMOPATH=%s/demo\n' "$2" "$2" "$2" >"$1/Velmarun.ini"
}
mkdir -p "$WORK/config-none" "$WORK/large" "$WORK/empty/pwad" "$WORK/empty/deh" "$WORK/empty/demo"
write_store "$WORK/config-empty" "$WORK/empty"
write_store "$WORK/config-large" "$WORK/large"
"$TOOLS/fill_folder" "$WORK/large/pwad" map .wad "$FILES"
"$TOOLS/fill_folder" "$WORK/large/deh" patch .deh "$FILES"
"$TOOLS/fill_folder" "$WORK/large/demo" demo .lmp "$FILES"
FLOOR_FOLDERS=("$WORK/large/pwad:*.wad" "$WORK/large/deh:*.deh" "$WORK/large/demo:*.lmp")

# time_start NAME CONFIG_HOME PROGRAM: one timed start, its line appended to NAME.txt.
time_start() {
  (cd "$WORK/game" && XDG_CONFIG_HOME="$2" exec "$TOOLS/window_timer" -- "$3") >>"$WORK/$1.txt" 2>>"$WORK/stderr.log" \
    || {
      kill -0 "$XVFB_PID" 2>/dev/null || echo "the X server ($DISPLAY) ended during the run" >&2
      echo "the start of $3 ($1) failed:" >&2
      tail -n 5 "$WORK/stderr.log" >&2
      exit 1
    }
}

LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)

# Two rounds warm the caches (fonts, libraries, folders) and are not counted. Then the
# programs take turns, so that anything else the machine does falls on all of them alike.
for round in $(seq $((RUNS + 2))); do
  time_start baseline "$WORK/config-none" "$BASELINE"
  time_start launcher "$WORK/config-none" "$LAUNCHER"
  time_start empty "$WORK/config-empty" "$LAUNCHER"
  time_start large "$WORK/config-large" "$LAUNCHER"
  "$TOOLS/folder_floor" --runs 1 "${FLOOR_FOLDERS[@]}" >>"$WORK/floor.txt"
  if [ "$round" -le 2 ]; then
    for name in baseline launcher empty large floor; do : >"$WORK/$name.txt"; done
  fi
done

LOAD_AFTER=$(cut -d' ' -f1-3 /proc/loadavg)

# Instructions from process start to the first map, under callgrind: the preloaded
# first_map_exit ends each program right after its first window's map request has gone to
# the server. A fresh HOME and no session bus, the launcher in an empty folder and in one
# with the six IWADs; the same program gives the same count on every run, whatever the
# machine's load, so three runs and their median are enough.
mkdir -p "$WORK/iwads" "$WORK/bare"
for iwad in Doom.wad Doom2.wad Doom2f.wad Doom1.wad Plutonia.wad Tnt.wad; do : >"$WORK/iwads/$iwad"; done
# count_instructions NAME FOLDER PROGRAM: one run, its profile kept as NAME.N.out.
count_instructions() {
  local run=$1.$(($(ls "$WORK" | grep -c "^$1\.[0-9]*\.out$") + 1)) home
  home=$(mktemp -d "$WORK/home.XXXXXX")
  (cd "$2" && env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" LD_PRELOAD="$TOOLS/first_map_exit.so" \
    valgrind --tool=callgrind --callgrind-out-file="$WORK/$run.%p.cg" "$3") >/dev/null 2>>"$WORK/stderr.log" \
    || { echo "callgrind could not run $3" >&2; tail -n 5 "$WORK/stderr.log" >&2; exit 1; }
  # A child forked on the way (the session bus's autolaunch) leaves a profile of its own,
  # a prefix of the program's: the program's is the largest.
  mv "$(ls -S "$WORK/$run".*.cg | head -n1)" "$WORK/$run.out"
  rm -f "$WORK/$run".*.cg
  sed -n 's/^totals: *//p' "$WORK/$run.out" | head -n1 | sed 's/^/instructions=/' >>"$WORK/$1.txt"
}
for round in 1 2 3; do
  count_instructions ir-bare "$WORK/bare" "$BASELINE"
  count_instructions ir-empty "$WORK/bare" "$LAUNCHER"
  count_instructions ir-iwads "$WORK/iwads" "$LAUNCHER"
done
# median_profile NAME: the profile of the run with the median count.
median_profile() {
  local wanted
  wanted=$(median "$1" instructions)
  for profile in "$WORK/$1".*.out; do
    [ "$(sed -n 's/^totals: *//p' "$profile" | head -n1)" = "$wanted" ] && { echo "$profile"; return; }
  done
}

"$TOOLS/store_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>>"$WORK/stderr.log" >"$WORK/store.csv"

# median NAME FIELD: the median of FIELD=value over the lines of NAME.txt.
median() {
  sed -n "s/.*\\b$2=\\([0-9.]*\\).*/\\1/p" "$WORK/$1.txt" | sort -g \
    | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# benchmark NAME: the median wall time of a Google Benchmark in ms.
benchmark() {
  awk -F, -v name="\"$1/real_time_median\"" '$1 == name { t = $3; u = $5
    gsub(/"/, "", u); if (u == "ns") t /= 1e6; else if (u == "us") t /= 1e3; else if (u == "s") t *= 1e3
    print t; found = 1 } END { exit !found }' "$WORK/store.csv"
}

FAILED=0
SUMMARY=()
# verdict TARGET_NAME OK(0/1): records PASS or FAIL for the summary and sets WORD to it.
verdict() {
  if [ "$2" -eq 1 ]; then WORD=PASS; else WORD=FAIL; FAILED=1; fi
  SUMMARY+=("$WORD  $1")
}
# ratio_line LABEL VALUE_A VALUE_B UNIT LIMIT TARGET_NAME: A/B against a ratio limit.
ratio_line() {
  local ratio
  ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 1e9) }')
  verdict "$6" "$(awk -v r="$ratio" -v l="$5" 'BEGIN { print (r <= l) ? 1 : 0 }')"
  printf '%-32s %9.2f %-3s vs %9.2f %-3s ratio %6.3f  target <= %-5s %s\n' "$1" "$2" "$4" "$3" "$4" "$ratio" "$5" "$WORD"
}
# limit_line LABEL VALUE UNIT LIMIT TARGET_NAME: a value against an upper limit.
limit_line() {
  local ratio
  ratio=$(awk -v v="$2" -v l="$4" 'BEGIN { printf "%.3f", v / l }')
  verdict "$5" "$(awk -v v="$2" -v l="$4" 'BEGIN { print (v <= l) ? 1 : 0 }')"
  printf '%-32s %9.3f %-3s of at most %4s %-3s      ratio %6.3f  target <= 1     %s\n' "$1" "$2" "$3" "$4" "$3" "$ratio" "$WORD"
}

base_map=$(median baseline map_ms)
launch_map=$(median launcher map_ms)
empty_map=$(median empty map_ms)
large_map=$(median large map_ms)
floor=$(median floor floor_ms)
listed=$(median floor listfiles_ms)
extra=$(awk -v a="$large_map" -v b="$empty_map" 'BEGIN { print a - b }')
empty_stall=$(median empty stall_ms)
large_stall=$(median large stall_ms)
stall_growth=$(awk -v a="$large_stall" -v b="$empty_stall" 'BEGIN { print a - b }')
save=$(benchmark BM_SaveAllSettings)
restore=$(benchmark BM_StartupRestore || echo "")

echo
echo "Quarn Launcher benchmarks: $RUNS starts each under Xvfb ($DISPLAY), medians; $FILES files per large folder"
echo "  baseline start ${base_map} ms, launcher first run ${launch_map} ms, with empty folders ${empty_map} ms, with large folders ${large_map} ms"
echo "  launcher's own listFiles of the three large folders: ${listed} ms (floor ${floor} ms, one folder after another)"
echo "  cores: $CORES; load average $LOAD_BEFORE before the timed starts, $LOAD_AFTER after them"
echo "  instructions to the first map (callgrind, median of 3): baseline $(median ir-bare instructions)," \
  "launcher in an empty folder $(median ir-empty instructions), with the six IWADs $(median ir-iwads instructions)"
echo
mega() { median "$1" instructions | awk '{ print $1 / 1e6 }'; }
ratio_line "instructions to map, empty" "$(mega ir-empty)" "$(mega ir-bare)" M 1.05 \
  "instructions to the first map, empty folder <= 1.05 x baseline"
ratio_line "instructions to map, IWADs" "$(mega ir-iwads)" "$(mega ir-bare)" M 1.05 \
  "instructions to the first map, six IWADs <= 1.05 x baseline"
ratio_line "start to window shown" "$launch_map" "$base_map" ms 1.05 "start to window shown <= 1.05 x baseline"
ratio_line "peak memory (VmHWM) at the map" "$(median launcher hwm_map_kb | awk '{ print $1 / 1024 }')" \
  "$(median baseline hwm_map_kb | awk '{ print $1 / 1024 }')" MiB 1.05 "peak memory at the map <= 1.05 x baseline"
ratio_line "peak memory (VmHWM) at the end" "$(median launcher hwm_end_kb | awk '{ print $1 / 1024 }')" \
  "$(median baseline hwm_end_kb | awk '{ print $1 / 1024 }')" MiB 1.15 "peak memory at the end <= 1.15 x baseline"
# The three folders are read side by side, so with a core for each the extra start stays
# well under one read after another; with fewer cores they take turns.
if [ "$CORES" -ge 3 ]; then
  ratio_line "large folders: extra vs floor" "$extra" "$floor" ms 0.6 "large folders' extra start <= 0.6 x sequential floor ($CORES cores)"
else
  ratio_line "large folders: extra vs floor" "$extra" "$floor" ms 1.5 "large folders' extra start <= 1.5 x sequential floor (only $CORES cores: 0.6 needs 3)"
fi
limit_line "large folders: stall growth" "$stall_growth" ms 5 "no event-loop work growing with folder size after the map"
limit_line "SaveAllSettings to disk" "$save" ms 5 "SaveAllSettings < 5 ms"
if [ -n "$restore" ]; then
  limit_line "startup restore, full store" "$restore" ms 5 "startup restore < 5 ms"
else
  verdict "startup restore < 5 ms" 0
  printf '%-32s not measured (no BM_StartupRestore in store_bench)  %s\n' "startup restore, full store" "$WORD"
fi
echo
echo "The ten largest inclusive costs to the first map that the baseline does not have (empty folder):"
"$(dirname "$0")/extra_costs.py" "$(median_profile ir-empty)" "$(median_profile ir-bare)" 10
echo
printf '%s\n' "${SUMMARY[@]}"
if [ $FAILED -eq 0 ]; then echo "OVERALL: PASS"; else echo "OVERALL: FAIL"; fi
exit $FAILED
