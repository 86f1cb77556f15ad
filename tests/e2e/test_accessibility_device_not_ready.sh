#!/usr/bin/env bash
# "Device Not Ready" as a screen-reader user meets it, read over AT-SPI on a private
# session bus: a folder picker's drive list moved by the keyboard to a volume that cannot be
# opened raises it; it reads, in order, its picture by name, the first line whole with the
# drive, the message and its two buttons, with Retry focused; a Retry that cannot cure the cause brings it back, and its
# Cancel takes it away, leaving the picker.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"
source "$(dirname "$0")/unreadable_drive.sh"

prepare_unreadable_drive 2>"$WORK/namespace.log" || { echo "SKIP: $(cat "$WORK/namespace.log")"; exit 77; }
start_display
start_session_bus || { echo "SKIP: no session bus with AT-SPI could start: $(cat "$WORK/bus.log" 2>/dev/null)"; exit 77; }
install_fake_engine
touch "$WORK/game/Doom2.wad"
printf '[Startup]\nGame=2\n' >"$STORE"
start_launcher_beside_unreadable_drive
atspi wait "page tab" "Game Parameters" selected || fail "the launcher did not join the accessibility bus"

PICKER="Looking for folder..."
DIALOG="Device Not Ready"

# focus_in WINDOW ROLE NAME: Tab until that control of WINDOW has the focus.
focus_in() {
  local i
  for i in $(seq 20); do
    if atspi check "$1" <<<"$2|$3|focused" >/dev/null; then return 0; fi
    xdotool key --clearmodifiers Tab
  done
  fail "Tab never reached $2 '$3' in '$1'"
}

# showing_lines WINDOW: role "name" of each object of WINDOW that is shown, in the order a
# screen reader reads them.
showing_lines() {
  atspi dump "$1" | grep -F '[' | grep -E '[[,]showing[],]' | sed -E 's/^ *//; s/ \[.*$//'
}

echo "--- the keyboard moves the PWAD picker's drive list to the unreadable volume"
click_twips 2130 4260 1725 285
atspi wait "push button" Cancel showing "$PICKER" || fail "the PWAD folder picker did not open"
focus_in "$PICKER" "combo box" "Drives"
# The drive list lists the game folder's volume and then the medium, nothing between them.
xdotool key --clearmodifiers Down
atspi wait "push button" Retry focused "$DIALOG" || fail "Device Not Ready did not come with Retry focused"

echo "--- the dialog reads its picture, the drive, the message and its buttons"
atspi check "$DIALOG" <<ROWS || fail "Device Not Ready is not heard as designed"
dialog|$DIALOG|active,showing
image|Error|showing
label|$MEDIUM is not accessible.|showing
label|The device is not ready.|showing
push button|Retry|focused,focusable,showing
push button|Cancel|focusable,showing|focused
ROWS
expected=$(
  cat <<LINES
dialog "$DIALOG"
image "Error"
label "$MEDIUM is not accessible."
label "The device is not ready."
push button "Retry"
push button "Cancel"
LINES
)
heard=$(showing_lines "$DIALOG")
[ "$heard" = "$expected" ] || fail "Device Not Ready reads, in order:
$heard
instead of:
$expected"

echo "--- Retry on a volume still unreadable brings the dialog back with the same drive"
xdotool key --clearmodifiers space
# Keys are taken in turn: the Tab reaches Cancel only if the dialog is shown again after the
# Retry, not if the Retry left it hidden.
xdotool key --clearmodifiers Tab
atspi wait "push button" Cancel focused "$DIALOG" || fail "Device Not Ready did not come back"
atspi check "$DIALOG" <<<"label|$MEDIUM is not accessible.|showing" || fail "the drive text changed on Retry"

echo "--- Cancel takes it away and leaves the picker on the game folder's volume"
xdotool key --clearmodifiers space
atspi gone dialog "$DIALOG" || fail "Device Not Ready stayed after Cancel"
atspi check "$PICKER" <<'ROWS' || fail "the picker after Cancel"
dialog|Looking for folder...|active,showing
table cell|game|selected
combo box|Drives|focusable,showing
ROWS
atspi press "push button" Cancel "$PICKER"
atspi gone dialog "$PICKER" || fail "the picker did not close"
launcher_running || fail "the launcher ended"

echo "PASS: Device Not Ready is heard as designed"
