#!/usr/bin/env python3
"""Compiles every C++ code block of the given Markdown files, so that the
documentation cannot drift from the library.

A block fenced as ```cpp is compiled on its own (and linked when it has a
main); a block fenced as ```cpp PATH must also be exactly the file at PATH,
relative to the repository. Blocks of other languages are left alone, and an
indented code block is refused: every block must say what it is.

With --judge-lines, every block and every C++ source given after the
Markdown files (the examples) is instead compiled as the judges build
programs, optimised, with -Wall -Wextra and warnings as errors: some
warnings (-Warray-bounds among them) appear only when the optimiser runs.

    doc_blocks.py [--judge-lines] CXX REPOSITORY FILE.md... [SOURCE.cpp...]
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

FLAGS = ["-std=c++11", "-Wall", "-Wextra", "-Wpedantic", "-Werror"]

# The judges' own lines (DOMjudge's; Kattis's and BAPCtools'; CMS's, which
# defines CMS), with -Wextra and -Werror added.
JUDGE_LINES = [
    ["-O2", "-std=gnu++20"],
    ["-O2", "-std=gnu++23"],
    ["-x", "c++", "-O2", "-DCMS"],
]
WARNINGS = ["-Wall", "-Wextra", "-Werror"]


def blocks(text):
    """Yields (line, info, body) of each fenced block; fails on indented ones."""
    lines = text.split("\n")
    i = 0
    previous_blank = True
    while i < len(lines):
        line = lines[i]
        fence = re.match(r"^```(.*)$", line)
        if fence:
            start = i + 1
            i += 1
            while i < len(lines) and lines[i] != "```":
                i += 1
            yield start, fence.group(1).strip(), "\n".join(lines[start:i]) + "\n"
            previous_blank = False
        elif previous_blank and line.startswith("    ") and line.strip():
            raise SystemExit(f"line {i + 1}: an indented code block; fence it and name its language")
        previous_blank = line.strip() == "" and not line.startswith("    ")
        i += 1


def compile_all(cxx, repository, work, jobs):
    """Runs each (where, source, flags, link) job; returns the failures' reports."""
    def run(job):
        index, where, source, flags, link = job
        command = [cxx, *flags, "-I", os.path.join(repository, "lib"), source,
                   "-o", os.path.join(work, f"program{index}")]
        if not link:
            command.insert(1, "-c")
        result = subprocess.run(command, capture_output=True, text=True, timeout=600)
        if result.returncode == 0:
            return None
        return f"{where}: does not compile with {' '.join(flags)}\n{result.stderr}"
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return [r for r in pool.map(run, [(i, *job) for i, job in enumerate(jobs)]) if r]


def judge_lines(cxx):
    """JUDGE_LINES, with gnu++2b for a compiler that does not know gnu++23 yet."""
    probe = subprocess.run([cxx, "-std=gnu++23", "-x", "c++", "-fsyntax-only", "-"],
                           input="", capture_output=True, text=True, timeout=60)
    if probe.returncode == 0:
        return JUDGE_LINES
    return [["-std=gnu++2b" if f == "-std=gnu++23" else f for f in line] for line in JUDGE_LINES]


def main():
    judging = sys.argv[1:2] == ["--judge-lines"]
    argv = sys.argv[2:] if judging else sys.argv[1:]
    cxx, repository, arguments = argv[0], argv[1], argv[2:]
    lines = judge_lines(cxx) if judging else []
    files = [a for a in arguments if a.endswith(".md")]
    sources = [a for a in arguments if not a.endswith(".md")]
    failures = 0
    jobs = []
    with tempfile.TemporaryDirectory() as work:
        for path in files:
            with open(path) as f:
                text = f.read()
            for line, info, body in blocks(text):
                words = info.split()
                if not words or words[0] != "cpp":
                    continue
                where = f"{os.path.relpath(path, repository)}:{line}"
                if len(words) > 1:
                    with open(os.path.join(repository, words[1])) as f:
                        if f.read() != body:
                            print(f"{where}: the block differs from {words[1]}")
                            failures += 1
                source = os.path.join(work, f"block{len(jobs)}.cpp")
                with open(source, "w") as f:
                    f.write(body)
                link = re.search(r"\bint main\s*\(", body) is not None
                if not judging:
                    jobs.append((where, source, FLAGS, link))
                jobs.extend((where, source, line + WARNINGS, False) for line in lines)
        for source in sources:
            where = os.path.relpath(source, repository)
            jobs.extend((where, source, line + WARNINGS, False) for line in lines)
        reports = compile_all(cxx, repository, work, jobs)
    for report in reports:
        print(report)
    failures += len(reports)
    print(f"compiled {len(jobs)} times ({len(sources)} sources and the blocks): {failures} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
