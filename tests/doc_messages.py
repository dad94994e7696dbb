#!/usr/bin/env python3
"""Checks that the message tables of the documentation say what the header
says: every row `| `msgName` | English | Polish |` of the given Markdown files
must match the header's array of that name, and every array must be
documented in each file.

    doc_messages.py HEADER FILE.md...
"""
import re
import sys


def header_messages(path):
    text = open(path, encoding="utf-8").read()
    found = {}
    for name, body in re.findall(r"const char\* const (msg\w+)\[2\] = \{(.*?)\};", text, re.S):
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', body)
        found[name] = tuple(strings)
    return found


def documented(path):
    rows = {}
    for line in open(path, encoding="utf-8"):
        m = re.match(r"^\| `(msg\w+)` \| (.*?) \| (.*?) \|", line)
        if m:
            rows[m.group(1)] = (m.group(2).strip("`"), m.group(3).strip("`"))
    return rows


def main(header, docs):
    messages = header_messages(header)
    faults = []
    for doc in docs:
        rows = documented(doc)
        for name, texts in messages.items():
            if name not in rows:
                faults.append(f"{doc}: {name} is not documented")
            elif rows[name] != texts:
                faults.append(f"{doc}: {name} says {rows[name]}, the header {texts}")
        for name in rows:
            if name not in messages:
                faults.append(f"{doc}: {name} is not in the header")
    for f in faults:
        print(f)
    print(f"{len(messages)} messages checked in {len(docs)} files")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
