# Shared by the tests that listen to Orca, after lib.sh: Orca in a PID namespace of its own
# (it will not start beside another Orca of the same user, which it finds by process name;
# the rest of the test stays outside, so that its X server sees the others' locks), a
# private speech-dispatcher that speaks through its dummy module, and Orca's speech written
# line by line to $SPEECH_LOG as it is spoken.

for tool in orca speech-dispatcher unshare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x /usr/lib/speech-dispatcher-modules/sd_dummy ] || { echo "SKIP: speech-dispatcher's dummy module is not installed"; exit 77; }
if [ "$(id -u)" = 0 ]; then
  ORCA_NAMESPACE=(unshare --fork --kill-child --pid --mount-proc)
else
  ORCA_NAMESPACE=(unshare --user --map-root-user --fork --kill-child --pid --mount-proc)
fi
if ! why=$("${ORCA_NAMESPACE[@]}" true 2>&1); then
  echo "SKIP: no PID namespace for Orca: $why"
  exit 77
fi

# start_speech_dispatcher: a private server, on a socket of this run, that speaks through
# the dummy module into an ALSA null device: Debian's default module waits on a sound
# device and can hold Orca up at the first key.
start_speech_dispatcher() {
  local dir=$WORK/speechd
  mkdir -p "$dir/config/modules" "$dir/log"
  cat >"$dir/config/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
  SPEECHD_SOCKET=$dir/socket
  speech-dispatcher -s -t 0 -C "$dir/config" -L "$dir/log" -c unix_socket -S "$SPEECHD_SOCKET" \
    -P "$dir/pid" >"$dir/out.log" 2>&1 &
  PIDS+=($!)
  local i
  for i in $(seq 200); do [ -S "$SPEECHD_SOCKET" ] && break; sleep 0.05; done
  [ -S "$SPEECHD_SOCKET" ] || fail "speech-dispatcher did not open its socket: $(cat "$dir/out.log")"
  export SPEECHD_ADDRESS="unix_socket:$SPEECHD_SOCKET"
}

# start_orca: Orca on the session bus, with preferences of this run; waits for its first
# words, so that it follows the focus from the launcher's first window on.
start_orca() {
  local prefs=$WORK/orca
  mkdir -p "$prefs"
  SPEECH_LOG=$WORK/speech.log
  : >"$SPEECH_LOG"
  # Orca's own debug file is buffered; its speech logger writes each utterance at once.
  cat >"$prefs/orca-customizations.py" <<PY
import logging
handler = logging.FileHandler("$SPEECH_LOG")
handler.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(handler)
PY
  "${ORCA_NAMESPACE[@]}" orca -u "$prefs" -d braille -d braille-monitor -d main-window -d splash-window \
    >"$WORK/orca.out" 2>&1 &
  ORCA_PID=$!
  PIDS+=($ORCA_PID)
  SPOKEN_MARK=0
  wait_spoken "" || fail "Orca said nothing: $(tail -n 5 "$WORK/orca.out")"
}

# mark_speech: what is spoken from now on is what the next wait_spoken looks at.
mark_speech() { SPOKEN_MARK=$(wc -l <"$SPEECH_LOG"); }

# spoken_since_mark: the utterances since the last mark, one a line, without the quotes.
spoken_since_mark() {
  tail -n +"$((SPOKEN_MARK + 1))" "$SPEECH_LOG" | sed -nE "s/^SPEECH OUTPUT: '(.*)'( \{[^}]*\}| voice=[a-z]+)?$/\1/p"
}

# wait_spoken TEXT: waits until an utterance since the mark contains TEXT, a fixed string;
# gives up after a minute, which no correct run comes near.
wait_spoken() {
  local i
  for i in $(seq 1200); do
    spoken_since_mark | grep -qF -- "$1" && return 0
    kill -0 "$ORCA_PID" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# lines_in_order LINE...: true when the utterances since the mark hold these lines, whole,
# in this order (others may come between them).
lines_in_order() {
  local IFS=$'\n'
  spoken_since_mark | WANTED="$*" awk '
    BEGIN { n = split(ENVIRON["WANTED"], w, "\n"); k = 1 }
    k <= n && $0 == w[k] { k++ }
    END { exit !(k > n) }'
}

# wait_lines LINE...: waits, as wait_spoken, until lines_in_order holds.
wait_lines() {
  local i
  for i in $(seq 1200); do
    lines_in_order "$@" && return 0
    kill -0 "$ORCA_PID" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# say KEY LINE...: marks the log, presses KEY and waits until Orca has said these lines in
# this order; fails with what it said instead.
say() {
  local key=$1
  shift
  mark_speech
  xdotool key --clearmodifiers "$key"
  wait_lines "$@" || fail "after $key Orca did not say, in this order:
$(printf '  %s\n' "$@")it said:
$(spoken_since_mark | sed 's/^/  /')"
}

# unsaid LINE...: fails when one of these lines was spoken, whole, since the mark; for after
# a say, whose later lines show that the earlier ones would be in the log by now.
unsaid() {
  local line
  for line in "$@"; do
    if spoken_since_mark | grep -qxF -- "$line"; then
      fail "Orca said \"$line\"; since the mark it said:
$(spoken_since_mark | sed 's/^/  /')"
    fi
  done
}
