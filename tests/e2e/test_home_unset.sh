#!/usr/bin/env bash
# The built launcher under Xvfb with neither HOME nor XDG_CONFIG_HOME set. The store is then
# .config/Velmarun.ini in the home folder the password database gives the account. The
# account's real home is never touched: the launcher runs in a mount namespace of its own in
# which a scratch folder is bound over that home. An account the password database does not
# know has no home and so no store: the window shows the defaults and Save Settings reports
# its error.
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" = 0 ] || { echo "SKIP: a private mount namespace and another account need root"; exit 77; }
for tool in unshare setpriv getent; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
unshare -m true 2>/dev/null || { echo "SKIP: no private mount namespace here"; exit 77; }
ACCOUNT_HOME=$(getent passwd 0 | cut -d: -f6)
[ -d "$ACCOUNT_HOME" ] || { echo "SKIP: root's home $ACCOUNT_HOME is no folder"; exit 77; }
[ ! -e /.config/Velmarun.ini ] || { echo "SKIP: /.config/Velmarun.ini is there already"; exit 77; }

# The scratch folder hides the account's home, where root's checkout and build usually lie,
# and the unknown account below may not enter that home: the launcher runs from a copy in
# the scratch folder (it links only the system's libraries).
case "$(realpath "$WORK")/" in
  "$(realpath "$ACCOUNT_HOME")"/*) echo "SKIP: the scratch folder $WORK lies in root's home"; exit 77 ;;
esac
mkdir -p "$WORK/bin"
cp "$(realpath "$LAUNCHER")" "$WORK/bin/quarn-launcher"
REAL_LAUNCHER=$WORK/bin/quarn-launcher
real_store_before=$(sha256sum "$ACCOUNT_HOME/.config/Velmarun.ini" 2>/dev/null || echo none)

click_no_monsters() { click_twips 4230 3180 1245 195; } # Check2

start_display
install_fake_engine

echo "--- HOME unset: the store is in the account's home from the password database"
mkdir -p "$WORK/account-home"
cat >"$WORK/without-home" <<SH
#!/bin/sh
exec unshare -m sh -c 'mount --bind "\$0" "\$1" && exec env -u HOME -u XDG_CONFIG_HOME "\$2"' \
  "$WORK/account-home" "$ACCOUNT_HOME" "$REAL_LAUNCHER"
SH
chmod +x "$WORK/without-home"
LAUNCHER="$WORK/without-home"
STORE="$WORK/account-home/.config/Velmarun.ini"
start_launcher
click_no_monsters
click_save
for i in $(seq 100); do [ "$(store_value NOMONSTERS 2>/dev/null)" = 1 ] && break; sleep 0.1; done
[ "$(store_value NOMONSTERS)" = 1 ] || fail "Save Settings did not write the store in the account's home"
[ "$(store_value TXT6)" = 100 ] || fail "the store lacks TXT6: $(cat "$STORE")"
click_exit
wait_launcher_gone
echo "--- the next start restores from there"
start_launcher
rm -f "$STORE"
click_save
for i in $(seq 100); do [ -n "$(store_value NOMONSTERS 2>/dev/null)" ] && break; sleep 0.1; done
[ "$(store_value NOMONSTERS)" = 1 ] || fail "the next start did not read the store in the account's home"
click_exit
wait_launcher_gone
[ ! -e /.config/Velmarun.ini ] || fail "the store went to /.config"
[ ! -e "$XDG_CONFIG_HOME/Velmarun.ini" ] && [ ! -e "$HOME/.config/Velmarun.ini" ] \
  || fail "the store went to the folders of the unset variables"

echo "--- an account the password database does not know: no store, Save Settings fails"
uid=
for candidate in $(seq 61000 61999); do
  getent passwd "$candidate" >/dev/null || { uid=$candidate; break; }
done
[ -n "$uid" ] || fail "no free account number"
chmod 755 "$WORK" "$WORK/game"
cat >"$WORK/unknown-account" <<SH
#!/bin/sh
exec setpriv --reuid=$uid --regid=$uid --clear-groups \
  env -u HOME -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR "$REAL_LAUNCHER"
SH
chmod +x "$WORK/unknown-account"
LAUNCHER="$WORK/unknown-account"
start_launcher
click_save
wait_for_message
if [ -n "${QUARN_E2E_SCREENSHOTS:-}" ]; then import -window root "$QUARN_E2E_SCREENSHOTS/home-unset-save.png"; fi
press_return
click_exit
wait_launcher_gone
[ ! -e /.config/Velmarun.ini ] || fail "the store went to /.config"

[ "$(sha256sum "$ACCOUNT_HOME/.config/Velmarun.ini" 2>/dev/null || echo none)" = "$real_store_before" ] \
  || fail "the account's real store changed"
echo "PASS"
