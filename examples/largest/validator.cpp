// Validator of the "largest number" task: reads a test's input on standard
// input and ends with status 0 when it is valid. Otherwise it prints where the
// input goes wrong, and which variable, and ends with status 1.
//
// The input: n (1 <= n <= 100000) on the first line, then n integers between
// -10^9 and 10^9 on the second, separated by single spaces.
//
// With QEL_COVERAGE=FILE in the environment it also writes the smallest and
// largest n and a[i] it saw, for tools/coverage.py.
#include <cstdio>

#include "qel.h"

int main() {
  qel::Scanner in(stdin, qel::ENGLISH);
  const int n = in.readInt(1, 100000, "n");
  in.readEoln();
  in.readInts(n, -1000000000, 1000000000, "a");
  in.readEoln();
  in.readEof();
  return 0;
}
