#!/usr/bin/env python3
"""Writes the one-file programs of the example packages from their sources in
examples/ with tools/qel-bundle, or with --check tells which differ (exit 1).

    examples/packages/update.py [--check]
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# (source, judge or None, file in a package)
BUNDLES = [
    ("examples/largest/validator.cpp", "kattis", "largest/input_validators/validate/validate.cpp"),
    ("examples/largest/checker.cpp", None, "largest/output_validators/check/check.cpp"),
    ("examples/largest/checker.cpp", None, "largest/polygon/files/check.cpp"),
    ("examples/largest/validator.cpp", "polygon", "largest/polygon/files/validator.cpp"),
    ("examples/largest/generator.cpp", None, "largest/polygon/files/gen.cpp"),
    ("examples/guess/validator.cpp", "kattis", "guess/input_validators/validate/validate.cpp"),
    ("examples/guess/interactor.cpp", None, "guess/output_validators/interactor/interactor.cpp"),
    ("examples/guess/interactor.cpp", None, "guess/polygon/files/interactor.cpp"),
    ("examples/guess/checker.cpp", None, "guess/polygon/files/check.cpp"),
    ("examples/guess/validator.cpp", "polygon", "guess/polygon/files/validator.cpp"),
]


def bundled(source, judge):
    command = [sys.executable, os.path.join(ROOT, "tools", "qel-bundle"), os.path.join(ROOT, source)]
    if judge:
        command[2:2] = ["--judge", judge]
    return subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout


def main(check):
    stale = []
    for source, judge, target in BUNDLES:
        path = os.path.join(HERE, target)
        text = bundled(source, judge)
        current = open(path, "rb").read() if os.path.exists(path) else None
        if current == text:
            continue
        if check:
            stale.append(target)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(text)
            print(f"wrote {target}")
    for target in stale:
        print(f"{target} differs from its source: run examples/packages/update.py")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
