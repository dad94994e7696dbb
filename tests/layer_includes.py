#!/usr/bin/env python3
"""Checks that the layers' includes match their use: every lib/qel/*.h and
lib/qel/detail/*.h compiles alone, and every `#include "qel/..."` line in it is needed (with that line
removed, in a copy of the layer tree, the layer no longer compiles) and used
(the layer names something declared in the included one: a layer that only
passes another on is not included for it). Also that a layer includes only
layers below it, in the umbrella lib/qel.h's order, and that the umbrella
includes every layer.

    tests/layer_includes.py COMPILER SOURCE_DIR [--jobs N]

Each compile is COMPILER -std=c++11 -fsyntax-only, run N at a time (4 by
default). Exits 1 on the first kind of fault it finds, naming each.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "tools"))
import public_names  # noqa: E402  (the library's own lister of declarations)

INCLUDE = re.compile(r'^#include "qel/((?:detail/)?\w+\.h)"\n', re.M)
# The platform choices that take other paths through the layers: a layer must
# compile alone in each.
CONFIGURATIONS = ([], ["-DQEL_NO_SIMD", "-DQEL_SOFT_EXTENDED", "-DQEL_DEBUG"])


# base.h is exempt from the use by name: it is also where every layer gets the
# standard headers from.
ROOT_LAYER = "base.h"
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'', re.S)


def declared(text):
    """The names a layer declares at namespace scope in qel (qel::detail too),
    and its macros."""
    enums = public_names.enumerators(re.sub(r"//[^\n]*", "", text))
    names = set(re.findall(r"^#\s*define\s+(\w+)", text, re.M))
    for stack, statement in public_names.statements(public_names.tokens(text)):
        if stack[:1] == ["qel"]:
            names.update(public_names.names_of(statement, enums))
    return names - public_names.KEYWORDS


def used(text):
    """The words of a layer's code, its comments and strings left out."""
    return set(re.findall(r"[A-Za-z_]\w*", COMMENT_OR_STRING.sub(" ", text)))


def compiles(compiler, include_dir, layer, defines):
    """Returns (ok, first lines of the diagnostics) of a unit that includes
    the layer alone."""
    result = subprocess.run(
        [compiler, "-std=c++11", "-fsyntax-only", "-I", include_dir] + defines +
        ["-x", "c++", "-"],
        input='#include "qel/%s"\n' % layer, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
        universal_newlines=True, timeout=300)
    return result.returncode == 0, "\n".join(result.stdout.splitlines()[:5])


def without_include(lib, work, layer, included):
    """Copies the layer tree to a directory of its own, with the layer's
    include of `included` removed; returns the copy's include directory."""
    tree = os.path.join(work, ("%s-without-%s" % (layer[:-2], included[:-2])).replace("/", "-"))
    shutil.copytree(lib, tree)
    path = os.path.join(tree, "qel", layer)
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    line = '#include "qel/%s"\n' % included
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text.replace(line, "", 1))
    return tree


def main(argv):
    jobs = 4
    if "--jobs" in argv:
        k = argv.index("--jobs")
        try:
            jobs = int(argv[k + 1])
        except (IndexError, ValueError):
            print("--jobs takes a number", file=sys.stderr)
            return 2
        del argv[k:k + 2]
    if argv[:1] in (["-h"], ["--help"]):
        print(__doc__)
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    compiler, root = argv
    lib = os.path.join(root, "lib")
    if not os.path.isfile(os.path.join(lib, "qel.h")):
        print("no lib/qel.h under %s" % root, file=sys.stderr)
        return 2

    with open(os.path.join(lib, "qel.h"), encoding="utf-8") as f:
        order = INCLUDE.findall(f.read())
    layers = sorted(n for n in os.listdir(os.path.join(lib, "qel")) if n.endswith(".h")) + sorted(
        "detail/" + n for n in os.listdir(os.path.join(lib, "qel", "detail")) if n.endswith(".h"))
    includes, names, words = {}, {}, {}
    for layer in layers:
        with open(os.path.join(lib, "qel", layer), encoding="utf-8") as f:
            text = f.read()
        includes[layer] = INCLUDE.findall(text)
        names[layer] = declared(text)
        words[layer] = used(text)

    faults = []
    for layer in layers:
        if layer not in order:
            faults.append("lib/qel.h does not include qel/%s" % layer)
            continue
        for included in includes[layer]:
            if included not in order or order.index(included) >= order.index(layer):
                faults.append("qel/%s includes qel/%s, which is not below it in lib/qel.h's order"
                              % (layer, included))
            elif included != ROOT_LAYER and not (names[included] - names[layer]) & words[layer]:
                faults.append("qel/%s uses nothing that qel/%s declares: include the layers it "
                              "uses instead" % (layer, included))
    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1

    work = tempfile.mkdtemp(prefix="qel-layers-")
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
            alone = {(layer, " ".join(defines)): pool.submit(compiles, compiler, lib, layer, defines)
                     for layer in layers for defines in CONFIGURATIONS}
            removed = {}
            for layer in layers:
                for included in includes[layer]:
                    tree = without_include(lib, work, layer, included)
                    removed[(layer, included)] = pool.submit(compiles, compiler, tree, layer, [])
            for (layer, defines), future in sorted(alone.items()):
                ok, diagnostics = future.result()
                if not ok:
                    faults.append("qel/%s does not compile alone%s:\n%s" %
                                  (layer, " with " + defines if defines else "", diagnostics))
            for (layer, included), future in sorted(removed.items()):
                ok, _ = future.result()
                if ok:
                    faults.append("qel/%s compiles without its include of qel/%s: remove the "
                                  "include, or include what the layer uses" % (layer, included))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    print("%d layers compile alone in %d configurations; each of their %d includes is needed and used"
          % (len(layers), len(CONFIGURATIONS), len(removed)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
