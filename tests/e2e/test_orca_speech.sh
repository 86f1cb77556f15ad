#!/usr/bin/env bash
# What a blind player hears: Debian's Orca follows the keyboard through the launcher under
# Xvfb, and each step waits for the lines it must speak, whole and in order: the first
# focus, Tab through the first page with each list's chosen entry and each text box's whole
# value, Down and Up on "Game Select" onto a missing game, Space on a check box, an empty
# savegame slot and a filled one, the PWAD list's chosen file, the folder picker's line, the
# page keys to each page from a control and from a tab, and Device Not Ready with its drive.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/orca.sh"
source "$(dirname "$0")/atspi.sh"
source "$(dirname "$0")/unreadable_drive.sh"

prepare_unreadable_drive 2>"$WORK/namespace.log" || { echo "SKIP: $(cat "$WORK/namespace.log")"; exit 77; }
start_display
start_session_bus || { echo "SKIP: no session bus with AT-SPI could start: $(cat "$WORK/bus.log" 2>/dev/null)"; exit 77; }
start_speech_dispatcher
start_orca
install_fake_engine
touch "$WORK/game/Doom2.wad" "$WORK/game/Doom2f.wad"
# Slot 1 holds a savegame; slot 0, the one shown, is empty.
mkdir -p "$WORK/saves"
touch "$WORK/saves/quarnsv1.dsg"
# A PWAD folder of three files, none of them chosen.
mkdir -p "$WORK/pwads"
touch "$WORK/pwads/alpha.wad" "$WORK/pwads/bravo.wad" "$WORK/pwads/charlie.wad"
printf '[Startup]\nGame=2\nSKILL=2\nSAVEPATH=%s\nPWADPATH=%s\n' "$WORK/saves" "$WORK/pwads" >"$STORE"

echo "--- the first focus: the window and the shown page's tab"
mark_speech
start_launcher_beside_unreadable_drive
wait_lines "Quarn Launcher frame." "Game Parameters page tab." \
  || fail "Orca did not say the window and its first tab; it said:
$(spoken_since_mark)"

echo "--- Tab into the page, and Down and Up on Game Select"
say Tab "Game Parameters panel." "Game Options panel." "Game Select combo box." "DOOM II." \
  "Specifies which game you want to play."
say Down "DOOM II - French Version."
say Up "DOOM II."
# Ultimate DOOM's IWAD is missing: its line draws hyphens and is read as a game not found.
say Up "Game not found."
unsaid "-----------------------"
say Down "DOOM II."

echo "--- Tab through the first page; Space ticks the savegame box, which opens the slot list"
say Tab "Warp to Episode/Level combo box." "MAP01." "Sets the level that you want to warp to."
say Tab "Skill Level combo box." "Hurt me plenty." "Sets the skill level that you want."
say Tab "Loading Options panel." "DeHackEd Patch check box not checked."
say Tab "Set Patch Folder push button."
say Tab "Savegame Slot (0-7) check box not checked."
say space "checked"
say Tab "Savegame Slot (0-7) combo box." "Empty slot."
say Down "SaveGame 1."
say Up "Empty slot."
say Tab "Set SaveGame Folder push button."
say Tab "Use Custom PWAD check box not checked."
echo "--- the PWAD list: the first Down chooses a file and says it; the focus says the chosen file"
say space "checked"
say Tab "Use Custom PWAD." "List with 3 items."
say Down "alpha.wad."
say Down "bravo.wad."
say shift+Tab "Use Custom PWAD check box checked."
# The chosen file takes the focus after the list: Orca reads the list first, as a focus or
# as the chosen file's context, which it words alike but for the full stops.
say Tab "bravo.wad."
wait_spoken "Use Custom PWAD" || fail "Orca did not name the PWAD list: $(spoken_since_mark)"
say Up "alpha.wad."
say Tab "Set PWAD Folder push button."
say Tab "Configuration Options panel." "No MMX check box not checked."
say Tab "Heapsize: check box not checked."
# A text box is read once, whole, as the focus comes in: not its selection first, and not
# one character short.
say Tab "Heapsize: text." "8 selected."
unsaid "8" "selected" "selected."
say Tab "No Music check box not checked."
say Tab "No Transcluency check box not checked."
say Tab "No Sound FX check box not checked."
say Tab "Play Options panel." "Austin Virtual Gaming Mode check box not checked."
say Tab "No Monsters check box not checked."
say Tab "Fast Monsters check box not checked."
say Tab "Respawn Monsters check box not checked."
say Tab "Turbo: check box not checked."
say Tab "Turbo: text." "100 selected."
unsaid "100" "selected" "10 selected."
say Tab "Timer: check box not checked."
say Tab "Timer: text." "20 selected."
unsaid "20" "selected" "2 selected."
say Tab "Launch Game push button."
say Tab "Reset to Defaults push button."
say Tab "Save Settings push button."
say Tab "Exit push button."

echo "--- the page keys: from a button each page's tab takes the focus, from a control the page's first"
say ctrl+Tab "Advanced Game Parameters page tab."
say ctrl+Tab "Deathmatch Options page tab."
say ctrl+Tab "About Quarn Launcher page tab."
say ctrl+Tab "Game Parameters page tab."
say Tab "Game Parameters panel." "Game Options panel." "Game Select combo box." "DOOM II."
say ctrl+Tab "Advanced Game Parameters panel." "Display Parameters panel." "Screen Size panel." "320 x 200."
say ctrl+Tab "Deathmatch Options page tab."
say ctrl+shift+Tab "Advanced Game Parameters page tab."
say ctrl+shift+Tab "Game Parameters page tab."

echo "--- Device Not Ready, raised from the PWAD picker's drive list, is spoken whole"
say Tab "Game Select combo box."
say Tab "Warp to Episode/Level combo box."
say Tab "Skill Level combo box."
say Tab "DeHackEd Patch check box not checked."
say Tab "Set Patch Folder push button."
say Tab "Savegame Slot (0-7) check box checked."
say Tab "Savegame Slot (0-7) combo box." "Empty slot."
say Tab "Set SaveGame Folder push button."
say Tab "Use Custom PWAD check box checked."
say Tab "alpha.wad."
wait_spoken "Use Custom PWAD" || fail "Orca did not name the PWAD list: $(spoken_since_mark)"
say Tab "Set PWAD Folder push button."
# The picker opens on the current folder's line, which is read after the tree.
say space "Looking for folder... dialog Please select the folder where your Pwads are stored in." \
  "Pwads Folder panel." "game expanded."
wait_spoken "Folders tree" || fail "Orca did not name the folder tree: $(spoken_since_mark)"
say Tab "Drives combo box." "$WORK/game."
say Down "Device Not Ready dialog $MEDIUM is not accessible. The device is not ready." "Retry push button."
say Tab "Cancel push button."

echo "--- back in the picker, Tab round to the folder tree says its highlighted line"
say space "Drives combo box." "$WORK/game."
say Tab "OK push button."
say Tab "Cancel push button."
say Tab "game expanded."
wait_spoken "Folders tree" || fail "Orca did not name the folder tree: $(spoken_since_mark)"

echo "--- what Orca said, for the record"
sed -nE "s/^SPEECH OUTPUT: '(.*)'( \{[^}]*\}| voice=[a-z]+)?$/\1/p" "$SPEECH_LOG"
echo "PASS: Orca speaks every step as designed"
