# A private Wine prefix for one run of the Windows tests, so nothing touches the user's own
# ~/.wine. Sourced after qt-mingw.sh; wine_start sets the environment every test inherits.

# The folder of a mingw runtime DLL, as the cross compiler finds it.
mingw_dll_folder() {
  dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")"
}

# The Windows form of a Unix path (Wine maps Z: to /).
windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

# The drives the tests use:
#   q:  a drive with folders on it
#   r:  a drive whose folder is not there, as a drive with no medium in it; a test that
#       creates the folder (QUARN_WINE_DRIVES/r) has put the medium in
wine_map_drives() {
  export QUARN_WINE_DRIVES="$WINE_WORK/drives"
  mkdir -p "$QUARN_WINE_DRIVES/q/games/doom" "$QUARN_WINE_DRIVES/q/games/heretic" "$QUARN_WINE_DRIVES/q/saves" \
    "$WINEPREFIX/dosdevices"
  ln -sfn "$QUARN_WINE_DRIVES/q" "$WINEPREFIX/dosdevices/q:"
  ln -sfn "$QUARN_WINE_DRIVES/r" "$WINEPREFIX/dosdevices/r:"
}

# Wine's desktop process takes its display driver from the program that starts it and
# serves every program of the prefix after it. Started by a test program with no X display,
# it has none, and a window program that comes while it lives cannot create its window. The
# whole run gets a private X server, so the desktop always has one.
wine_display() {
  local fd_file="$WINE_WORK/display" i
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 &
  WINE_XVFB=$!
  for i in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fd_file")"
}

# Whether this prefix's desktop process runs (other prefixes on the machine have theirs).
wine_desktop_started() {
  local pid
  for pid in $(pgrep -u "$(id -u)" -f 'explorer.exe /desktop'); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}

wine_start() {
  WINE_WORK=$(mktemp -d)
  wine_display
  export WINEPREFIX="$WINE_WORK/prefix" WINEARCH=win64 WINEDEBUG=-all
  # No Mono, Gecko or desktop menu entries: none is needed, and the first two would ask. No
  # debugger either: a crashing test program ends at once instead of waiting in winedbg.
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=;winedbg.exe=d"
  # Wine drops every QT_ variable; WINEQT_X reaches the program as QT_X.
  export WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\dejavu' WINEQT_FORCE_STDERR_LOGGING=1
  local qt
  qt=$(qt_mingw_prefix)
  export WINEPATH="$(windows_path "$qt/bin");$(windows_path "$(mingw_dll_folder libstdc++-6.dll)");$(windows_path "$(mingw_dll_folder libwinpthread-1.dll)")"
  # One server for the whole run, instead of one per test program.
  mkdir -p "$WINEPREFIX"
  wineserver --persistent=600
  # A new prefix can take a while to come up; the wait is bounded.
  timeout 600 wineboot --init >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 1; }
  # Wine names Tahoma as the dialogs' font but this Wine does not load its own copy from
  # its data folder, so Qt would draw the window in whatever serif font comes first. Fonts
  # in the prefix's Fonts folder are loaded, as on Windows.
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  # Wine takes in its drives when its server starts: map them, then start it afresh.
  wine_map_drives
  wineserver --kill
  wineserver --wait || true
  wineserver --persistent=600
  # The first program after a start brings up Wine's services, which may take a while.
  timeout 300 wine cmd /c exit >/dev/null 2>&1 || { echo "Wine did not come up" >&2; exit 1; }
  # The desktop process is started by the first program that needs it, inherits that
  # program's standard handles and lives while programs use the desktop: had a test started
  # it, ctest would wait on that test's output until the run ends. A program started here,
  # its handles on /dev/null, starts it and keeps it until wine_stop.
  wine notepad.exe </dev/null >/dev/null 2>&1 &
  local i
  for i in $(seq 600); do wine_desktop_started && break; sleep 0.1; done
}

wine_stop() {
  [ -n "${WINEPREFIX:-}" ] && wineserver --kill 2>/dev/null || true
  [ -n "${WINE_XVFB:-}" ] && kill "$WINE_XVFB" 2>/dev/null || true
  [ -n "${WINE_WORK:-}" ] && rm -rf "$WINE_WORK"
  return 0
}
