#!/usr/bin/python3
"""Reads what assistive technology hears from a running program over AT-SPI.

  atspi_tree.py dump PID [WINDOW]      every window of the program (or the one named WINDOW)
                                       as a tree: one line per object, role "name" [states]
                                       (description)
  atspi_tree.py check PID [WINDOW]     reads rows "role|name|states|not-states" from stdin;
                                       each must match one object; prints every miss
  atspi_tree.py wait PID ROLE NAME STATE [WINDOW]   waits until that object has (or, with
                                       !STATE, lacks) the state
  atspi_tree.py gone PID ROLE NAME     waits until no such object is left
  atspi_tree.py press PID ROLE NAME [WINDOW]   does the object's first action (a page tab's
                                       press)

WINDOW limits a command to the objects of the program's window of that name, where two
windows hold controls of the same name (a folder picker's and Device Not Ready's Cancel).

The program must have joined the accessibility bus; the commands wait for it and for the
objects they look for, re-reading the tree each time, as long as the caller lets them.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

POLL = 0.05


def application(pid):
    # Under Qt's GTK platform theme GTK registers the process too, as an application with
    # no windows of its own; the launcher's windows are in Qt's.
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
                return app
        time.sleep(POLL)


def states_of(acc):
    states = acc.get_state_set()
    return [
        Atspi.StateType(s).value_nick
        for s in range(int(Atspi.StateType.LAST_DEFINED))
        if states.contains(Atspi.StateType(s))
    ]


def windows(app, window=None):
    for i in range(app.get_child_count()):
        top = app.get_child_at_index(i)
        if top is not None and (window is None or top.get_name() == window):
            yield top


def walk(acc, depth=0):
    yield depth, acc
    for i in range(acc.get_child_count()):
        child = acc.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def fresh(pid):
    app = application(pid)
    app.clear_cache()
    return app


def line(depth, acc):
    text = '%s%s "%s" [%s]' % ("  " * depth, acc.get_role_name(), acc.get_name(), ",".join(states_of(acc)))
    description = acc.get_description()
    return text + (" (%s)" % description if description else "")


def objects(pid, window=None):
    for top in windows(fresh(pid), window):
        for _, acc in walk(top):
            yield acc


def dump(pid, window=None):
    for top in windows(fresh(pid), window):
        for depth, acc in walk(top):
            print(line(depth, acc))


def matches(pid, role, name, window=None):
    return [acc for acc in objects(pid, window) if acc.get_role_name() == role and acc.get_name() == name]


def check(pid, window=None):
    misses = 0
    everything = list(objects(pid, window))
    found = {(acc.get_role_name(), acc.get_name()): acc for acc in everything}
    counts = {}
    for acc in everything:
        key = (acc.get_role_name(), acc.get_name())
        counts[key] = counts.get(key, 0) + 1
    for row in sys.stdin:
        row = row.rstrip("\n")
        if not row or row.startswith("#"):
            continue
        role, name, wanted, unwanted = (row.split("|") + ["", ""])[:4]
        acc = found.get((role, name))
        if acc is None:
            print("MISSING: %s" % row)
            misses += 1
            continue
        if counts[(role, name)] > 1:
            print("SHARED NAME: %s (%d objects)" % (row, counts[(role, name)]))
            misses += 1
        states = set(states_of(acc))
        for state in filter(None, wanted.split(",")):
            if state not in states:
                print("NOT %s: %s has [%s]" % (state, row, ",".join(sorted(states))))
                misses += 1
        for state in filter(None, unwanted.split(",")):
            if state in states:
                print("%s: %s has [%s]" % (state, row, ",".join(sorted(states))))
                misses += 1
    return 1 if misses else 0


def wait(pid, role, name, state, window=None):
    wanted = not state.startswith("!")
    state = state.lstrip("!")
    while True:
        for acc in matches(pid, role, name, window):
            if (state in states_of(acc)) == wanted:
                return 0
        time.sleep(POLL)


def gone(pid, role, name):
    while matches(pid, role, name):
        time.sleep(POLL)
    return 0


def press(pid, role, name, window=None):
    while True:
        found = matches(pid, role, name, window)
        if found:
            found[0].do_action(0)
            return 0
        time.sleep(POLL)


def main(argv):
    command, pid = argv[1], int(argv[2])
    if command == "dump":
        dump(pid, argv[3] if len(argv) > 3 else None)
        return 0
    if command == "check":
        return check(pid, *argv[3:4])
    if command == "wait":
        return wait(pid, argv[3], argv[4], argv[5], *argv[6:7])
    if command == "gone":
        return gone(pid, argv[3], argv[4])
    if command == "press":
        return press(pid, argv[3], argv[4], *argv[5:6])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
