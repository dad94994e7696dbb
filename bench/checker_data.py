#!/usr/bin/env python3
"""Writes the standard checkers' benchmark data into a directory, the same
bytes on every run:

    checker_data.py DIR

tokens.txt   10^6 lowercase tokens of 1 to 10 letters, ten a line
ints.txt     10^6 integers of up to ten digits, ten a line
lines.txt    2 * 10^5 lines of ten words
reals.txt    5 * 10^5 reals with nine decimals, and reals17.txt with 17
             significant digits (%.17g)
yesno.txt    2 * 10^6 words YES or NO
bigints.txt  10^4 integers of 1000 digits
token.txt    one token of 30 MB; line.txt one line of 30 MB
"""
import os
import random
import sys


def write(path, chunks):
    with open(path, "w", newline="\n") as f:
        f.write("".join(chunks))


def main(out):
    os.makedirs(out, exist_ok=True)
    r = random.Random(1)
    letters = "abcdefghijklmnopqrstuvwxyz"

    def spaced(items, per_line):
        return [x + ("\n" if i % per_line == per_line - 1 else " ") for i, x in enumerate(items)]

    write(os.path.join(out, "tokens.txt"),
          spaced(["".join(r.choice(letters) for _ in range(r.randint(1, 10)))
                  for _ in range(10 ** 6)], 10))
    write(os.path.join(out, "ints.txt"),
          spaced([str(r.randint(-10 ** 9, 10 ** 9)) for _ in range(10 ** 6)], 10))
    write(os.path.join(out, "lines.txt"),
          [" ".join("".join(r.choice(letters) for _ in range(r.randint(1, 8))) for _ in range(10))
           + "\n" for _ in range(2 * 10 ** 5)])
    values = [r.uniform(-1000, 1000) for _ in range(5 * 10 ** 5)]
    write(os.path.join(out, "reals.txt"), spaced(["%.9f" % v for v in values], 10))
    write(os.path.join(out, "reals17.txt"), spaced(["%.17g" % v for v in values], 10))
    write(os.path.join(out, "yesno.txt"), spaced([r.choice(("YES", "NO")) for _ in range(2 * 10 ** 6)], 10))
    write(os.path.join(out, "bigints.txt"),
          spaced([str(r.randint(1, 9)) + "".join(r.choice("0123456789") for _ in range(999))
                  for _ in range(10 ** 4)], 1))
    write(os.path.join(out, "token.txt"), ["a" * (30 * 10 ** 6), "\n"])
    write(os.path.join(out, "line.txt"), [" ".join(["abcdefghi"] * (3 * 10 ** 6)), "\n"])
    with open(os.path.join(out, "one.txt"), "w") as f:
        f.write("1\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
