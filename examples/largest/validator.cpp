// Validator of the "largest number" task: reads a test's input on standard
// input and ends as valid (status 0; 42 when built for DOMjudge and Kattis
// with -DQEL_JUDGE_KATTIS). Otherwise it prints on standard error where the
// input goes wrong, and which variable, and ends as invalid (status 3; 43).
//
// The input: n (1 <= n <= 100000) on the first line, then n integers between
// -10^9 and 10^9 on the second, separated by single spaces.
//
// With QEL_COVERAGE=FILE in the environment it also writes the smallest and
// largest n and a[i] it saw, for tools/coverage.py.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Validator validator(argc, argv);  // the test on standard input
  qel::Scanner& in = validator.input;
  const int n = in.readInt(1, 100000, "n");
  in.readEoln();
  in.readInts(n, -1000000000, 1000000000, "a");
  in.readEoln();
  in.readEof();
}  // valid when main ends here, at the end of the input
