#!/usr/bin/env python3
"""Checks that .gitattributes marks exactly the generated files as
linguist-generated=true: single_include/qel.h and every one-file program
that examples/packages/update.py writes, so that a new bundle is not left
unmarked and a mark does not outlive its file. No mark may hide a diff
(-diff, binary): the generated files' diffs are reviewed too.

    tests/generated_marked.py SOURCE_DIR
"""
import importlib.util
import os
import sys


def bundles(root):
    """The files update.py writes, relative to the root."""
    path = os.path.join(root, "examples", "packages", "update.py")
    found = importlib.util.spec_from_file_location("update", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return {"examples/packages/" + target for target in module.bundle_paths()}


def marks(root):
    """(path, attributes) for each line of .gitattributes."""
    with open(os.path.join(root, ".gitattributes"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields and not fields[0].startswith("#"):
                yield fields[0], fields[1:]


def main(argv):
    if argv[:1] in (["-h"], ["--help"]):
        print(__doc__)
        return 0
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[0]
    if not os.path.isfile(os.path.join(root, ".gitattributes")):
        print("no .gitattributes under %s" % root, file=sys.stderr)
        return 1
    generated = bundles(root) | {"single_include/qel.h"}
    marked = set()
    faults = []
    for path, attributes in marks(root):
        if "-diff" in attributes or "binary" in attributes:
            faults.append(".gitattributes hides the diff of %s: keep generated diffs readable" % path)
        if "linguist-generated=true" in attributes:
            marked.add(path)
    faults += ["%s is generated but not marked linguist-generated=true in .gitattributes" % p
               for p in sorted(generated - marked)]
    faults += [".gitattributes marks %s, which is not a generated file" % p
               for p in sorted(marked - generated)]
    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    print("the %d generated files are marked, and only they" % len(generated))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
