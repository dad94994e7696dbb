#!/usr/bin/env python3
"""BAPCtools scans every line of a generator's or validator's sources, the
bundled library included, for calls of rand() and names of <random>'s
engines and distributions, and warns (failing the command) unless the line
holds `// bt ignore`. This test applies that rule, a little wider (any
`rand(`, every `*_distribution`), to lib/, single_include/qel.h and every
source in examples/packages/, and fails on a line without the marker.

    bt_ignore_test.py SOURCE_DIR
"""
import os
import re
import sys

FLAGGED = re.compile(r"rand\s*\(|\w+_distribution\b|\brandom_device\b|\bdefault_random_engine\b")
MARKER = "// bt ignore"
SOURCES = (".h", ".hpp", ".c", ".cc", ".cpp", ".py")

# The rule itself, so that a regex that matches nothing cannot pass.
RULE = [
    ("  int rand() {", True),
    ('extern "C" int rand(void) {', True),
    ("std::srand(7); int x = std::rand();", True),
    ("// rand() is not seeded here", True),
    ("std::uniform_int_distribution<int> d(1, 6);", True),
    ("std::normal_distribution<double> d;", True),
    ("std::random_device device;", True),
    ("std::default_random_engine engine;", True),
    ("int rand() {  // bt ignore", False),
    ("const int x = random.randInt(1, 6);", False),
    ("// rand returns a number in [0, 2^31 - 1]", False),
]


def unmarked(line):
    return FLAGGED.search(line) is not None and MARKER not in line


def files(root):
    yield os.path.join(root, "single_include", "qel.h")
    for top in ("lib", os.path.join("examples", "packages")):
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith(SOURCES):
                    yield os.path.join(folder, name)


def main(root):
    faults = [f"the rule says {flagged} for {line!r}" for line, flagged in RULE
              if unmarked(line) != flagged]
    scanned = 0
    for path in files(root):
        scanned += 1
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                if unmarked(line):
                    faults.append(f"{os.path.relpath(path, root)}:{number}: no '{MARKER}' on "
                                  f"{line.strip()!r}")
    if scanned < 10:
        faults.append(f"only {scanned} files found under {root}")
    for fault in faults:
        print("FAIL", fault)
    print(f"{len(faults)} faults" if faults else f"{scanned} files: every flagged line is marked")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        sys.exit(0 if sys.argv[1:] in (["-h"], ["--help"]) else 2)
    sys.exit(main(sys.argv[1]))
