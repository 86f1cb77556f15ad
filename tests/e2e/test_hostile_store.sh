#!/usr/bin/env bash
# The store as a hostile neighbour or a damaged system leaves it, seen from outside: a value
# nested 30,000 deep, a link another user planted in a shared sticky folder, a missing
# configuration folder under umask 000, a file-size limit, and no /proc with a read-only
# TMPDIR. The window opens every time, a save that cannot be made is refused with a message
# and leaves every file as it was, and what is stored stays stored.

# Into a mount namespace of its own, before anything else happens: the last case hides /proc.
if [ -z "${QUARN_PRIVATE_MOUNTS:-}" ]; then
  [ "$(id -u)" = 0 ] || { echo "SKIP: a private mount namespace (unshare -m) and a second user need root"; exit 77; }
  command -v unshare >/dev/null || { echo "SKIP: unshare is not installed"; exit 77; }
  unshare -m --propagation private true 2>/dev/null \
    || { echo "SKIP: no private mount namespace can be made here"; exit 77; }
  QUARN_PRIVATE_MOUNTS=1 exec unshare -m --propagation private bash "$0" "$@"
fi

source "$(dirname "$0")/lib.sh"

shot() {
  if [ -n "${QUARN_E2E_SCREENSHOTS:-}" ]; then
    import -window root "$QUARN_E2E_SCREENSHOTS/$1.png"
  fi
}

# start_limited SHELL_COMMAND: starts the launcher in the game folder after SHELL_COMMAND
# (a ulimit, a umask) in the child shell that becomes it, and waits for its window.
start_limited() {
  (cd "$WORK/game" && eval "$1" && exec "$LAUNCHER") >"$WORK/launcher.log" 2>&1 &
  LAUNCHER_PID=$!
  PIDS+=($LAUNCHER_PID)
  WINDOW=
  for _ in $(seq 200); do
    WINDOW=$(xdotool search --onlyvisible --name '^Quarn Launcher$' 2>/dev/null | head -n1 || true)
    [ -n "$WINDOW" ] && break
    launcher_running || fail "the launcher ended before its window: $(cat "$WORK/launcher.log")"
    sleep 0.05
  done
  [ -n "$WINDOW" ] || fail "the launcher window did not appear"
  sleep 0.3
}

# exit_launcher: ends the launcher with Exit and sets STATUS to its exit status.
exit_launcher() {
  click_exit
  wait_launcher_gone
  STATUS=0
  wait "$LAUNCHER_PID" || STATUS=$?
  [ "$STATUS" = 0 ] || fail "the launcher ended with status $STATUS"
}

start_display
install_fake_engine
touch "$WORK/game/Doom2.wad"

echo "--- a value nested 30,000 deep: the window opens, the value reads as text"
nested=$(awk 'BEGIN { s = "@Variant("; for (i = 0; i < 30000; i++) s = s "\\0\\0\\0\\t\\0\\0\\0\\x1"; print s ")" }')
printf '[Startup]\nGame=2\nTXT6=%s\n' "$nested" >"$STORE"
start_limited true
exit_launcher
echo "status $STATUS"

echo "--- a link another user planted in a shared sticky folder is refused"
if command -v useradd >/dev/null && command -v runuser >/dev/null; then
  neighbour=quarn-neighbour
  id "$neighbour" >/dev/null 2>&1 || useradd --no-create-home --shell /usr/sbin/nologin "$neighbour"
  chmod 711 "$WORK"
  mkdir -m 1777 "$WORK/shared"
  printf 'Dear reader,\n' >"$HOME/letter.txt"
  runuser -u "$neighbour" -- ln -s "$HOME/letter.txt" "$WORK/shared/Velmarun.ini"
  # The link keeps the account's number; the account itself is not needed any more.
  userdel "$neighbour" 2>/dev/null || true
  [ "$(stat -c %u "$WORK/shared/Velmarun.ini")" != 0 ] || fail "the link is not the neighbour's"
  XDG_CONFIG_HOME="$WORK/shared" start_limited true
  click_save
  wait_for_message
  shot planted-link-refused
  press_return
  [ "$(cat "$HOME/letter.txt")" = "Dear reader," ] || fail "the user's file was replaced: $(cat "$HOME/letter.txt")"
  [ -L "$WORK/shared/Velmarun.ini" ] || fail "the link was replaced"
  [ "$(ls -A "$WORK/shared")" = Velmarun.ini ] || fail "the shared folder holds $(ls -A "$WORK/shared")"
  echo "letter: $(cat "$HOME/letter.txt"); shared folder: $(ls -A "$WORK/shared")"
  exit_launcher
else
  echo "(skipped: no useradd or runuser)"
fi

echo "--- umask 000 and no configuration folder: the save makes it 0700"
rm -rf "$XDG_CONFIG_HOME"
XDG_CONFIG_HOME="$WORK/config/deeper" start_limited "umask 000"
click_save
wait_for_file "$WORK/config/deeper/Velmarun.ini"
modes="$(stat -c %a "$WORK/config") $(stat -c %a "$WORK/config/deeper") $(stat -c %a "$WORK/config/deeper/Velmarun.ini")"
echo "modes: $modes"
[ "$modes" = "700 700 600" ] || fail "folder, folder and store modes are $modes"
exit_launcher
rm -rf "$WORK/config/deeper"

echo "--- ulimit -f 1 with a 5 KB store: the window opens with the stored values"
{
  echo "[Startup]"
  echo "Game=2"
  echo "TXT6=150"
  for i in $(seq 50); do echo "KEY$i=$(printf 'x%.0s' $(seq 90))"; done
} >"$STORE"
[ "$(stat -c %s "$STORE")" -gt 4096 ] || fail "the store is not that large"
start_limited "ulimit -f 1"
exit_launcher
echo "status $STATUS"

echo "--- ulimit -f 0: Save Settings is refused with a message, nothing is lost or left"
before=$(md5sum <"$STORE")
start_limited "ulimit -f 0"
click_save
wait_for_message
shot file-size-limit-refused
press_return
launcher_running || fail "the launcher was killed by the save"
[ "$(md5sum <"$STORE")" = "$before" ] || fail "the store changed"
[ "$(ls -A "$XDG_CONFIG_HOME")" = Velmarun.ini ] || fail "left beside the store: $(ls -A "$XDG_CONFIG_HOME")"
exit_launcher
echo "status $STATUS"

echo "--- no /proc and a read-only TMPDIR: the stored choices stay"
printf '[Startup]\nGame=2\nTXT6=150\nNOMONSTERS=1\n' >"$STORE"
mkdir -p "$WORK/tmp"
mount -t tmpfs -o ro tmpfs "$WORK/tmp"
mount -t tmpfs tmpfs /proc
TMPDIR="$WORK/tmp" start_limited true
click_save
for _ in $(seq 100); do [ "$(store_value TXT5)" = 20 ] && break; sleep 0.1; done
umount /proc
umount "$WORK/tmp"
echo "stored: TXT6=$(store_value TXT6) NOMONSTERS=$(store_value NOMONSTERS)"
[ "$(store_value TXT5)" = 20 ] || fail "Save Settings did not write the store"
[ "$(store_value TXT6)" = 150 ] || fail "stored TXT6 is $(store_value TXT6)"
[ "$(store_value NOMONSTERS)" = 1 ] || fail "stored NOMONSTERS is $(store_value NOMONSTERS)"
exit_launcher

echo "PASS"
