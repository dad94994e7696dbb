#!/usr/bin/env python3
"""tools/public_names.py finds every kind of declaration at qel:: scope and
nothing inside qel::detail, classes or functions; --check fails on the
undocumented ones.

    public_names_test.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

HEADER = r'''
#define QEL_DETAIL_X(a) \
  do { int hidden = a; } while (0)
namespace qel {
inline void plainFunction() { int local = 0; (void)local; }
[[noreturn]] QEL_DETAIL_PRINTF_FORMAT(1, 2) inline void attributed(const char* f, ...);
struct Plain { int member; void method() {} };
template <class T>
class Templated { T inner; };
template <class T> T templatedFunction(T x) { return x; }
const int CONSTANT = 3;
const char* const table[2] = {"a", "b"};
typedef int Alias;
typedef void (*Callback)(const char* text);
enum Colour : int { RED = 0, GREEN = 1 };
namespace detail {
inline void hiddenFunction() {}
struct Hidden {};
}  // namespace detail
inline bool operator==(const Plain&, const Plain&) { return true; }
}  // namespace qel
'''
EXPECTED = ['CONSTANT', 'Callback', 'Colour', 'GREEN', 'Plain', 'RED', 'Templated', 'attributed',
            'Alias', 'operator==', 'plainFunction', 'table', 'templatedFunction']


def main(source):
    tool = os.path.join(source, 'tools', 'public_names.py')
    with tempfile.TemporaryDirectory() as work:
        header = os.path.join(work, 'h.h')
        doc = os.path.join(work, 'doc.md')
        with open(header, 'w') as f:
            f.write(HEADER)
        listed = subprocess.run([sys.executable, tool, header], capture_output=True, text=True,
                                check=True).stdout.split()
        if sorted(listed) != sorted(EXPECTED):
            print('listed %s, expected %s' % (sorted(listed), sorted(EXPECTED)))
            return 1
        with open(doc, 'w') as f:
            f.write(' '.join('`qel::%s`' % n for n in EXPECTED if n != 'table') + '\n')
        check = subprocess.run([sys.executable, tool, header, '--check', doc],
                               capture_output=True, text=True)
        if check.returncode != 1 or 'qel::table is visible' not in check.stderr:
            print('--check did not report the undocumented name: %r' % check.stderr)
            return 1
    print('every kind of declaration found; the undocumented one reported')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
