// Compares sequences of reals, written as contestants write them (1e-7, .5,
// +1.5), within 1e-6 absolutely or relatively; DOMjudge and Kattis may set
// float_tolerance, float_absolute_tolerance and float_relative_tolerance.
#include <cfloat>
#include <cmath>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  const bool unset = check.absoluteTolerance < 0 && check.relativeTolerance < 0;
  const double absolute = unset ? 1e-6 : check.absoluteTolerance;
  const double relative = unset ? 1e-6 : check.relativeTolerance;
  long long count = 0;
  while (!check.answer.seekEof()) {
    // An answer beyond the doubles is the answer's fault; the contestant's is
    // infinity, which no tolerance accepts.
    const double expected = check.answer.readTokenDouble(-DBL_MAX, DBL_MAX);
    ++count;
    if (check.output.seekEof())
      qel::wrongAnswer("number %lld: expected %.10g, found the end", count, expected);
    const double found = check.output.readTokenDouble(-INFINITY, INFINITY);
    if (!qel::closeAbsolutely(expected, found, absolute) &&
        !qel::closeRelatively(expected, found, relative))
      qel::wrongAnswer("number %lld: expected %.10g, found %.10g", count, expected, found);
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more than the %lld numbers of the answer", count);
  qel::accept("%lld numbers", count);
}
