#!/usr/bin/env bash
# The Windows build's real window under Wine on a private Xvfb, driven by real clicks: a
# start in a game folder with the worked example in the registry, the enabled number boxes
# written as dark as the labels, "Launch Game", the test engine's command line, arguments,
# working folder and show state (and no start of the quarn.exe beside the launcher's own
# program), "Save Settings" into HKCU\Software\Velmarun\Startup with its folder texts in
# backslashes, and a next start, with a game folder named with letters outside the code page
# as its argument, that restores what was saved.
# Then a folder picker and "Device Not Ready", read from the Windows side (window_styles.exe):
# a fixed dialog border without a resize frame, system menu or boxes, no task bar entry
# (the picker owned by the main window, Device Not Ready by the picker), the program's icon
# (as Wine gives it to the window manager) and its place in the middle of the screen; a
# click on the main window's title bar leaves the picker above it.
#   test_window_under_wine.sh LAUNCHER.exe TEST_ENGINE.exe WINDOW_STYLES.exe WINDOW_STATE.exe
# With QUARN_SCREENSHOTS set to a folder, the window's tabs are photographed into it.
USAGE="usage: test_window_under_wine.sh LAUNCHER.exe TEST_ENGINE.exe WINDOW_STYLES.exe WINDOW_STATE.exe"
ENGINE=${2:?$USAGE}
STYLES=${3:?$USAGE}
WINDOW_STATE=${4:?$USAGE}
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/wine_windows.sh"
[ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set: run the Windows tests through scripts/test --windows"

REG_KEY='HKCU\Software\Velmarun\Startup'
# The Windows form of a Unix path (Wine maps Z: to /).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
cp "$ENGINE" "$WORK/game/quarn.exe"
touch "$WORK/game/Doom2.wad"
# The launcher's own program in a folder of its own, with another quarn.exe beside it that
# must never start.
mkdir -p "$WORK/bin" "$WORK/wads"
cp "$LAUNCHER" "$WORK/bin/quarn-launcher.exe"
cp "$ENGINE" "$WORK/bin/quarn.exe"
LAUNCHER="$WORK/bin/quarn-launcher.exe"

# Under Wine the window takes a while to come; the waits are bounded but generous.
# start_wine_launcher [FOLDER]: started in the game folder, or in the launcher's own folder
# with FOLDER, in its Windows form, as its argument.
start_wine_launcher() {
  if [ $# -gt 0 ]; then
    (cd "$WORK/bin" && exec wine "$LAUNCHER" "$1") >"$WORK/launcher.log" 2>&1 &
  else
    (cd "$WORK/game" && exec wine "$LAUNCHER") >"$WORK/launcher.log" 2>&1 &
  fi
  LAUNCHER_PID=$!
  PIDS+=($LAUNCHER_PID)
  local i
  WINDOW=
  for i in $(seq 1200); do
    WINDOW=$(xdotool search --onlyvisible --name '^Quarn Launcher$' 2>/dev/null | head -n1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || { cat "$WORK/launcher.log" >&2; fail "the launcher window did not appear"; }
  wait_wine_launcher_focused
}

wait_launcher_ended() {
  local i
  for i in $(seq 600); do kill -0 "$LAUNCHER_PID" 2>/dev/null || return 0; sleep 0.1; done
  fail "the launcher did not end"
}

# reg_value NAME: the text stored under NAME, as the registry tool shows it.
reg_value() {
  wine reg query "$REG_KEY" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" 'tolower($1) == tolower(n) { $1 = ""; $2 = ""; sub(/^  /, ""); print; exit }'
}
reg_count() {
  wine reg query "$REG_KEY" 2>/dev/null | tr -d '\r' | grep -c 'REG_SZ' || true
}

wait_for_engine() {
  local i
  for i in $(seq 600); do [ -e "$WORK/game/args.txt" ] && return 0; sleep 0.1; done
  fail "the test engine left no record"
}
engine_args() { tr '\0' '\n' <"$WORK/game/args.txt"; }

screenshot() {
  [ -n "${QUARN_SCREENSHOTS:-}" ] || return 0
  mkdir -p "$QUARN_SCREENSHOTS"
  import -window "$WINDOW" "$QUARN_SCREENSHOTS/$1.png"
}

# click_tab N: the Nth of the four tabs, by the middle of its caption along the top.
click_tab() {
  local middles=(672 2162 3724 5151)
  click_twips $((middles[$1 - 1] - 150)) 120 300 300
}

# stroke_level_in_twips LEFT TOP WIDTH HEIGHT: the grey level (0 to 255) that the text in
# that part of the client area in $WORK/window.png is written with: the eighth darkest
# pixel, so that the strokes count and not a lone pixel where two of them meet. A few
# pixels inside the part, so that a box's frame is left out.
stroke_level_in_twips() {
  local crop
  client_geometry
  crop=$(awk -v l="$1" -v t="$2" -v w="$3" -v h="$4" -v W="$WIDTH" 'BEGIN {
    s = W / 7695; i = 4
    printf "%dx%d+%d+%d", w * s - 2 * i, h * s - 2 * i, l * s + i, t * s + i }')
  convert "$WORK/window.png" -crop "$crop" +repage -colorspace gray -depth 8 txt:- |
    sed -n 's/.*gray(\([0-9]*\)).*/\1/p' | sort -n | sed -n 8p
}

EXAMPLE_ARGS=$'-iwad\ndoom2.wad\n-fastmonsters\n-width\n640\n-height\n480\n-bpp\n8\n-warp\n07\n-skill\n4'

start_display
wine reg delete 'HKCU\Software\Velmarun' /f >/dev/null 2>&1 || true
STORED_WADS=$(windows_path "$WORK/wads")
for pair in Game=2 LEVEL=6 SKILL=3 FASTMONSTERS=1 OP1=0 OP4=1 OP9=1 "PWADPATH=$STORED_WADS"; do
  wine reg add "$REG_KEY" /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f >/dev/null 2>&1 || fail "reg add $pair"
done

echo "--- started in the game folder with the worked example stored, Launch Game"
start_wine_launcher
screenshot windows-tab1-game

echo "--- the enabled number boxes write in the palette's text colour, as the labels beside them do"
import -window "$WINDOW" "$WORK/window.png"
turbo=$(stroke_level_in_twips 5010 3780 435 255) # Text6, "100"
timer=$(stroke_level_in_twips 6480 3780 435 255) # Text5, "20"
label=$(stroke_level_in_twips 6930 3810 405 195) # Label21, "mins."
[ -n "$label" ] && [ "$label" -lt 100 ] || fail "no text where the label \"mins.\" belongs (level $label)"
[ "$turbo" = "$label" ] && [ "$timer" = "$label" ] ||
  fail "the number boxes write in grey $turbo and $timer, the labels in $label"
click_launch
wait_for_engine
[ "$(engine_args)" = "$EXAMPLE_ARGS" ] || fail "engine arguments: $(engine_args | tr '\n' ' ')"
# The composed text itself, 99 characters with its double and trailing blanks.
EXAMPLE_LINE='quarn.exe -iwad doom2.wad  -fastmonsters  -width  640  -height  480  -bpp  8  -warp  07  -skill  4 '
[ "$(cat "$WORK/game/commandline.txt")" = "$EXAMPLE_LINE" ] || fail "engine command line: '$(cat "$WORK/game/commandline.txt")'"
[ -e "$WORK/bin/args.txt" ] && fail "the quarn.exe beside the launcher's own program was started"
[ "$(cat "$WORK/game/show.txt")" = 2 ] || fail "the engine was not started minimized: $(cat "$WORK/game/show.txt")"
cwd=$(tr 'A-Z\\' 'a-z/' <"$WORK/game/cwd.txt")
[ "$cwd" = "z:$(tr 'A-Z' 'a-z' <<<"$WORK/game")" ] || fail "engine working folder: $cwd"
kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the launcher ended after a launch that should stay"

if [ -n "${QUARN_SCREENSHOTS:-}" ]; then
  for tab in 2 3 4; do
    click_tab $tab
    case $tab in 2) name=advanced ;; 3) name=deathmatch ;; 4) name=about ;; esac
    screenshot "windows-tab$tab-$name"
  done
  click_tab 1
fi

echo "--- Save Settings writes the whole set into the registry"
click_twips 4230 3180 1245 195 # "No Monsters" (Check2)
click_save
# The 50 option values with PWAD and DEH off, and the demo's file name, DEMOFILE.
for i in $(seq 100); do [ "$(reg_count)" -ge 51 ] && break; sleep 0.2; done
[ "$(reg_count)" -eq 51 ] || fail "Save Settings wrote $(reg_count) values, expected 51"
for pair in Game=2 LEVEL=6 SKILL=3 FASTMONSTERS=1 NOMONSTERS=1 OP4=1 OP9=1 CloseLauncherOnLaunch=0; do
  got=$(reg_value "${pair%%=*}")
  [ "$got" = "${pair#*=}" ] || fail "stored ${pair%%=*} is '$got', expected '${pair#*=}'"
done
wine reg query 'HKCU\Software\Velmarun' 2>/dev/null | tr -d '\r' | grep -qi 'Startup\.' && fail "a save left a copy of the section behind"
# The folders the launcher took from its current folder are saved with backslashes; the
# stored one comes back as it was.
GAME_FOLDER=$(windows_path "$WORK/game")
for pair in "DEHPATH=$GAME_FOLDER" "DEMOPATH=$GAME_FOLDER" "PWADPATH=$STORED_WADS"; do
  got=$(reg_value "${pair%%=*}")
  [ "$got" = "${pair#*=}" ] || fail "stored ${pair%%=*} is '$got', expected '${pair#*=}'"
done

echo "--- Exit, and the next start restores what was saved, in a game folder named as the"
echo "    argument with letters outside the code page"
click_exit
wait_launcher_ended
NAMED="$WORK/Игры Ω"
mkdir -p "$NAMED"
cp "$WORK/game/quarn.exe" "$WORK/game/Doom2.wad" "$NAMED/"
start_wine_launcher "$(windows_path "$NAMED")"
click_launch
for i in $(seq 600); do [ -e "$NAMED/args.txt" ] && break; sleep 0.1; done
[ -e "$NAMED/args.txt" ] || fail "the engine in the folder named as the argument was not started: $(cat "$WORK/launcher.log")"
expected=$'-iwad\ndoom2.wad\n-nomonsters\n-fastmonsters\n-width\n640\n-height\n480\n-bpp\n8\n-warp\n07\n-skill\n4'
got=$(tr '\0' '\n' <"$NAMED/args.txt")
[ "$got" = "$expected" ] || fail "after the restart the engine got: $(tr '\n' ' ' <<<"$got")"
[ "$(cat "$NAMED/cwd.txt")" = "$(windows_path "$NAMED")" ] || fail "engine working folder: $(cat "$NAMED/cwd.txt")"
[ -e "$WORK/bin/args.txt" ] && fail "the quarn.exe beside the launcher's own program, in its current folder, was started"
click_exit
wait_launcher_ended

# styles_of TITLE: waits until the window TITLE is shown and sets STYLES_SEEN to what
# window_styles.exe reads of it.
styles_of() {
  local i
  for i in $(seq 600); do
    STYLES_SEEN=$(wine "$STYLES" "$1" 2>/dev/null | tr -d '\r') && [ -n "$STYLES_SEEN" ] && return 0
    sleep 0.1
  done
  fail "no window \"$1\" was shown"
}
# expect_dialog_frame TITLE OWNER: the design's dialog frame, off the task bar, owned by
# the shown window OWNER and above it, with the icon, centred on the screen as Wine has it
# (the size of the display its first program met).
expect_dialog_frame() {
  local pair dialog
  for pair in thickframe=0 dlgframe=1 sysmenu=0 minimizebox=0 maximizebox=0 appwindow=0 \
    owned=1 owner_shown=1 "owner_title=$2" above_owner=1 centred=1; do
    grep -qx "$pair" <<<"$STYLES_SEEN" || fail "$1: expected $pair, read $(tr '\n' ' ' <<<"$STYLES_SEEN")"
  done
  dialog=$(xdotool search --onlyvisible --name "^$1\$" | head -n1)
  # The program's icon, as Wine hands the icon the window was given to the window manager.
  [ -n "$(xprop -id "$dialog" _NET_WM_ICON 2>/dev/null | grep -v 'no such atom')" ] &&
    [ "$(xprop -id "$dialog" _NET_WM_ICON)" = "$(xprop -id "$WINDOW" _NET_WM_ICON)" ] ||
    fail "$1 does not carry the program's icon"
}

echo "--- a folder picker and Device Not Ready as Windows sees them"
start_wine_launcher
# "Set PWAD Folder", clicked where it stands (no --sync: the pointer may already be there).
client_geometry
read -r px py < <(awk -v w="$WIDTH" -v x="$X" -v y="$Y" 'BEGIN { s = w / 7695; printf "%d %d\n", x + (2130 + 1725 / 2) * s, y + (4260 + 285 / 2) * s }')
xdotool mousemove "$px" "$py" click 1
styles_of "Looking for folder..."
expect_dialog_frame "Looking for folder..." "Quarn Launcher"
grep -qx owner_is_main=1 <<<"$STYLES_SEEN" || fail "the picker's owner is not the main window"
# stacked_above UPPER LOWER: whether the window manager stacks X window UPPER above LOWER.
stacked_above() {
  local id place=0 up=0 low=0
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | cut -d# -f2 | tr ',' ' '); do
    place=$((place + 1))
    [ $((id)) -eq "$1" ] && up=$place
    [ $((id)) -eq "$2" ] && low=$place
  done
  [ $up -gt 0 ] && [ $low -gt 0 ] && [ $up -gt $low ]
}
active_window() { echo $(($(xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }'))); }
PICKER=$(xdotool search --onlyvisible --name '^Looking for folder\.\.\.$' | head -n1)
stacked_above "$PICKER" "$WINDOW" || fail "the picker is not stacked above the main window"
# A click on the main window's title bar (left of the picker), which raises that window:
# the picker stays above it, for the window manager and for Windows. The window manager
# handles its requests in order, so once it has taken the number of desktops asked for
# after the click, it has handled the click.
client_geometry
desktops=$(($(xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{ print $NF }')))
xdotool mousemove $((X + 30)) $((Y - 8)) click 1
wmctrl -n $((desktops + 1))
for i in $(seq 600); do
  [ $(($(xprop -root _NET_NUMBER_OF_DESKTOPS | awk '{ print $NF }'))) -eq $((desktops + 1)) ] && break
  sleep 0.1
done
stacked_above "$PICKER" "$WINDOW" || fail "after the main window was activated the picker fell behind it"
styles_of "Looking for folder..."
grep -qx above_owner=1 <<<"$STYLES_SEEN" || fail "after the main window was activated Windows has the picker below it"
xdotool windowactivate "$PICKER"
for i in $(seq 600); do [ "$(active_window)" = "$PICKER" ] && break; sleep 0.1; done
[ "$(active_window)" = "$PICKER" ] || fail "the picker could not be activated again"
# The folder list has the focus; Tab reaches the drive list, and "r" picks r:, a drive
# whose folder is not there.
xdotool key Tab
xdotool key r
styles_of "Device Not Ready"
expect_dialog_frame "Device Not Ready" "Looking for folder..."
echo "PASS"
