# Shared by the tests and scripts that need "Device Not Ready", after lib.sh: the launcher
# in a private mount namespace, where the game folder is a volume of its own and the volume
# "$WORK/medium", listed right after it in a folder picker's drive list (nothing else is
# mounted under $WORK), cannot be opened, as a drive with no medium. The medium is an
# overlay, a kind of volume the drive list always shows wherever $WORK lies; its root has
# no permissions at all, and the launcher runs without root's right to read any folder, so
# it is refused to root as to any other user.
MEDIUM="$WORK/medium"

# Makes the namespace's wrapper, $WORK/namespaced-launcher; returns 1, saying why on
# stderr, when this system cannot make such a namespace.
prepare_unreadable_drive() {
  local layer=$WORK/medium-layer base=$WORK/medium-base
  mkdir -p "$MEDIUM" "$layer" "$base"
  chmod 000 "$layer"
  if [ "$(id -u)" = 0 ]; then
    NAMESPACE=(unshare --mount --propagation private)
  else
    NAMESPACE=(unshare --user --map-root-user --mount --propagation private)
  fi
  cat >"$WORK/namespaced-launcher" <<SH
#!/bin/sh
# Mounts the two volumes, enters the game folder again (its own volume now) and runs the
# program given, without the rights that let root read any folder.
mount --bind "$WORK/game" "$WORK/game" || exit 125
mount -t overlay overlay -o "lowerdir=$layer:$base" "$MEDIUM" || exit 125
cd "\$(pwd)" || exit 125
exec setpriv --inh-caps=-dac_override,-dac_read_search \\
  --bounding-set=-dac_override,-dac_read_search -- "\$@"
SH
  chmod +x "$WORK/namespaced-launcher"
  command -v unshare >/dev/null && command -v setpriv >/dev/null \
    || { echo "unshare or setpriv is not installed" >&2; return 1; }
  local trial
  if ! trial=$(cd "$WORK/game" && "${NAMESPACE[@]}" -- "$WORK/namespaced-launcher" \
    sh -c 'if ls "$1" >/dev/null 2>&1; then echo "$1 could still be read"; exit 1; fi' sh "$MEDIUM" 2>&1); then
    echo "no private mount namespace with an unreadable volume: $trial" >&2
    return 1
  fi
}

# start_launcher_beside_unreadable_drive [ARGUMENT...]: starts the launcher in the game
# folder inside the namespace and waits for its window; LAUNCHER_PID is the launcher's.
start_launcher_beside_unreadable_drive() {
  local launcher=$LAUNCHER
  LAUNCHER=$WORK/in-namespace
  printf '#!/bin/sh\nexec %s -- %q %q "$@"\n' "${NAMESPACE[*]}" "$WORK/namespaced-launcher" "$launcher" \
    >"$LAUNCHER"
  chmod +x "$LAUNCHER"
  start_launcher_from "$WORK/game" "$@"
  LAUNCHER=$launcher
}
