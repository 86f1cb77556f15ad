#!/usr/bin/env bash
# What a screen-reader user gets from the built launcher under Xvfb, read over AT-SPI on a
# private session bus: the role, name and state of every control, the selected page tab,
# and the page keys that turn the page from anywhere without changing a list's value.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi.sh"

start_display
start_session_bus || { echo "SKIP: no session bus with AT-SPI could start: $(cat "$WORK/bus.log" 2>/dev/null)"; exit 77; }
install_fake_engine
touch "$WORK/game/Doom2.wad"
printf '[Startup]\nGame=2\nLEVEL=6\nSKILL=3\nFASTMONSTERS=2\nNOMUS=1\nOP1=0\nOP4=1\nOP9=1\n' >"$STORE"
start_launcher
atspi wait "page tab" "Game Parameters" selected || fail "the launcher did not join the accessibility bus"

# focus_on ROLE NAME: Tab until that control has the focus, as a user would.
focus_on() {
  local i
  for i in $(seq 60); do
    if atspi check <<<"$1|$2|focused" >/dev/null; then return 0; fi
    xdotool key --clearmodifiers Tab
  done
  fail "Tab never reached $1 '$2'"
}

# page_key KEY PAGE: presses the key and waits until PAGE's tab is the selected one.
page_key() {
  xdotool key --clearmodifiers "$1"
  atspi wait "page tab" "$2" selected || fail "$1 did not show '$2'"
}

echo "--- every control says what it is, by name, role and state"
# Rows: role|name|states it has|states it lacks. Written from the window's design: each
# list and text box by the label or box beside it, the option buttons as radio buttons.
atspi check <<'ROWS' || fail "the controls above are not heard as designed"
frame|Quarn Launcher|active
page tab list|Game Parameters
page tab|Game Parameters|selected,selectable|
page tab|Advanced Game Parameters|selectable|selected
page tab|Deathmatch Options|selectable|selected
page tab|About Quarn Launcher|selectable|selected
panel|Game Options
combo box|Game Select|focusable
combo box|Warp to Episode/Level|focusable
combo box|Skill Level|focusable
panel|Loading Options
check box|DeHackEd Patch||checked,indeterminate
list|DeHackEd Patch
push button|Set Patch Folder
check box|Savegame Slot (0-7)||checked,indeterminate
combo box|Savegame Slot (0-7)
push button|Set SaveGame Folder
check box|Use Custom PWAD||checked,indeterminate
list|Use Custom PWAD
push button|Set PWAD Folder
panel|Configuration Options
check box|No MMX||checked
check box|Heapsize:||checked
text|Heapsize:|editable
check box|No Music|checked|indeterminate
check box|No Transcluency||checked
check box|No Sound FX||checked
panel|Play Options
check box|Austin Virtual Gaming Mode||checked
check box|No Monsters||checked
check box|Fast Monsters|indeterminate|checked
check box|Respawn Monsters||checked
check box|Turbo:||checked
text|Turbo:|editable
check box|Timer:||checked
text|Timer:|editable
panel|Display Parameters
panel|Screen Size
radio button|320 x 200||checked
radio button|320 x 240||checked
radio button|640 x 400||checked
radio button|640 x 480|checked
radio button|800 x 600||checked
radio button|1024 x 768||checked
text|Custom width|editable
text|Custom height|editable
panel|Screen Bit Depth (bpp)
radio button|8 bit (default)|checked
radio button|16 bit||checked
radio button|24 bit||checked
radio button|32 bit||checked
text|Custom bit depth|editable
panel|Advanced Configuration Options
check box|Close Launcher on launch||checked
check box|Save Settings on exit||checked
panel|Demo Options
check box|Enable Demo Options||checked
radio button|Record Demo:||sensitive
text|Record Demo:||sensitive
radio button|Play Demo||sensitive,checked
list|Demo File Name:||sensitive
radio button|FastDemo||sensitive,checked
push button|Set Demo Folder||sensitive
radio button|TimeDemo||sensitive,checked
check box|Maximum Demo Size:|sensitive|checked
text|Maximum Demo Size:|sensitive,editable
image|Quarn Launcher icon
push button|Launch Game|sensitive
push button|Reset to Defaults|sensitive
push button|Save Settings|sensitive
push button|Exit|sensitive
ROWS
# The two "Custom:" buttons, one in each panel: the rows above cannot tell them apart.
[ "$(atspi dump | grep -c 'radio button "Custom:" \[')" = 2 ] || fail "not two 'Custom:' radio buttons"
# The three lines drawn in "Demo Options" are separators without a name, not fillers.
[ "$(atspi dump | grep -c 'separator "" \[')" = 3 ] || fail "the drawn lines are not three nameless separators"
atspi dump | grep -q 'filler "Demo Options"' && fail "a filler is named after the Demo Options frame"

echo "--- a page tab pressed through AT-SPI shows its page, and only its tab is selected"
atspi press "page tab" "About Quarn Launcher"
atspi wait "page tab" "About Quarn Launcher" selected || fail "the About tab was not selected"
atspi check <<<"page tab|Game Parameters||selected" || fail "two tabs selected"
atspi press "page tab" "Game Parameters"
atspi wait "page tab" "Game Parameters" selected || fail "the first tab was not selected again"

echo "--- the page keys turn the page from a list, a check box and a bottom button"
focus_on "combo box" "Game Select"
page_key ctrl+Next "Advanced Game Parameters"
page_key ctrl+Prior "Game Parameters"
focus_on "check box" "No Monsters"
page_key ctrl+Tab "Advanced Game Parameters"
page_key ctrl+shift+Tab "Game Parameters"
focus_on "push button" "Save Settings"
page_key ctrl+Tab "Advanced Game Parameters"
page_key ctrl+Next "Deathmatch Options"
page_key ctrl+Prior "Advanced Game Parameters"
page_key ctrl+Prior "Game Parameters"
page_key ctrl+Prior "About Quarn Launcher"
page_key ctrl+Next "Game Parameters"
# The list and the check box kept their values, and Launch Game is still enabled.
atspi check <<'ROWS' || fail "a page key changed a control"
check box|No Monsters||checked
push button|Launch Game|sensitive
ROWS
# From a button below the tab control the page keys took the focus to the page's tab.
atspi check <<<"page tab|Game Parameters|focused" || fail "the page keys did not leave the focus on the tab"
focus_on "push button" "Save Settings"
xdotool key --clearmodifiers space
for i in $(seq 1200); do [ "$(store_value Game)" = 2 ] && [ "$(store_value LEVEL)" = 6 ] && break; sleep 0.05; done
[ "$(store_value Game)" = 2 ] || fail "the game changed: Game=$(store_value Game)"
[ "$(store_value LEVEL)" = 6 ] || fail "the level changed: LEVEL=$(store_value LEVEL)"
[ "$(store_value NOMONSTERS)" = 0 ] || fail "No Monsters changed: $(store_value NOMONSTERS)"

echo "PASS: every control is heard as designed and the page keys work from anywhere"
