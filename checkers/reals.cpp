// Compares sequences of reals, written as contestants write them (1e-7, .5,
// +1.5), within 1e-6 absolutely or relatively; DOMjudge and Kattis may set
// float_tolerance, float_absolute_tolerance and float_relative_tolerance.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  const bool unset = check.absoluteTolerance < 0 && check.relativeTolerance < 0;
  const double absolute = unset ? 1e-6 : check.absoluteTolerance;
  const double relative = unset ? 1e-6 : check.relativeTolerance;
  long long count = 0;
  while (!check.answer.seekEof()) {
    const double expected = check.answer.readLenientDouble();
    if (check.output.seekEof())
      qel::wrongAnswer("number %lld: expected %.10g, found the end", count + 1, expected);
    const double found = check.output.readLenientDouble();
    ++count;
    if (!qel::closeAbsolutely(expected, found, absolute) &&
        !qel::closeRelatively(expected, found, relative))
      qel::wrongAnswer("number %lld: expected %.10g, found %.10g", count, expected, found);
  }
  check.output.readEofAfterWhitespace();
  qel::accept("%lld numbers", count);
}
