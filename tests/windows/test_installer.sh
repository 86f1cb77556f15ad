#!/usr/bin/env bash
# The Windows installer under Wine, installed for the user alone:
# - its icon, version information and manifest (the installer's rows of pe_resources_test);
# - a silent install (/S) without /GAMEDIR: the program in the user's own programs folder,
#   the shortcuts in the user's own Start menu and none in all users', the Uninstall entry
#   in HKCU with the size of what was installed, the proposed game folder made in the
#   user's profile; the installed program, started through its shortcut with none of the
#   build's DLLs in reach, works in that folder ("Launch Game" reaches the engine there);
# - a silent uninstall that removes the program, its shortcuts and its entry, and leaves the
#   game folder;
# - a silent install with /GAMEDIR, whose shortcut starts the program in that folder, and
#   a later silent install without it and an interactive one, which keep that folder (the
#   game folder page proposes it; QUARN_SHOTS=FOLDER keeps a screenshot of that page);
# - a silent install with a game folder that cannot be made (a file, a folder under a file,
#   a drive that is not there, a name longer than 259 characters, a folder in a read-only
#   one, an empty name, a drive-relative name, a name holding < > : " | ? * or a control
#   character) ends with a status other than 0 and changes no file, the remembered folder or
#   the shortcut, and makes no folder;
# - a remembered game folder that is not a string counts as none (the proposed folder is
#   used), one with a bad name is refused;
# - /GAMEDIR quoted whole is taken, and of two the last one counts;
# - an install in a second folder, then the first folder's uninstaller: it removes its own
#   files and leaves the second install's shortcuts, Uninstall entry and remembered folders,
#   which the second's own uninstaller removes;
# - an install over a running launcher: silent, it ends with a status other than 0 and
#   changes no file; interactive, it asks for the launcher to be closed and goes on with
#   Retry once it is; a silent uninstall over it ends with a status other than 0 and removes
#   nothing;
# - the uninstall shortcut starts in the program's folder; a silent uninstall keeps the
#   settings; an interactive one asks, keeps them by default and removes them when told to.
# - once every process of an uninstall has ended (silent or interactive, done or refused over
#   a running launcher), the temporary folder holds no copy of the uninstaller and nothing
#   else new, with no restart, also with a temporary folder and a program folder whose names
#   hold blanks, %, !, &, ^ and letters beyond ASCII; no console window shows meanwhile;
# - an uninstall whose copy cannot start the command processor is still done.
#   test_installer.sh SETUP.exe TEST_ENGINE.exe PE_RESOURCES_TEST.exe
ENGINE=${2:?usage: test_installer.sh SETUP.exe TEST_ENGINE.exe PE_RESOURCES_TEST.exe}
PE_TEST=${3:?usage: test_installer.sh SETUP.exe TEST_ENGINE.exe PE_RESOURCES_TEST.exe}
source "$(dirname "$0")/../e2e/lib.sh"
SETUP=$LAUNCHER
[ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set: run through scripts/package-windows"

drive_c="$WINEPREFIX/drive_c"
UNINSTALL_KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarn Launcher'

wait_until() { # SECONDS COMMAND...: polls COMMAND until it succeeds
  local limit=$1 i
  shift
  for i in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
window_shown() { WINDOW=$(xdotool search --onlyvisible --name '^Quarn Launcher$' 2>/dev/null | head -n1); [ -n "$WINDOW" ]; }
window_gone() { ! xdotool search --onlyvisible --name '^Quarn Launcher$' >/dev/null 2>&1; }
# windows_folder NAME: the Unix path of the folder the Windows variable NAME names.
windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')" 2>/dev/null; }
# silent_install [ARGUMENTS]: typed as at a command prompt, since Wine would quote a whole
# argument that holds a blank.
silent_install() {
  silent_install_status "$@" || fail "the installer failed: $(cat "$WORK/install.log")"
}
# silent_install_status [ARGUMENTS]: the same; the status is the installer's.
silent_install_status() {
  printf '"%s" /S %s\r\nexit %%ERRORLEVEL%%\r\n' "$(winepath -w "$SETUP")" "$*" >"$drive_c/install-quarn.bat"
  timeout 300 wine cmd /c 'C:\install-quarn.bat' >"$WORK/install.log" 2>&1
}
# shortcut_texts LINK: a shortcut's texts in lower case, its working folder ("Start in")
# among them; each text is counted by the UTF-16 unit before it, which may read as a
# letter in front of it.
shortcut_texts() { strings -e l "$1" | tr 'A-Z' 'a-z'; }
# starts_in LINK FOLDER: whether the shortcut's working folder is FOLDER (Windows form).
starts_in() {
  shortcut_texts "$1" | FOLDER=$(tr 'A-Z' 'a-z' <<<"$2") awk '$0 == ENVIRON["FOLDER"] || substr($0, 2) == ENVIRON["FOLDER"] { found = 1 } END { exit !found }'
}
# registry_value KEY NAME: a string value of the registry, or nothing.
registry_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | NAME=$2 awk '$1 == ENVIRON["NAME"] && $2 ~ /^REG_/ { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}
remembered_game_folder() { registry_value 'HKCU\Software\Quarn Launcher' GameDir; }
setup_window() { SETUP_WINDOW=$( (xdotool search --onlyvisible --name '^Quarn Launcher Setup ?$' 2>/dev/null || true) | head -n1); [ -n "$SETUP_WINDOW" ]; }
# installed_files_state: the installed files with their sizes and times, to tell whether
# an install changed any.
installed_files_state() { (cd "$installed" && find . -type f -printf '%p %s %T@\n' | sort); }
# press_in WINDOW KEY: makes WINDOW the active one, waits until it is, and presses KEY there.
press_in() {
  active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
  xdotool windowactivate "$1" 2>/dev/null || true
  wait_until 30 active "$1" || fail "window $1 did not become active"
  xdotool key "$2"
}
# uninstallers_ended: no copy of the uninstaller runs in this prefix any more, nor a command
# processor or console (the test starts none of its own meanwhile).
uninstallers_ended() {
  local pid
  for pid in $(pgrep -f '~nsu[^\\]*\.tmp|\\(cmd|conhost)\.exe' || true); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 1
  done
  return 0
}
# temp_listing: what the temporary folder ($temp) holds.
temp_listing() { (cd "$temp" && find . -mindepth 1 | sort); }
# left_nothing_in_temp BEFORE: once every process of the uninstall has ended, the temporary
# folder holds no copy of the uninstaller and just what it held before (BEFORE, a
# temp_listing), with no restart in between.
left_nothing_in_temp() {
  local copies
  wait_until 120 uninstallers_ended || fail "the uninstaller did not end"
  copies=$(find "$temp" -maxdepth 1 -name '~nsu*.tmp' -printf '%f ')
  [ -z "$copies" ] || fail "left in the temporary folder $temp: $copies"
  [ "$(temp_listing)" = "$1" ] ||
    fail "the uninstall left in the temporary folder $temp: $(diff <(echo "$1") <(temp_listing) | sed -n 's/^> //p' | tr '\n' ' ')"
}
# run_through_shortcut GAME_FOLDER: starts the installed program through its Start menu
# shortcut, presses "Launch Game" and checks that the engine ran in GAME_FOLDER.
run_through_shortcut() {
  local game=$1 cwd expected
  cp "$ENGINE" "$game/quarn.exe"
  touch "$game/Doom2.wad"
  rm -f "$game/args.txt"
  wine start "$(winepath -w "$shortcut")" >"$WORK/start.log" 2>&1 || fail "the shortcut did not start: $(cat "$WORK/start.log")"
  wait_until 120 window_shown || { cat "$WORK/start.log" >&2; fail "the installed program showed no window"; }
  sleep 1
  click_launch
  wait_until 60 test -e "$game/args.txt" || fail "Launch Game did not start the engine in $game"
  # DOOM II stored, every other option at its default.
  [ "$(tr '\0' ' ' <"$game/args.txt")" = "-iwad doom2.wad -width 320 -height 200 -bpp 8 -warp 01 -skill 1 " ] ||
    fail "engine arguments: $(tr '\0' ' ' <"$game/args.txt")"
  cwd=$(tr 'A-Z\\' 'a-z/' <"$game/cwd.txt")
  expected=$(winepath -w "$game" | tr 'A-Z\\' 'a-z/')
  [ "$cwd" = "${expected%/}" ] || fail "the engine's working folder is $cwd, expected ${expected%/}"
  click_exit
  wait_until 60 window_gone || fail "the installed program did not end"
}

# Before any Wine program: Wine's desktop takes the display of the first program to start.
start_display

echo "--- the installer's icon, version information and manifest"
QUARN_CHECKED_SETUP=$(winepath -w "$SETUP") timeout 300 wine "$PE_TEST" --gtest_filter='Installer/*' \
  >"$WORK/resources.log" 2>&1 || { cat "$WORK/resources.log" >&2; fail "the installer's resources"; }
grep -q '\[  PASSED  \] 3 tests' "$WORK/resources.log" || { cat "$WORK/resources.log" >&2; fail "the installer's resource tests did not run"; }

# The installed program must find everything it needs in its own folder.
unset WINEPATH
profile=$(windows_folder USERPROFILE)
installed="$(windows_folder LOCALAPPDATA)/Programs/Quarn Launcher"
user_menu="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Quarn Launcher"
all_users_menu="$(windows_folder ProgramData)/Microsoft/Windows/Start Menu/Programs/Quarn Launcher"
[ -n "$profile" ] && [ -d "$profile" ] || fail "no user profile folder in the prefix"
temp=$(windows_folder TEMP)
[ -n "$temp" ] && [ -d "$temp" ] || fail "no temporary folder in the prefix"

echo "--- silent install without /GAMEDIR, for the user alone"
silent_install
for file in quarn-launcher.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll \
  libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll translations/qtbase_de.qm uninstall.exe \
  LICENSE.txt; do
  [ -f "$installed/$file" ] || fail "not installed in the user's programs folder: $file"
done
[ ! -e "$drive_c/Program Files/Quarn Launcher" ] || fail "a per-user install wrote Program Files"
x86_64-w64-mingw32-objdump -h "$installed/quarn-launcher.exe" | grep -q '\.debug' && fail "the program is not stripped"
shortcut="$user_menu/Quarn Launcher.lnk"
[ -f "$shortcut" ] || fail "no shortcut in the user's Start menu"
[ -f "$user_menu/Uninstall Quarn Launcher.lnk" ] || fail "no uninstall shortcut in the user's Start menu"
[ ! -e "$all_users_menu" ] || fail "a per-user install wrote the all-users Start menu"
wine reg query "HKCU\\$UNINSTALL_KEY" /v UninstallString >/dev/null 2>&1 || fail "no uninstall entry in HKCU"
wine reg query "HKLM\\$UNINSTALL_KEY" >/dev/null 2>&1 && fail "a per-user install wrote HKLM"
# The space the installer said it takes, in KiB, against what is there: NSIS counts each
# file's size rounded up to a KiB.
estimated=$(wine reg query "HKCU\\$UNINSTALL_KEY" /v EstimatedSize 2>/dev/null | tr -d '\r' | awk '$1 == "EstimatedSize" { print $3 }')
[ -n "$estimated" ] || fail "no EstimatedSize in the uninstall entry"
on_disk=$(find "$installed" -type f -printf '%s\n' | awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
[ "$((estimated))" -eq "$on_disk" ] || fail "the installer says $((estimated)) KiB, the installed files take $on_disk KiB"
game="$profile/Games/Quarn"
[ -d "$game" ] || fail "the installer did not make the proposed game folder $game"

echo "--- the installed program, started through its shortcut, works in the proposed game folder"
wine reg add 'HKCU\Software\Velmarun\Startup' /v Game /t REG_SZ /d 2 /f >/dev/null 2>&1
run_through_shortcut "$game"

echo "--- silent uninstall"
temp_before=$(temp_listing)
# The uninstaller runs from a copy of itself and returns at once; the removal follows.
timeout 300 wine "$installed/uninstall.exe" /S || fail "the uninstaller failed"
wait_until 120 test ! -e "$installed" || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
left_nothing_in_temp "$temp_before"
wait_until 60 test ! -e "$user_menu" || fail "the shortcuts stayed"
wine reg query "HKCU\\$UNINSTALL_KEY" >/dev/null 2>&1 && fail "the uninstall entry stayed"
[ -f "$game/quarn.exe" ] || fail "the uninstaller touched the game folder"
wine reg query 'HKCU\Software\Velmarun\Startup' /v Game >/dev/null 2>&1 || fail "the uninstaller removed the settings"

echo "--- silent install with /GAMEDIR"
silent_install '/GAMEDIR="C:\Quarn Game"'
[ -d "$drive_c/Quarn Game" ] || fail "the installer did not make the game folder given with /GAMEDIR"
run_through_shortcut "$drive_c/Quarn Game"

echo "--- a later silent install without /GAMEDIR keeps that game folder"
silent_install
# The engine's record in the game folder says where the shortcut started the launcher.
run_through_shortcut "$drive_c/Quarn Game"

echo "--- a silent install with a game folder that cannot be made fails and changes nothing"
printf 'not a folder\r\n' >"$drive_c/a-file.txt"
long='C:'
for i in 1 2 3 4 5; do long="$long\\Langer Ordner $i yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"; done # 2 + 5 x 61
[ ${#long} -gt 259 ] || fail "the long folder name is only ${#long} characters"
# A folder in which nothing can be made: a read-only file system as root (who writes any
# folder whatever its permissions; scripts/package-windows gives the run a mount namespace
# of its own for it, which Wine's server shares), else a folder without write permission.
# As root where the system gave no namespace, that case is left out, and said so.
mkdir -p "$drive_c/read-only"
read_only='C:\read-only\Quarn'
mounted_read_only=0
if [ "$(id -u)" != 0 ]; then
  chmod a-w "$drive_c/read-only"
elif [ "$(readlink /proc/self/ns/mnt)" != "$(readlink /proc/1/ns/mnt)" ]; then
  mount -t tmpfs -o ro,size=64k tmpfs "$drive_c/read-only" || fail "could not mount a read-only folder"
  mounted_read_only=1
  trap 'umount "$drive_c/read-only" 2>/dev/null || true; cleanup' EXIT
else
  echo "NOTE: no mount namespace of its own for this run: the read-only game folder is not tried"
  read_only=
fi
[ -z "$read_only" ] || ! mkdir "$drive_c/read-only/probe" 2>/dev/null || fail "the read-only folder is writable"
# C:Games names a folder below drive C:'s current folder (C:\ here), which is there.
mkdir "$drive_c/Games"
tab=$'\t'
state_before=$(installed_files_state)
for bad in 'C:\a-file.txt' 'C:\a-file.txt\Games' 'J:\Games' "$long" ${read_only:+"$read_only"} '' 'C:Games' \
  'C:\Games\C:\x' 'C:\Games\a<b' 'C:\Games\a>b' 'C:\Games\a|b' 'C:\Games\a?b' 'C:\Games\a*b' "C:\\Games\\a${tab}b"; do
  silent_install_status "/GAMEDIR=\"$bad\"" && fail "a silent install with /GAMEDIR=$bad reported success"
  [ "$(installed_files_state)" = "$state_before" ] || fail "a silent install with /GAMEDIR=$bad changed files"
  [ "$(remembered_game_folder)" = 'C:\Quarn Game' ] || fail "after /GAMEDIR=$bad the remembered game folder is '$(remembered_game_folder)'"
  starts_in "$shortcut" 'C:\Quarn Game' || fail "after /GAMEDIR=$bad the shortcut's Start in changed"
  [ -z "$(ls -A "$drive_c/Games")" ] || fail "after /GAMEDIR=$bad C:\\Games holds $(ls -A "$drive_c/Games")"
done
[ ! -e "$drive_c/Langer Ordner 1 yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy" ] || fail "a refused long game folder was made"
if [ $mounted_read_only -eq 1 ]; then umount "$drive_c/read-only"; trap cleanup EXIT; fi
rmdir "$drive_c/Games"

echo "--- the remembered game folder: one of another type counts as none, a bad one is refused"
wine reg add 'HKCU\Software\Quarn Launcher' /v GameDir /t REG_SZ /d 'C:\Games\q"uote' /f >/dev/null 2>&1
silent_install_status && fail "a silent install with a remembered game folder holding a double quote reported success"
[ "$(installed_files_state)" = "$state_before" ] || fail "a silent install with a bad remembered game folder changed files"
wine reg add 'HKCU\Software\Quarn Launcher' /v GameDir /t REG_DWORD /d 5 /f >/dev/null 2>&1
silent_install
[ "$(remembered_game_folder)" = "$(winepath -w "$profile")\\Games\\Quarn" ] ||
  fail "with a number as the remembered game folder the install used '$(remembered_game_folder)'"
starts_in "$shortcut" "$(winepath -w "$profile")\\Games\\Quarn" || fail "with a number as the remembered game folder the shortcut does not start in the proposed folder"

echo "--- /GAMEDIR quoted whole, and given twice: the last one counts"
silent_install '"/GAMEDIR=C:\Quarn Spiel X"'
[ -d "$drive_c/Quarn Spiel X" ] || fail "the installer did not make the game folder given as \"/GAMEDIR=...\""
[ "$(remembered_game_folder)" = 'C:\Quarn Spiel X' ] || fail "\"/GAMEDIR=C:\\Quarn Spiel X\" was remembered as '$(remembered_game_folder)'"
starts_in "$shortcut" 'C:\Quarn Spiel X' || fail "\"/GAMEDIR=C:\\Quarn Spiel X\" did not set the shortcut's Start in"
silent_install '/GAMEDIR="C:\Quarn Erst" /GAMEDIR="C:\Quarn Game"'
[ "$(remembered_game_folder)" = 'C:\Quarn Game' ] || fail "of two /GAMEDIR the install remembered '$(remembered_game_folder)'"
starts_in "$shortcut" 'C:\Quarn Game' || fail "of two /GAMEDIR the shortcut does not start in the last one"
[ ! -e "$drive_c/Quarn Erst" ] || fail "of two /GAMEDIR the first was made too"

echo "--- an uninstaller left in an earlier install's folder keeps the later install's shortcuts and entry"
silent_install '/D=C:\Second'
[ -f "$drive_c/Second/uninstall.exe" ] || fail "nothing was installed in C:\\Second"
uninstall_link="$user_menu/Uninstall Quarn Launcher.lnk"
starts_in "$uninstall_link" 'C:\Second' || fail "the uninstall shortcut is not C:\\Second's: $(shortcut_texts "$uninstall_link" | tr '\n' ' ')"
timeout 300 wine "$installed/uninstall.exe" /S || fail "the first folder's uninstaller failed"
wait_until 120 test ! -e "$installed" || fail "the first folder's uninstaller left: $(cd "$installed" && find . | tr '\n' ' ')"
wait_until 120 uninstallers_ended || fail "the first folder's uninstaller did not end"
[ -f "$shortcut" ] && starts_in "$uninstall_link" 'C:\Second' || fail "the first folder's uninstaller removed C:\\Second's shortcuts"
[ "$(registry_value "HKCU\\$UNINSTALL_KEY" InstallLocation)" = 'C:\Second' ] ||
  fail "the first folder's uninstaller changed the uninstall entry: '$(registry_value "HKCU\\$UNINSTALL_KEY" InstallLocation)'"
[ "$(registry_value 'HKCU\Software\Quarn Launcher' InstallDir)" = 'C:\Second' ] || fail "the first folder's uninstaller removed the remembered program folder"
[ "$(remembered_game_folder)" = 'C:\Quarn Game' ] || fail "the first folder's uninstaller removed the remembered game folder"
[ -f "$drive_c/Second/quarn-launcher.exe" ] || fail "the first folder's uninstaller removed C:\\Second's program"
# C:\Second's own uninstaller removes all of it, and the next install goes to the usual folder.
timeout 300 wine "$drive_c/Second/uninstall.exe" /S || fail "C:\\Second's uninstaller failed"
wait_until 120 test ! -e "$drive_c/Second" || fail "C:\\Second's uninstaller left: $(cd "$drive_c/Second" && find . | tr '\n' ' ')"
wait_until 120 uninstallers_ended || fail "C:\\Second's uninstaller did not end"
[ ! -e "$user_menu" ] || fail "C:\\Second's uninstaller left the shortcuts"
wine reg query "HKCU\\$UNINSTALL_KEY" >/dev/null 2>&1 && fail "C:\\Second's uninstaller left the uninstall entry"
silent_install
[ -f "$installed/quarn-launcher.exe" ] || fail "the install after C:\\Second's uninstall did not go to the user's programs folder"

echo "--- the uninstall shortcut starts in the program's folder"
uninstall_link="$user_menu/Uninstall Quarn Launcher.lnk"
starts_in "$uninstall_link" "$(winepath -w "$installed")" ||
  fail "the uninstall shortcut does not start in the program's folder: $(shortcut_texts "$uninstall_link" | tr '\n' ' ')"
starts_in "$shortcut" 'C:\Quarn Game' || fail "the launcher's shortcut does not start in the game folder: $(shortcut_texts "$shortcut" | tr '\n' ' ')"

echo "--- an install over a running launcher, silent: fails and changes nothing"
wine start "$(winepath -w "$shortcut")" >"$WORK/start.log" 2>&1 || fail "the shortcut did not start"
wait_until 120 window_shown || fail "the installed program showed no window"
before=$(installed_files_state)
silent_install_status && fail "a silent install over a running launcher reported success"
[ "$(installed_files_state)" = "$before" ] || fail "a silent install over a running launcher changed files"
wait_until 30 window_shown || fail "the running launcher ended"

echo "--- interactive, over the running launcher: asks, and goes on with Retry once it is closed"
rm -f "$WORK/interactive.status"
( timeout 600 wine "$SETUP"; echo $? >"$WORK/interactive.status" ) >"$WORK/interactive.log" 2>&1 &
PIDS+=($!)
wait_until 120 setup_window || fail "the installer showed no window"
# License (I Agree), program folder (Next), game folder: the one the last install was given.
press_in "$SETUP_WINDOW" Return
sleep 1
press_in "$SETUP_WINDOW" Return
sleep 2
[ -z "${QUARN_SHOTS:-}" ] || { mkdir -p "$QUARN_SHOTS"; import -window "$SETUP_WINDOW" "$QUARN_SHOTS/installer-game-folder-update.png"; }
press_in "$SETUP_WINDOW" Return
# The box that asks for the launcher to be closed: a second window of the installer.
asked() { [ "$( (xdotool search --onlyvisible --name '^Quarn Launcher Setup ?$' 2>/dev/null || true) | wc -l)" -ge 2 ]; }
wait_until 120 asked || fail "the installer did not ask for the running launcher to be closed"
[ "$(installed_files_state)" = "$before" ] || fail "the installer changed files before the launcher was closed"
# (A search can meet a window that is going away, and then fails: it is asked again.)
for w in $(xdotool search --onlyvisible --name '^Quarn Launcher$' 2>/dev/null || true); do wmctrl -i -c "$w" || true; done
wait_until 60 window_gone || fail "the launcher did not close"
# box_of NAME MAIN: sets BOX to a shown window NAME other than MAIN, the box it asks in.
box_of() { BOX=$( (xdotool search --onlyvisible --name "$1" 2>/dev/null || true) | (grep -vx "$2" || true) | head -n1); [ -n "$BOX" ]; }
wait_until 60 box_of '^Quarn Launcher Setup ?$' "$SETUP_WINDOW" || fail "the installer's box went away"
press_in "$BOX" Return # Retry
installed_again() { [ "$(installed_files_state)" != "$before" ]; }
wait_until 120 installed_again || fail "Retry did not install"
# The last page: Finish.
sleep 2
setup_window && press_in "$SETUP_WINDOW" Return
wait_until 120 test -e "$WORK/interactive.status" || fail "the interactive installer did not end"
[ "$(cat "$WORK/interactive.status")" = 0 ] || fail "the interactive installer ended with $(cat "$WORK/interactive.status")"
run_through_shortcut "$drive_c/Quarn Game"

echo "--- a silent uninstall over a running launcher fails and removes nothing"
wine start "$(winepath -w "$shortcut")" >"$WORK/start.log" 2>&1 || fail "the shortcut did not start"
wait_until 120 window_shown || fail "the installed program showed no window"
before=$(installed_files_state)
# Run in place (_?=, unquoted, last), as a caller that wants its status does: a plain start
# hands over to a copy of itself in the temporary folder and ends at once with 0.
printf '"%s" /S _?=%s\r\nexit %%ERRORLEVEL%%\r\n' "$(winepath -w "$installed/uninstall.exe")" "$(winepath -w "$installed")" >"$drive_c/uninstall-quarn.bat"
timeout 300 wine cmd /c 'C:\uninstall-quarn.bat' >"$WORK/uninstall.log" 2>&1 &&
  fail "a silent uninstall over a running launcher reported success"
[ "$(installed_files_state)" = "$before" ] || fail "a silent uninstall over a running launcher removed files"
[ -f "$shortcut" ] && [ -f "$user_menu/Uninstall Quarn Launcher.lnk" ] || fail "a silent uninstall over a running launcher removed the shortcuts"
wine reg query "HKCU\\$UNINSTALL_KEY" /v UninstallString >/dev/null 2>&1 || fail "a silent uninstall over a running launcher removed the uninstall entry"
# Its plain start, as the uninstall entry's QuietUninstallString has it, removes nothing either.
temp_before=$(temp_listing)
timeout 300 wine "$installed/uninstall.exe" /S || true
left_nothing_in_temp "$temp_before"
[ "$(installed_files_state)" = "$before" ] || fail "a plain silent uninstall over a running launcher removed files"
wait_until 30 window_shown || fail "the running launcher ended"
for w in $(xdotool search --onlyvisible --name '^Quarn Launcher$' 2>/dev/null || true); do wmctrl -i -c "$w" || true; done
wait_until 60 window_gone || fail "the launcher did not close"

echo "--- silent uninstall: the settings stay"
temp_before=$(temp_listing)
timeout 300 wine "$installed/uninstall.exe" /S || fail "the uninstaller failed"
wait_until 120 test ! -e "$installed" || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
wine reg query 'HKCU\Software\Velmarun\Startup' /v Game >/dev/null 2>&1 || fail "a silent uninstall removed the settings"
left_nothing_in_temp "$temp_before"

echo "--- interactive uninstall: asked, told to remove the settings too"
silent_install
temp_before=$(temp_listing)
( timeout 600 wine "$installed/uninstall.exe"; echo $? >"$WORK/uninstall.status" ) >"$WORK/uninstall.log" 2>&1 &
PIDS+=($!)
uninstall_window() { UNINSTALL_WINDOW=$( (xdotool search --onlyvisible --name '^Quarn Launcher Uninstall ?$' 2>/dev/null || true) | head -n1); [ -n "$UNINSTALL_WINDOW" ]; }
wait_until 120 uninstall_window || fail "the uninstaller showed no window"
# The command processor that deletes the uninstaller's copy afterwards runs by now, and
# shows no console window (Wine names one for its program).
consoles=$( (xdotool search --onlyvisible --name '\\(cmd|conhost)\.exe' 2>/dev/null || true) | wc -l)
[ "$consoles" -eq 0 ] || fail "a console window shows beside the uninstaller"
sleep 1
press_in "$UNINSTALL_WINDOW" Return # Uninstall
asked_settings() { [ "$( (xdotool search --onlyvisible --name '^Quarn Launcher Uninstall ?$' 2>/dev/null || true) | wc -l)" -ge 2 ]; }
wait_until 120 asked_settings || fail "the uninstaller did not ask about the settings"
wait_until 60 box_of '^Quarn Launcher Uninstall ?$' "$UNINSTALL_WINDOW" || fail "the uninstaller's box went away"
press_in "$BOX" y # Yes, remove them
wait_until 120 test ! -e "$installed" || fail "the interactive uninstall left the program"
removed() { ! wine reg query 'HKCU\Software\Velmarun\Startup' >/dev/null 2>&1; }
wait_until 60 removed || fail "the settings stayed though the user chose to remove them"
sleep 1
uninstall_window && press_in "$UNINSTALL_WINDOW" Return

left_nothing_in_temp "$temp_before"

echo "--- a silent uninstall from a program folder and with a temporary folder of odd names"
# Blanks, %, !, &, ^, letters beyond ASCII, and % names that the command processor knows.
# Wine takes the environment of a program started from here out of HKCU\Environment, and
# the installer its folder out of its own key.
wine reg export 'HKCU\Environment' "$drive_c/environment.reg" /y >/dev/null 2>&1 || fail "could not save the environment"
odd='Ünïcode 100% & co!'
odd_temp="C:\\$odd\\Temp ^%USERNAME%"
odd_installed="C:\\$odd\\Programs %TEMP%"
temp_of_user=$temp
temp="$drive_c/$odd/Temp ^%USERNAME%"
mkdir -p "$temp"
for name in TEMP TMP; do
  LC_ALL=C.UTF-8 wine reg add 'HKCU\Environment' /v $name /t REG_SZ /d "$odd_temp" /f >/dev/null 2>&1 || fail "could not set $name"
done
LC_ALL=C.UTF-8 wine reg add 'HKCU\Software\Quarn Launcher' /v InstallDir /t REG_SZ /d "$odd_installed" /f >/dev/null 2>&1 ||
  fail "could not set the program folder"
silent_install
[ -f "$drive_c/$odd/Programs %TEMP%/uninstall.exe" ] || fail "the installer did not install into $odd_installed"
temp_before=$(temp_listing)
temp_of_user_before=$( (cd "$temp_of_user" && find . -mindepth 1 | sort))
LC_ALL=C.UTF-8 timeout 300 wine "$odd_installed\\uninstall.exe" /S || fail "the uninstaller failed"
wait_until 120 test ! -e "$drive_c/$odd/Programs %TEMP%" || fail "the uninstall left the program folder $odd_installed"
left_nothing_in_temp "$temp_before"
[ "$( (cd "$temp_of_user" && find . -mindepth 1 | sort))" = "$temp_of_user_before" ] || fail "the uninstall wrote the user's usual temporary folder"
wine reg import "$drive_c/environment.reg" >/dev/null 2>&1 || fail "could not put the environment back"
temp=$temp_of_user

echo "--- with no command processor to hand the uninstall to, the copy still does it"
silent_install
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;cmd.exe=d" timeout 300 wine "$installed/uninstall.exe" /S || fail "the uninstaller failed"
wait_until 120 test ! -e "$installed" || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
wait_until 60 test ! -e "$user_menu" || fail "the shortcuts stayed"
# The copy that did it is left for the next restart: had it gone, a command processor ran.
wait_until 120 uninstallers_ended || fail "the uninstaller did not end"
[ -n "$(find "$temp" -maxdepth 1 -name '~nsu*.tmp')" ] || fail "the command processor was not kept from starting"
echo "PASS"
