#!/usr/bin/env python3
"""Compiles every C++ code block of the given Markdown files, so that the
documentation cannot drift from the library.

A block fenced as ```cpp is compiled on its own (and linked when it has a
main); a block fenced as ```cpp PATH must also be exactly the file at PATH,
relative to the repository. Blocks of other languages are left alone, and an
indented code block is refused: every block must say what it is.

    doc_blocks.py CXX REPOSITORY FILE.md...
"""
import os
import re
import subprocess
import sys
import tempfile

FLAGS = ["-std=c++11", "-Wall", "-Wextra", "-Wpedantic", "-Werror"]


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


def main():
    cxx, repository, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    failures = 0
    compiled = 0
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
                source = os.path.join(work, "block.cpp")
                with open(source, "w") as f:
                    f.write(body)
                link = re.search(r"\bint main\s*\(", body) is not None
                command = [cxx, *FLAGS, "-I", os.path.join(repository, "lib"), source,
                           "-o", os.path.join(work, "block")]
                if not link:
                    command.insert(1, "-c")
                result = subprocess.run(command, capture_output=True, text=True)
                compiled += 1
                if result.returncode != 0:
                    print(f"{where}: does not compile\n{result.stderr}")
                    failures += 1
    print(f"compiled {compiled} code blocks: {failures} failing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
