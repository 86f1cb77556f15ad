# Shared by the end-to-end tests of the engine's log and of its early end, after lib.sh and
# atspi.sh: where the log goes, a click that never waits on a pointer already in place, and
# the failure box as AT-SPI reads it.
export XDG_STATE_HOME="$WORK/state"
ENGINE_LOG="$XDG_STATE_HOME/quarn-launcher/engine.log"

# pointer_at X Y: moves the pointer and waits until it is there. (xdotool's --sync waits for
# a motion that never comes when the pointer is there already.)
pointer_at() {
  local i
  xdotool mousemove "$1" "$2"
  for i in $(seq 200); do
    [ "$(xdotool getmouselocation | awk '{print $1, $2}')" = "x:$1 y:$2" ] && return 0
    sleep 0.02
  done
  fail "the pointer did not reach $1,$2"
}

# press_twips LEFT TOP WIDTH HEIGHT: clicks the centre of a control placed in twips.
press_twips() {
  local scale x y
  client_geometry
  scale=$(awk -v w="$WIDTH" 'BEGIN { printf "%.4f", w * 15 / 7695 }')
  x=$(awk -v l="$1" -v w="$3" -v s="$scale" -v o="$X" 'BEGIN { printf "%d", o + (l + w / 2) / 15 * s }')
  y=$(awk -v t="$2" -v h="$4" -v s="$scale" -v o="$Y" 'BEGIN { printf "%d", o + (t + h / 2) / 15 * s }')
  pointer_at 1 1
  pointer_at "$x" "$y"
  xdotool click 1
}
press_launch() { press_twips 210 4890 1395 345; }
press_exit() { press_twips 6120 4890 1395 345; }
press_save() { press_twips 4170 4890 1395 345; }

# failure_box_text: the texts of the open failure box, one object each, as AT-SPI gives them.
failure_box_text() { atspi dump "Quarn Launcher" | sed -n '/^  *label "Error: QUARN.EXE/,$p'; }

# wait_failure_box MESSAGE: waits until a label of that text shows.
wait_failure_box() { atspi wait label "$1" showing || fail "no box said '$1'"; }

# wait_box_closed MESSAGE: waits until the box of that message has gone.
wait_box_closed() { atspi gone label "$1" || fail "the box '$1' stayed"; }

# shot NAME: a screenshot of the whole screen into $QUARN_SHOTS (when set), as NAME.png.
shot() {
  [ -n "${QUARN_SHOTS:-}" ] || return 0
  mkdir -p "$QUARN_SHOTS"
  import -window root "$QUARN_SHOTS/$1.png"
}

# wait_stored KEY VALUE: waits until the store holds VALUE under KEY (a save has landed).
wait_stored() {
  local i
  for i in $(seq 200); do
    [ -f "$STORE" ] && [ "$(store_value "$1")" = "$2" ] && return 0
    sleep 0.05
  done
  fail "$1 is '$(store_value "$1" 2>/dev/null)' in the store, not '$2'"
}
