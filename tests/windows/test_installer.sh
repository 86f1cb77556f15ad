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
# - a silent install with /GAMEDIR, whose shortcut starts the program in that folder.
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
  printf '"%s" /S %s\r\n' "$(winepath -w "$SETUP")" "$*" >"$drive_c/install-quarn.bat"
  timeout 300 wine cmd /c 'C:\install-quarn.bat' >"$WORK/install.log" 2>&1 || fail "the installer failed: $(cat "$WORK/install.log")"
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
# The uninstaller runs from a copy of itself and returns at once; the removal follows.
timeout 300 wine "$installed/uninstall.exe" /S || fail "the uninstaller failed"
wait_until 120 test ! -e "$installed" || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
wait_until 60 test ! -e "$user_menu" || fail "the shortcuts stayed"
wine reg query "HKCU\\$UNINSTALL_KEY" >/dev/null 2>&1 && fail "the uninstall entry stayed"
[ -f "$game/quarn.exe" ] || fail "the uninstaller touched the game folder"
wine reg query 'HKCU\Software\Velmarun\Startup' /v Game >/dev/null 2>&1 || fail "the uninstaller removed the settings"

echo "--- silent install with /GAMEDIR"
silent_install '/GAMEDIR="C:\Quarn Game"'
[ -d "$drive_c/Quarn Game" ] || fail "the installer did not make the game folder given with /GAMEDIR"
run_through_shortcut "$drive_c/Quarn Game"
echo "PASS"
