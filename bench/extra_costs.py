#!/usr/bin/env python3
"""The inclusive costs of a callgrind profile that another profile does not have.

    bench/extra_costs.py PROGRAM.out YARDSTICK.out [COUNT]

Lists the COUNT (default 10) functions of PROGRAM.out that YARDSTICK.out never entered,
largest inclusive instruction count first, with their share of PROGRAM.out's total.
Where such a function spends part of its cost in a function that the yardstick runs as
well (Qt's first font load, which comes wherever the first text is measured), that part,
up to what the yardstick spends there, is the yardstick's too and is taken off: the
largest such part, measured along the call path whose smallest call is largest. Functions
go by name, whichever source file callgrind puts an inlined part of them in.
"""

import heapq
import re
import subprocess
import sys

LINE = re.compile(r"^\s*([\d,]+) \([^)]*\)\s+([*>])\s+(?:\S*?:)?(.+?)(?: \(\d+x\))?(?: \[[^\]]*\])?$")


def profile_graph(profile):
    """Inclusive cost of each function and the cost of its calls to each callee."""
    text = subprocess.run(
        ["callgrind_annotate", "--tree=calling", "--inclusive=yes", "--threshold=100", "--auto=no", profile],
        check=True, capture_output=True, text=True).stdout
    costs, calls, caller = {}, {}, None
    for line in text.splitlines():
        match = LINE.match(line)
        if not match:
            continue
        cost = int(match.group(1).replace(",", ""))
        name = re.sub(r"'\d+$", "", match.group(3).strip())  # "f'2" is f, recursing
        if match.group(2) == "*":
            caller = name
            costs[name] = max(costs.get(name, 0), cost)
            calls.setdefault(name, {})
        elif caller is not None and name != caller:
            calls[caller][name] = max(calls[caller].get(name, 0), cost)
    return costs, calls


def total(profile):
    with open(profile, encoding="utf-8", errors="replace") as data:
        for line in data:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    raise SystemExit(f"{profile}: no total")


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    program, yardstick = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) == 4 else 10
    whole = total(program)
    ours, calls = profile_graph(program)
    theirs, _ = profile_graph(yardstick)

    def shared_below(start):
        # The widest path to each function below start: its smallest call is the most of
        # that function's cost that start can have spent through it.
        width, heap, largest = {start: ours[start]}, [(-ours[start], start)], 0
        while heap:
            negative, name = heapq.heappop(heap)
            if -negative < width.get(name, 0):
                continue
            if name != start and name in theirs:
                largest = max(largest, min(-negative, theirs[name]))
            for callee, cost in calls.get(name, {}).items():
                through = min(-negative, cost)
                if through > width.get(callee, 0):
                    width[callee] = through
                    heapq.heappush(heap, (-through, callee))
        return largest

    smallest = whole // 1000
    extra = []
    for name, cost in ours.items():
        # Unnamed code ("0x5eee368") names nothing that a change could start from.
        if name not in theirs and cost >= smallest and not name.startswith("0x"):
            extra.append((max(0, cost - shared_below(name)), name))
    for cost, name in sorted(extra, reverse=True)[:count]:
        print(f"{cost / 1e6:8.2f} M {100.0 * cost / whole:5.1f} %  {name[:140]}")


if __name__ == "__main__":
    main()
