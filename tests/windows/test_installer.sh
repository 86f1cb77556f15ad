#!/usr/bin/env bash
# The Windows installer under Wine: a silent install (/S) with a game folder, the installed
# program started through its Start menu shortcut (so in the game folder) with none of the
# build's DLLs in reach, "Launch Game" reaching the engine there, and a silent uninstall
# that removes the program and its shortcuts and leaves the game folder.
#   test_installer.sh SETUP.exe TEST_ENGINE.exe
ENGINE=${2:?usage: test_installer.sh SETUP.exe TEST_ENGINE.exe}
source "$(dirname "$0")/../e2e/lib.sh"
SETUP=$LAUNCHER
[ -n "${WINEPREFIX:-}" ] || fail "WINEPREFIX is not set: run through scripts/package-windows"
# The installed program must find everything it needs in its own folder.
unset WINEPATH

drive_c="$WINEPREFIX/drive_c"
installed="$drive_c/Program Files/Quarn Launcher"
game="$drive_c/Quarn Game"

wait_until() { # SECONDS COMMAND...: polls COMMAND until it succeeds
  local limit=$1 i
  shift
  for i in $(seq $((limit * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
window_shown() { WINDOW=$(xdotool search --onlyvisible --name '^Quarn Launcher$' 2>/dev/null | head -n1); [ -n "$WINDOW" ]; }
window_gone() { ! xdotool search --onlyvisible --name '^Quarn Launcher$' >/dev/null 2>&1; }

# Before any Wine program: Wine's desktop takes the display of the first program to start.
start_display

echo "--- silent install"
# Typed as at a command prompt: Wine would quote a whole argument that holds a blank.
printf '"%s" /S /GAMEDIR="C:\\Quarn Game"\r\n' "$(winepath -w "$SETUP")" >"$drive_c/install-quarn.bat"
timeout 300 wine cmd /c 'C:\install-quarn.bat' >"$WORK/install.log" 2>&1 || fail "the installer failed: $(cat "$WORK/install.log")"
for file in quarn-launcher.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll \
  libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll uninstall.exe LICENSE.txt; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
x86_64-w64-mingw32-objdump -h "$installed/quarn-launcher.exe" | grep -q '\.debug' && fail "the program is not stripped"
shortcut=$(find "$drive_c" -path '*Start Menu/Programs/Quarn Launcher/Quarn Launcher.lnk' | head -n1)
[ -n "$shortcut" ] || fail "no Start menu shortcut"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarn Launcher' /v UninstallString \
  >/dev/null 2>&1 || fail "no uninstall entry"

echo "--- the installed program, started through its shortcut, works in the game folder"
[ -d "$game" ] || fail "the installer did not make the game folder"
cp "$ENGINE" "$game/quarn.exe"
touch "$game/Doom2.wad"
wine reg add 'HKCU\Software\Velmarun\Startup' /v Game /t REG_SZ /d 2 /f >/dev/null 2>&1
wine start "$(winepath -w "$shortcut")" >"$WORK/start.log" 2>&1 || fail "the shortcut did not start: $(cat "$WORK/start.log")"
wait_until 120 window_shown || { cat "$WORK/start.log" >&2; fail "the installed program showed no window"; }
sleep 1
click_launch
wait_until 60 test -e "$game/args.txt" || fail "Launch Game did not start the engine in the game folder"
# DOOM II stored, every other option at its default.
[ "$(tr '\0' ' ' <"$game/args.txt")" = "-iwad doom2.wad -width 320 -height 200 -bpp 8 -warp 01 -skill 1 " ] || fail "engine arguments: $(tr '\0' ' ' <"$game/args.txt")"
cwd=$(tr 'A-Z\\' 'a-z/' <"$game/cwd.txt")
[ "$cwd" = "c:/quarn game" ] || fail "the engine's working folder is $cwd"
click_exit
wait_until 60 window_gone || fail "the installed program did not end"

echo "--- silent uninstall"
# The uninstaller runs from a copy of itself and returns at once; the removal follows.
timeout 300 wine "$installed/uninstall.exe" /S || fail "the uninstaller failed"
wait_until 120 test ! -e "$installed" || fail "left behind: $(cd "$installed" && find . | tr '\n' ' ')"
[ -z "$(find "$drive_c" -path '*Start Menu/Programs/Quarn Launcher*' | head -n1)" ] || fail "the shortcuts stayed"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarn Launcher' >/dev/null 2>&1 &&
  fail "the uninstall entry stayed"
[ -f "$game/quarn.exe" ] || fail "the uninstaller touched the game folder"
echo "PASS"
