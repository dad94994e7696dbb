#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/*), in their input formats."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def write(kind, name, data):
    path = os.path.join(here, "corpus", kind, name)
    with open(path, "wb") as f:
        f.write(data)


def op(code, a=0, b=0, real=False):
    if real:
        return bytes([code]) + struct.pack("<dd", a, b)
    return bytes([code]) + struct.pack("<qq", a, b)


def program(lang, ops, text):
    return bytes([(len(ops) << 1) | lang]) + b"".join(ops) + text


INT, UINT, LL, ULL, LD, D, F = range(7)
SKIP, SKIPLINE, EOF, EOLN, EOFEOLN, SPACE, TAB, CHAR, STRING, LINE, ISEOF = range(7, 18)

seeds = {
    "tree_line": program(1, [op(INT, 1, 200000), op(SPACE), op(INT, 1, 200000), op(EOLN), op(EOF)],
                         b"123456 654321\n"),
    "negative": program(0, [op(LL, -(2**63), 2**63 - 1), op(SKIP), op(LL, -5, 5), op(EOF)],
                        b"-9223372036854775808 \n-0"),
    "unsigned": program(1, [op(ULL, 0, -1), op(EOFEOLN), op(UINT, 0, 4294967295)],
                        b"18446744073709551615\n4294967296"),
    "reals": program(1, [op(LD, -1.0, 1.0, True), op(SPACE), op(D, 0.0, 2.0, True), op(SPACE),
                         op(F, 0, 6400), op(EOF)],
                     b"-0.5 1.12345678901234567890 0.1"),
    "real_errors": program(0, [op(LD, 0.0, 10.0, True)], b"00.5"),
    "text": program(1, [op(STRING, 4), op(SKIPLINE), op(LINE, 10), op(CHAR), op(TAB), op(ISEOF)],
                    b"abcdef \t ghi\r\nx\t"),
    "zero_byte": program(0, [op(LINE, 20), op(EOFEOLN)], b"abc\x00def\nx"),
    "long_whitespace": program(1, [op(SKIP), op(INT, 0, 9), op(EOF)], b" \t\n" * 700 + b"7"),
}
for name, data in seeds.items():
    write("scanner", name, data)


def files(inp, out, ref):
    return struct.pack("<HH", len(inp), len(out)) + inp + out + ref


checker = {
    "accepted": files(b"2\n1 1\n3 4\n", b"2 1", b"1 2"),
    "slopes_differ": files(b"3\n1 1\n2 3\n5 4\n", b"1 3", b"1 2"),
    "shared_coordinate": files(b"2\n1 1\n3 4\n", b"1 1", b"1 2"),
    "trailing": files(b"2\n1 1\n3 4\n", b"2\t\t1\n\n \t\n", b"1 2"),
    "bad_output": files(b"2\n1 1\n3 4\n", b"2 1 x", b"1 2"),
    "bad_reference": files(b"2\n1 1\n3 4\n", b"2 1", b"1\t2"),
    "bad_input": files(b"2\r\n1 1\n3 4\n", b"2 1", b"1 2"),
    "degenerate_reference": files(b"3\n1 1\n1 5\n2 2\n", b"1 3", b"1 2"),
    "close_slopes": files(b"3\n1 1\n200000 2\n199999 2\n", b"1 3", b"1 2"),
}
for name, data in checker.items():
    write("checker", name, data)

# The checkers' readers: a byte of options (bit 0: "\r\n" line ends), then text.
checker_readers = {
    "real": b"\x001.5e-7",
    "long_real": b"\x000.1000000000000000055511151231257827021181583404541015625",
    "glued": b"\x00+.5E+3x",
    "crlf_tokens": b"\x01a b\r\nc\r\n\r\n",
}
os.makedirs(os.path.join(here, "corpus", "checker_readers"), exist_ok=True)
for name, data in checker_readers.items():
    write("checker_readers", name, data)

# The front ends: byte 0 the surface (0 checker, 1 interactor, 2 options,
# 3 pattern), byte 1 the call's shape, then the files split at b"\x01"
# (input, output, answer), the arguments split at b"\x00", or the pattern.
frontends = {
    "polygon_ok": b"\x00\x00" + b"1\n\x011 2.5\n\x011 2.5\n",
    "polygon_result_xml": b"\x00\x38" + b"1\n\x01\xef\xbb\xbf1 2.5\r\n\x012 2.5\n",
    "polygon_bad_argument": b"\x00\x18" + b"1\n\x011 x\x011 1\n",
    "kattis_glued": b"\x00\x01" + b"1\n\x011-2 3\x011 -2\n",
    "kattis_tolerance": b"\x00\x41" + b"1\n\x011 1\x011 1\n",
    "too_few": b"\x00\x02" + b"1\n\x01\x01",
    "guess": b"\x01\x00" + b"10\n\x01? 5\r\n? 8\n? 6\n",
    "guess_garbage": b"\x01\x00" + b"10\n\x01?6\n",
    "options": b"\x02\x00" + b"-n\x00-5\x00-x=0.5\x00extra",
    "options_positional": b"\x02\x00" + b"7\x00-x\x001e5",
    "pattern": b"\x03\x00" + b"[a-z]{1,5}(ab|c)\\(",
    "pattern_deep": b"\x03\x00" + b"(" * 120 + b"a" + b")" * 120,
}
os.makedirs(os.path.join(here, "corpus", "frontends"), exist_ok=True)
for name, data in frontends.items():
    write("frontends", name, data)

# The patterns: the pattern, a zero byte, then the text.
patterns = {
    "binary": b"[01]*\x000101",
    "nested_stars": b"(a*)*b\x00" + b"a" * 200,
    "counted_class": b"[a-z]{1,100}\x00" + b"q" * 100,
    "counted_group": b"([a-z]+ ){2,50}x\x00ab cd ef x",
    "classes": b"[^\\d\\s]+\\.\\w{2,}(?:-?[A-F0-9]){3}\x00ab.cd-A9F",
    "dot": b".{0,3}|x?\x00\x01\xff",
    "refused": b"(?=a)^$\\1\x00a",
}
os.makedirs(os.path.join(here, "corpus", "pattern"), exist_ok=True)
for name, data in patterns.items():
    write("pattern", name, data)
