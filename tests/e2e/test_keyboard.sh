#!/usr/bin/env bash
# The built launcher under Xvfb worked with the keyboard alone, a launch that would hand the
# engine a bare folder, and the main window as the window manager sees it.
source "$(dirname "$0")/lib.sh"

keys() { # presses each key in turn, as a user would
  local k
  for k in "$@"; do xdotool key --clearmodifiers "$k"; done
}

write_store() {
  mkdir -p "$XDG_CONFIG_HOME"
  { echo "[Startup]"; printf '%s\n' "$@"; } >"$STORE"
}

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"

echo "--- the main window is an ordinary top-level window of fixed size, centred"
write_store Game=2 LEVEL=6 SKILL=3 FASTMONSTERS=1 OP1=0 OP4=1 OP9=1
start_launcher
props=$(xprop -id "$WINDOW" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR _MOTIF_WM_HINTS WM_NORMAL_HINTS)
grep -q '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL$' <<<"$props" || fail "window type: $props"
grep -q 'WM_TRANSIENT_FOR:  not found' <<<"$props" || fail "the window is transient for another: $props"
# Motif hints: flags, functions, decorations. Functions: 0x2 resize, 0x8 minimise,
# 0x10 maximise; decorations: 0x4 resize handles, 0x20 minimise, 0x40 maximise box.
functions=$(awk -F', ' '/_MOTIF_WM_HINTS/ { sub(/.*= /, ""); print $2 }' <<<"$props")
decorations=$(awk -F', ' '/_MOTIF_WM_HINTS/ { sub(/.*= /, ""); print $3 }' <<<"$props")
(( (functions & 0x1a) == 0 )) || fail "the Motif hints offer resizing, minimise or maximise: $props"
(( (decorations & 0x64) == 0 )) || fail "the Motif hints ask for resize handles or boxes: $props"
minimum=$(awk '/minimum size/ { print $NF, $(NF-2) }' <<<"$props")
maximum=$(awk '/maximum size/ { print $NF, $(NF-2) }' <<<"$props")
[ -n "$minimum" ] && [ "$minimum" = "$maximum" ] || fail "not of fixed size: $props"
# The fixed size is what keeps resizing away: the window manager offers neither.
actions=$(xprop -id "$WINDOW" _NET_WM_ALLOWED_ACTIONS)
! grep -Eq '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions" || fail "the window can be resized: $actions"
client_geometry
(( X + WIDTH / 2 >= 630 && X + WIDTH / 2 <= 650 )) || fail "not centred across: $X + $WIDTH"

echo "--- the screen size changed and the game launched with the keyboard alone"
# To "Advanced Game Parameters", Tab into the screen sizes at the selected "640 x 480",
# Down to "800 x 600", then Tab on to "Launch Game": Text1, Text2, the bit depths, Text4,
# the two behaviour boxes, "Enable Demo Options", "Maximum Demo Size:", Text7.
keys ctrl+Tab Tab Down
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
keys Return
wait_for_file "$WORK/game/engine-args.txt"
expected=$'-iwad\ndoom2.wad\n-fastmonsters\n-width\n800\n-height\n600\n-bpp\n8\n-warp\n07\n-skill\n4'
[ "$(cat "$WORK/game/engine-args.txt")" = "$expected" ] ||
  fail "engine arguments: $(cat "$WORK/game/engine-args.txt")"
launcher_running || fail "the launcher ended after a launch that should stay"
kill "$LAUNCHER_PID"
wait "$LAUNCHER_PID" 2>/dev/null || true

echo "--- a ticked PWAD box over an empty folder starts nothing, then closes and saves"
rm -f "$WORK/game/engine-args.txt"
mkdir -p "$WORK/empty"
write_store Game=2 LEVEL=6 SKILL=3 PWAD=1 "PWADPATH=$WORK/empty" CloseLauncherOnLaunch=1 SaveSettingsOnExit=1
start_launcher
click_launch
wait_for_message
launcher_running || fail "the launcher ended before the message was answered"
press_return
wait_launcher_gone
[ ! -e "$WORK/game/engine-args.txt" ] || fail "the engine was started: $(cat "$WORK/game/engine-args.txt")"
[ "$(store_value SaveSettingsOnExit)" = 1 ] || fail "the settings were not saved after the message"
[ "$(store_value PWADUSE)" = -1 ] || fail "stored PWADUSE: $(store_value PWADUSE)"

echo "PASS"
