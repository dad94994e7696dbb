#!/usr/bin/env python3
"""Merges the coverage reports of a task's validator runs (one file per test,
written where QEL_COVERAGE pointed) and lists every bound that no test
reaches.

    tools/coverage.py REPORT...

Each report line is "NAME LO HI MIN MAX". A lower bound is reached when some
test's MIN equals its LO, an upper bound when some test's MAX equals its HI.
Prints one line per name, then "unreached: NAME LO" or "unreached: NAME HI"
lines for the bounds no test reaches; exits with status 1 when there are any.
"""
import sys
from fractions import Fraction


def number(text):
    """An exact value of a report's number: integers of any size, reals as written."""
    try:
        return Fraction(int(text))
    except ValueError:
        return Fraction(text)


def main(paths):
    names = {}  # name -> [lowest seen, highest seen, lo reached, hi reached, lo, hi]
    for path in paths:
        with open(path) as report:
            for n, line in enumerate(report, 1):
                fields = line.split()
                if len(fields) != 5:
                    sys.exit(f"{path}:{n}: expected NAME LO HI MIN MAX")
                name, lo, hi, low, high = fields[0], *map(number, fields[1:])
                entry = names.setdefault(name, [low, high, False, False, lo, hi])
                entry[0], entry[1] = min(entry[0], low), max(entry[1], high)
                entry[2] |= low == lo
                entry[3] |= high == hi
                entry[4], entry[5] = min(entry[4], lo), max(entry[5], hi)
    unreached = []
    for name, (low, high, lo_hit, hi_hit, lo, hi) in names.items():
        print(f"{name}: seen [{low}, {high}] within [{lo}, {hi}]")
        if not lo_hit:
            unreached.append(f"unreached: {name} LO")
        if not hi_hit:
            unreached.append(f"unreached: {name} HI")
    for line in unreached:
        print(line)
    return 1 if unreached else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
