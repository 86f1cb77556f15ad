# Shared by the Windows tests under Wine, sourced after tests/e2e/lib.sh with WINDOW_STATE
# naming window_state.exe: waits for the state of a window as Windows has it.

# window_state TITLE: what window_state.exe reads of the shown window TITLE; fails while
# there is none.
window_state() { wine "$WINDOW_STATE" "$1" 2>/dev/null | tr -d '\r'; }

# launcher_focused: the window manager has given the launcher's window $WINDOW the focus
# and Wine has made it the foreground window, with nothing of it left to paint: clicks and
# keys reach it, and a photograph shows what it drew. (Wine maps the window painted; the
# focus follows a moment later.)
launcher_focused() {
  local state
  [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$WINDOW" ] || return 1
  state=$(window_state "Quarn Launcher") || return 1
  grep -qx foreground=1 <<<"$state" && grep -qx unpainted=0 <<<"$state"
}

# wait_wine_launcher_focused: waits until launcher_focused; a window that the window manager
# kept from the focus asks for it again at every twentieth look, as a pager would.
wait_wine_launcher_focused() {
  local i
  for i in $(seq 300); do
    launcher_focused && return 0
    [ $((i % 20)) -eq 0 ] && { xdotool windowactivate "$WINDOW" 2>/dev/null || true; }
    sleep 0.1
  done
  fail "the launcher's window did not take the focus"
}

# shows_control STATE TEXT: whether a shown control in STATE (window_state's lines) reads TEXT.
shows_control() {
  awk -v text="$2" 'index($0, "control shown=1 ") == 1 && substr($0, index($0, " text=") + 6) == text { found = 1 }
    END { exit !found }' <<<"$1"
}
# return_presses STATE TEXT: whether Return presses an enabled button that reads TEXT.
return_presses() {
  awk -v text="$2" 'index($0, "control shown=1 enabled=1 return=1 ") == 1 && substr($0, index($0, " text=") + 6) == text { found = 1 }
    END { exit !found }' <<<"$1"
}
