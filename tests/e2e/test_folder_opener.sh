#!/usr/bin/env bash
# The Debian package on a desktop as a new user meets it: the .deb's files under a scratch
# root, a file manager's desktop entry beside them, the desktop database rebuilt as the
# package's trigger rebuilds it, and a fresh home and configuration with no default set.
# - Opening a folder (gio open, xdg-open: what a browser's "Show in folder" runs) still
#   starts the file manager, and neither tool names the launcher for folders.
# - "Open With" still reaches the launcher: a file manager's "Open With > Other
#   Application" lists every application entry and launches the chosen one with the folder,
#   as `gio launch ENTRY FOLDER` does; the launcher then starts in that folder.
source "$(dirname "$0")/lib.sh"

BUILD=$(cd "$(dirname "$LAUNCHER")" && pwd)
[ -f "$BUILD/CPackConfig.cmake" ] || fail "$BUILD is not the build folder of $LAUNCHER"
for tool in cpack dpkg-deb gio xdg-open xdg-mime update-desktop-database; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/test installs it)"; exit 77; }
done

deb=$(build_package "$BUILD")
dpkg-deb -x "$deb" "$WORK/root"
applications="$WORK/root/usr/share/applications"
entry="$applications/org.quarnlauncher.QuarnLauncher.desktop"
[ -f "$entry" ] || fail "the .deb installs no desktop entry"

# The file manager: a desktop entry for folders whose program records what it was given.
cat >"$WORK/file-manager" <<SH
#!/bin/sh
printf '%s\n' "\$@" >"$WORK/file-manager.tmp"
mv "$WORK/file-manager.tmp" "$WORK/file-manager-args.txt"
SH
chmod +x "$WORK/file-manager"
cat >"$applications/stand-in-file-manager.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Stand-in File Manager
Exec=$WORK/file-manager %U
MimeType=inode/directory;
Categories=System;FileManager;
DESKTOP
update-desktop-database "$applications"

# xdg-open looks up a folder's default only on a desktop, where a display is; the window
# manager starts before the session's data folders are narrowed, as it reads its theme there.
start_display

# A new user's session: nothing but the scratch root's data, an empty configuration, the
# installed program on PATH as /usr/games is.
export XDG_DATA_DIRS="$WORK/root/usr/share"
export XDG_DATA_HOME="$HOME/.local/share"
export PATH="$WORK/root/usr/games:$PATH"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION BROWSER
mkdir -p "$WORK/some folder"

echo "--- the launcher is no default for folders"
gio mime inode/directory >"$WORK/gio-mime.txt" 2>&1 || fail "gio mime: $(cat "$WORK/gio-mime.txt")"
grep -q 'Default application.*stand-in-file-manager\.desktop' "$WORK/gio-mime.txt" ||
  fail "gio's default for folders: $(cat "$WORK/gio-mime.txt")"
grep -q 'quarnlauncher' "$WORK/gio-mime.txt" && fail "gio offers the launcher for folders: $(cat "$WORK/gio-mime.txt")"
[ "$(xdg-mime query default inode/directory)" = "stand-in-file-manager.desktop" ] ||
  fail "xdg-mime's default for folders: $(xdg-mime query default inode/directory)"

echo "--- gio open and xdg-open open the file manager"
for opener in "gio open" "xdg-open"; do
  rm -f "$WORK/file-manager-args.txt"
  $opener "$WORK/some folder" >"$WORK/open.log" 2>&1 || fail "$opener: $(cat "$WORK/open.log")"
  wait_for_file "$WORK/file-manager-args.txt"
  grep -q "some folder" "$WORK/file-manager-args.txt" ||
    fail "$opener gave the file manager $(cat "$WORK/file-manager-args.txt")"
done

echo "--- Open With: the launcher's entry, launched with a folder, starts in that folder"
GAME_FOLDER=$(cd "$WORK/game" && pwd -P)
(cd "$HOME" && exec gio launch "$entry" "$GAME_FOLDER") >"$WORK/launch.log" 2>&1 ||
  fail "gio launch: $(cat "$WORK/launch.log")"
WINDOW=
for _ in $(seq 200); do
  WINDOW=$(xdotool search --onlyvisible --name '^Quarn Launcher$' 2>/dev/null | head -n1 || true)
  [ -n "$WINDOW" ] && break
  sleep 0.05
done
[ -n "$WINDOW" ] || fail "the launcher's window did not appear"
LAUNCHER_PID=$(xdotool getwindowpid "$WINDOW")
PIDS+=("$LAUNCHER_PID")
[ "$(readlink "/proc/$LAUNCHER_PID/cwd")" = "$GAME_FOLDER" ] ||
  fail "the launcher runs in $(readlink "/proc/$LAUNCHER_PID/cwd"), not the folder it was opened with"
[ "$(readlink "/proc/$LAUNCHER_PID/exe")" = "$WORK/root/usr/games/quarn-launcher" ] ||
  fail "gio launch started $(readlink "/proc/$LAUNCHER_PID/exe")"
# Closed through its frame once the window manager has taken the window. The launcher is
# gio's child, not the test's, so its end is seen as its process gone or a zombie.
for _ in $(seq 200); do xprop -id "$WINDOW" WM_STATE 2>/dev/null | grep -q Normal && break; sleep 0.05; done
close_through_frame
ended() { [ ! -e "/proc/$LAUNCHER_PID" ] || grep -q '^State:[[:space:]]*Z' "/proc/$LAUNCHER_PID/status" 2>/dev/null; }
for _ in $(seq 200); do ended && break; sleep 0.05; done
ended || fail "the launcher did not end when its window was closed"
echo "PASS: folders open in the file manager, and Open With reaches the launcher"
