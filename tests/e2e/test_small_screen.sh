#!/usr/bin/env bash
# The window on screens where its fitted size does not fit (a screen scale of 2 on
# 1280x1024, an 18 pt system font, a 14 pt font on 800x600): it stays inside the screen,
# frame and all, and its contents scroll. On 800x600 with the usual font it fits and is
# what it is on 1280x1024. QUARN_SHOTS=FOLDER keeps a screenshot of each case there.
source "$(dirname "$0")/lib.sh"
command -v xprop >/dev/null || { echo "SKIP: xprop is not installed"; exit 77; }

# show_on SIZE FONT_POINTS [VARIABLE=VALUE...]: the launcher on a screen of SIZE, with the
# system font of a desktop that sets one (0: none); sets WINDOW, X, Y, WIDTH, HEIGHT and FRAME.
show_on() {
  local size=$1 points=$2
  shift 2
  start_display "$size"
  local desktop=()
  rm -f "$XDG_CONFIG_HOME/kdeglobals"
  if [ "$points" != 0 ]; then
    printf '[General]\nfont=DejaVu Sans,%s,-1,5,50,0,0,0,0,0\n' "$points" >"$XDG_CONFIG_HOME/kdeglobals"
    desktop=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5)
  fi
  (cd "$WORK/game" && exec env "${desktop[@]}" "$@" "$LAUNCHER") >"$WORK/launcher.log" 2>&1 &
  LAUNCHER_PID=$!
  PIDS+=($LAUNCHER_PID)
  WINDOW=
  local framed=0
  for _ in $(seq 400); do
    WINDOW=$(xdotool search --all --onlyvisible --pid "$LAUNCHER_PID" --name '^Quarn Launcher$' 2>/dev/null | head -n1 || true)
    # Managed by the window manager, framed and mapped (a frame extent alone may come
    # before, as an answer to the program's request for it).
    [ -n "$WINDOW" ] && xprop -id "$WINDOW" WM_STATE 2>/dev/null | grep -q Normal &&
      xprop -id "$WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && { framed=1; break; }
    sleep 0.05
  done
  [ -n "$WINDOW" ] || fail "$size: the launcher window did not appear"
  [ $framed -eq 1 ] || fail "$size: the window manager did not frame the launcher's window: $(xprop -id "$WINDOW" WM_STATE _NET_FRAME_EXTENTS 2>&1 | tr '\n' ' ')"
  FRAME=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  client_geometry
}

# inside SIZE NAME: the window and its frame lie within the screen; a screenshot for NAME.
inside() {
  local screen_width=${1%x*} screen_height=${1#*x} left right top bottom
  read -r left right top bottom <<<"$FRAME"
  [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] &&
    [ $((X + WIDTH + right)) -le "$screen_width" ] && [ $((Y + HEIGHT + bottom)) -le "$screen_height" ] ||
    fail "$2: the window at $X,$Y ${WIDTH}x$HEIGHT with frame $FRAME runs off the $1 screen"
  [ -z "${QUARN_SHOTS:-}" ] || { mkdir -p "$QUARN_SHOTS"; import -window root "$QUARN_SHOTS/$2.png"; }
}

close_and_end() {
  close_through_frame
  wait_launcher_gone
}

echo "--- where the window fits, 800x600 shows it as 1280x1024 does"
show_on 1280x1024 0
inside 1280x1024 usual-1280x1024
usual="${WIDTH}x$HEIGHT"
close_and_end
show_on 800x600 0
inside 800x600 usual-800x600
[ "${WIDTH}x$HEIGHT" = "$usual" ] || fail "on 800x600 the window is ${WIDTH}x$HEIGHT, on 1280x1024 $usual"
close_and_end

echo "--- where it does not fit, it stays on the screen"
while read -r size points name variables; do
  # shellcheck disable=SC2086
  show_on "$size" "$points" $variables
  inside "$size" "$name"
  close_and_end
done <<CASES
1280x1024 0 scale-2-1280x1024 QT_SCALE_FACTOR=2
1280x1024 18 font-18pt-1280x1024
800x600 14 font-14pt-800x600
CASES
echo "PASS: the window stays inside the screen"
