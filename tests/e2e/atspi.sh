# Shared by the accessibility end-to-end test and scripts/a11y-tree, after lib.sh: a private
# session bus, on which the accessibility bus starts when first asked for, and the AT-SPI
# client of tests/tools/atspi_tree.py.
ATSPI_TREE="$SOURCE_DIR/tests/tools/atspi_tree.py"

# Starts a session bus of this run's own and has Qt join the accessibility bus on it;
# returns 1 when the bus cannot start.
start_session_bus() {
  local bus_pid
  command -v dbus-daemon >/dev/null || return 1
  [ -x /usr/libexec/at-spi-bus-launcher ] || return 1
  /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null || return 1
  dbus-daemon --session --fork --nosyslog --print-address=3 --print-pid=4 \
    3>"$WORK/bus-address" 4>"$WORK/bus-pid" 2>"$WORK/bus.log" || return 1
  bus_pid=$(cat "$WORK/bus-pid")
  PIDS+=("$bus_pid")
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus-address")
  [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || return 1
  export DBUS_SESSION_BUS_ADDRESS
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # The accessibility bus and its registry start now, before the launcher asks for them.
  timeout 60 /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")
from gi.repository import Atspi; Atspi.get_desktop(0).get_child_count()' >/dev/null 2>&1 || return 1
}

# atspi COMMAND ARGUMENT...: the client on the launcher's process, given a minute.
atspi() {
  local command=$1
  shift
  timeout 60 /usr/bin/python3 "$ATSPI_TREE" "$command" "$LAUNCHER_PID" "$@"
}
