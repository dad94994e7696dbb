#!/usr/bin/env python3
"""qel-bundle: one file that builds alone with each judge's own line, warning-
free, byte for byte the same on every run, its protocol fixed by --judge; every standard checker
bundled, built with a judge's line and called as Polygon and Kattis call it;
the odd sources editors and setters write (byte-order marks, includes in
comments, strings and #if 0); and the faults of its use.

    bundle_test.py SOURCE_DIR WORK_DIR
"""
import os
import shutil
import subprocess
import sys

faults = []


def expect(condition, what):
    if not condition:
        faults.append(what)
        print("FAIL", what)


def bundle(root, *args):
    return subprocess.run([sys.executable, os.path.join(root, "tools", "qel-bundle")] + list(args),
                          capture_output=True, timeout=60)


BOM = b"\xef\xbb\xbf"
MAIN = b'int main() {\n  qel::Random random(7);\n  std::printf("%d\\n", random.randInt(5, 5));\n}\n'
HELPER = b'#pragma once\n#include "qel.h"\ninline int five() { return qel::Random(1).randInt(5, 5); }\n'
USES_HELPER = (b'#include "helper.h"\n#include "qel.h"\n'
               b'int main() { std::printf("%d\\n", five()); }\n')
# What editors and setters write: (what, the files beside s.cpp, which is
# bundled (None: a copy of the library), qel-bundle's arguments after s.cpp,
# and for a refusal its message). A bundle made must build alone with
# DOMjudge's line and print 5; a refusal leaves every file as it was.
ODD = [
    ("a byte-order mark in the source", {"s.cpp": BOM + b'#include "qel.h"\n' + MAIN}, []),
    ("a byte-order mark in a header", {"s.cpp": USES_HELPER, "helper.h": BOM + HELPER}, []),
    ("an include in a block comment first",
     {"s.cpp": b'/* Starts with\n#include "qel.h"\n   as every program. */\n#include "qel.h"\n' + MAIN},
     []),
    ("an include in #if 0 first",
     {"s.cpp": b'#if 0\n#include "qel.h"\n#else\n#endif\n#include "qel.h"\n' + MAIN}, []),
    ("an include in a raw string first",
     {"s.cpp": b'const char* usage = R"x(\n#include "qel.h"\n)x";\n#include "qel.h"\n'
               b'int main() {\n  qel::Random random(7);\n'
               b'  std::printf("%d\\n", random.randInt(5, 5) + (usage[1] == \'#\' ? 0 : 1));\n}\n'},
     []),
    ("a digit separator before a comment",
     {"s.cpp": b'const int big = 1\'000; /* not a character: a comment\n#include "qel.h"\n*/\n'
               b'#include "qel.h"\n' + MAIN}, []),
    ("Windows line ends, an include in a comment first",
     {"s.cpp": (b'/* the library:\n#include "qel.h"\n*/\n#include "qel.h"\n' + MAIN)
      .replace(b"\n", b"\r\n")}, []),
    ("-o - for standard output", {"s.cpp": b'#include "qel.h"\n' + MAIN}, ["-o", "-"]),
    ("-o naming an included header", {"s.cpp": USES_HELPER, "helper.h": HELPER},
     ["-o", "helper.h"], b"would replace "),
    ("-o naming the source", {"s.cpp": USES_HELPER, "helper.h": HELPER}, ["-o", "s.cpp"],
     b"the output would replace the source"),
    ("-o naming the library", {"s.cpp": USES_HELPER, "helper.h": HELPER, "lib/qel.h": None},
     ["-I", "lib", "-o", "lib/qel.h"], b"would replace "),
]


def odd_sources(root, work):
    builds = []
    for number, case in enumerate(ODD):
        what, files, args = case[:3]
        refusal = case[3] if len(case) > 3 else None
        folder = os.path.join(work, f"odd{number}")
        os.makedirs(os.path.join(folder, "lib"))
        for name, text in files.items():
            if text is None:
                text = open(os.path.join(root, "single_include", "qel.h"), "rb").read()
            with open(os.path.join(folder, name), "wb") as f:
                f.write(text)
        before = {name: open(os.path.join(folder, name), "rb").read() for name in files}
        command = [sys.executable, os.path.join(root, "tools", "qel-bundle"), "s.cpp"] + args
        p = subprocess.run(command, cwd=folder, capture_output=True, timeout=60)
        after = {name: open(os.path.join(folder, name), "rb").read() for name in files}
        expect(before == after, f"{what}: a file read was changed")
        if refusal is not None:
            expect(p.returncode == 2 and refusal in p.stderr and p.stdout == b"",
                   f"{what}: exit {p.returncode}, {p.stderr!r}")
            continue
        again = subprocess.run(command, cwd=folder, capture_output=True, timeout=60)
        expect(p.returncode == 0 and p.stderr == b"" and again.stdout == p.stdout,
               f"{what}: exit {p.returncode}, {p.stderr!r}, or two runs differ")
        expect(p.stdout.count(b"#define QEL_H\n") == 1 and BOM not in p.stdout,
               f"{what}: the library is not inlined once, or a byte-order mark is left")
        alone = os.path.join(folder, "alone")
        os.makedirs(alone)
        with open(os.path.join(alone, "s.cpp"), "wb") as f:
            f.write(p.stdout)
        builds.append((what, alone, subprocess.Popen(
            ["g++", "-Wall", "-O2", "-std=gnu++20", "s.cpp", "-o", "run"], cwd=alone,
            stderr=subprocess.PIPE, text=True)))
    for what, alone, build in builds:
        _, err = build.communicate(timeout=300)
        if not expect(build.returncode == 0 and err == "", f"{what}: {err[:1000]}"):
            continue
        p = subprocess.run([os.path.join(alone, "run")], capture_output=True, timeout=60)
        expect(p.returncode == 0 and p.stdout == b"5\n", f"{what}: the bundle printed {p.stdout!r}")
    # Standard output is named so in messages, never as an empty name.
    with open("/dev/full", "wb") as full:
        p = subprocess.run([sys.executable, os.path.join(root, "tools", "qel-bundle"),
                            os.path.join(root, "checkers", "tokens.cpp")], stdout=full,
                           stderr=subprocess.PIPE, timeout=60)
    expect(p.returncode == 2 and p.stderr.startswith(b"qel-bundle: standard output: "),
           f"a full standard output: exit {p.returncode}, {p.stderr!r}")


def main(root, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    source = os.path.join(root, "checkers", "tokens.cpp")
    plain = bundle(root, source)
    expect(plain.returncode == 0 and plain.stderr == b"", f"qel-bundle: {plain.stderr!r}")
    expect(plain.stdout == bundle(root, source).stdout, "two runs differ")
    expect(b'#include "qel.h"' not in plain.stdout and plain.stdout.count(b"#define QEL_H\n") == 1,
           "the header is not inlined once")
    # Each judge's build line, in a folder that holds the one file alone.
    lines = {
        None: [["g++", "-Wall", "-O2", "-std=gnu++20", "check.cpp", "-o", "run"],
               ["g++", "-g", "-O2", "-std=gnu++23", "-static", "-o", "run", "check.cpp"],
               ["g++", "-x", "c++", "-O2", "-static", "-DCMS", "check.cpp", "-o", "run"],
               ["clang++", "-Wall", "-Wextra", "-O2", "-std=c++11", "check.cpp", "-o", "run"]],
        "kattis": [["g++", "-Wall", "-Wextra", "-O2", "-std=gnu++20", "-DCMS", "check.cpp",
                    "-o", "run"]],
    }
    for judge, commands in lines.items():
        text = bundle(root, *(["--judge", judge] if judge else []), source).stdout
        for command in commands:
            alone = os.path.join(work, "alone")
            shutil.rmtree(alone, ignore_errors=True)
            os.makedirs(alone)
            with open(os.path.join(alone, "check.cpp"), "wb") as f:
                f.write(text)
            p = subprocess.run(command, cwd=alone, capture_output=True, text=True, timeout=300)
            expect(p.returncode == 0 and p.stderr == "", f"{' '.join(command)}: {p.stderr[:1000]}")
            if judge == "kattis":  # fixed: the DOMjudge status, though CMS is defined
                feedback = os.path.join(alone, "fb")
                os.makedirs(feedback)
                answer = os.path.join(alone, "answer")
                with open(answer, "w") as f:
                    f.write("a\n")
                p = subprocess.run([os.path.join(alone, "run"), answer, answer, feedback],
                                   input=b"a\n", timeout=60)
                expect(p.returncode == 42, f"the bundle for kattis exits {p.returncode}")
    # Every standard checker, bundled, built with a judge's line and called as
    # Polygon and as Kattis (the output on a pipe), its input and answer
    # read-only and unchanged.
    samples = {"tokens": "a b\n", "integers": "1 -2\n", "reals": "1.5\n", "yesno": "yes NO\n",
               "lines": "a b\nc\n", "bigints": "123456789012345678901234567890\n"}
    builds = {}
    for name in samples:
        folder = os.path.join(work, name)
        os.makedirs(folder)
        with open(os.path.join(folder, "check.cpp"), "wb") as f:
            f.write(bundle(root, os.path.join(root, "checkers", name + ".cpp")).stdout)
        builds[name] = subprocess.Popen(["g++", "-Wall", "-O2", "-std=gnu++20", "check.cpp", "-o",
                                         "run"], cwd=folder, stderr=subprocess.PIPE, text=True)
    for name, text in samples.items():
        folder = os.path.join(work, name)
        _, err = builds[name].communicate(timeout=300)
        built = builds[name].returncode == 0 and err == ""
        expect(built, f"{name}: {err[:1000]}")
        if not built:
            continue
        files = {}
        for what in ("input", "answer", "output"):
            files[what] = os.path.join(folder, what)
            with open(files[what], "w") as f:
                f.write(text)
        os.chmod(files["input"], 0o444)
        os.chmod(files["answer"], 0o444)
        run = os.path.join(folder, "run")
        p = subprocess.run([run, files["input"], files["output"], files["answer"]],
                           capture_output=True, timeout=60)
        expect(p.returncode == 0, f"{name} as Polygon calls it exits {p.returncode}")
        feedback = os.path.join(folder, "feedback")
        os.makedirs(feedback)
        p = subprocess.run([run, files["input"], files["answer"], feedback], input=text.encode(),
                           capture_output=True, timeout=60)
        expect(p.returncode == 42, f"{name} as Kattis calls it exits {p.returncode}")
        for what in ("input", "answer"):
            with open(files[what]) as f:
                expect(f.read() == text, f"{name} changed its {what}")
    # Faults: a missing source, an output that would replace the source.
    p = bundle(root, os.path.join(work, "missing.cpp"))
    expect(p.returncode == 2 and b"No such file" in p.stderr, f"missing source: {p.stderr!r}")
    copy = os.path.join(work, "copy.cpp")
    shutil.copy(source, copy)
    p = bundle(root, copy, "-o", copy)
    expect(p.returncode == 2 and open(copy, "rb").read() == open(source, "rb").read(),
           "the output replaced the source")
    p = bundle(root, "--judge", "icpc", source)
    expect(p.returncode == 2, "an unknown judge was taken")
    odd_sources(root, work)
    print(f"{len(faults)} faults" if faults else "qel-bundle: every check held")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
