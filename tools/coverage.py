#!/usr/bin/env python3
"""Merges the coverage reports of a task's validator runs (written where
QEL_COVERAGE pointed, one file per test or one for all) and lists every bound
that no test reaches.

    tools/coverage.py REPORT...

Each report line is "NAME LO HI MIN MAX": NAME with the bytes outside
printable ASCII, the space and '%' written %HH (the empty name as "%"), the
numbers as the library writes them (integers of 64-bit magnitude, reals with
17 significant digits, inf and -inf). A lower bound is reached when some
test's MIN equals its LO, an upper bound when some test's MAX equals its HI.
Prints one line per name, then "unreached: NAME LO" or "unreached: NAME HI"
lines for the bounds no test reaches.

Exit status: 0 every bound reached, 1 some bound unreached, 2 a report that
cannot be read or is malformed (FILE:LINE: reason on standard error), or no
record at all.
"""
import re
import sys

INTEGER = re.compile(r"-?[0-9]{1,20}")
# What %.17g prints: bounded digits and exponent, so that reading is fast.
REAL = re.compile(r"-?(inf|[0-9]{1,17}(\.[0-9]{1,24})?(e[+-][0-9]{2,3})?)")
NAME = re.compile(r"%|([!-$&-~]|%[0-9A-F]{2})+")


class Malformed(Exception):
    pass


def number(text):
    """A report's number: an exact integer, or a real (a double, compared exactly)."""
    if INTEGER.fullmatch(text):
        return int(text)
    if REAL.fullmatch(text):
        return float(text)
    raise Malformed(f"'{text}' is not a number")


def name_of(text):
    if not NAME.fullmatch(text):
        raise Malformed(f"'{text}' is not a name")
    return text  # shown as written: printable, one word


def records(path):
    """Yields (line number, name, lo, hi, low, high) of one report."""
    try:
        with open(path, "rb") as report:
            data = report.read()
    except OSError as e:
        raise Malformed(" " + (e.strerror or str(e))) from None
    try:
        text = data.decode("ascii")
    except UnicodeDecodeError as e:
        raise Malformed(f" a byte that is not ASCII at offset {e.start}") from None
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for n, line in enumerate(lines, 1):
        fields = line.split(" ")
        try:
            if len(fields) != 5:
                raise Malformed("expected NAME LO HI MIN MAX")
            name = name_of(fields[0])
            lo, hi, low, high = (number(f) for f in fields[1:])
            if not lo <= low <= high <= hi:
                raise Malformed("expected LO <= MIN <= MAX <= HI")
        except Malformed as e:
            raise Malformed(f"{n}: {e}") from None
        yield n, name, lo, hi, low, high


def main(paths):
    names = {}  # name -> [lowest seen, highest seen, lo reached, hi reached, lo, hi]
    for path in paths:
        try:
            for _, name, lo, hi, low, high in records(path):
                entry = names.setdefault(name, [low, high, False, False, lo, hi])
                entry[0], entry[1] = min(entry[0], low), max(entry[1], high)
                entry[2] |= low == lo
                entry[3] |= high == hi
                entry[4], entry[5] = min(entry[4], lo), max(entry[5], hi)
        except Malformed as e:
            print(f"{path}:{e}", file=sys.stderr)
            return 2
    if not names:
        print("no coverage records in " + " ".join(paths), file=sys.stderr)
        return 2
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
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1:]))
