// Checker of the "largest number" task, for any judging system: one build,
// with the judge's own command, serves Polygon, Codeforces, DOMjudge and
// Kattis (the call tells them apart); CMS defines CMS, which selects its
// protocol. The answer is one integer; whitespace may follow it.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);  // opens the files the judge names
  // The answer file is trusted, but read just as strictly: a fault there is
  // the judge's, reported as a judge failure.
  const long long expected = check.answer.readLL(-1000000000, 1000000000);
  // A fault in the output is the contestant's: a presentation error that says
  // where the output goes wrong.
  const long long found = check.output.readLL(-1000000000, 1000000000);
  check.output.readEofAfterWhitespace();
  if (found != expected) qel::wrongAnswer("expected %lld, found %lld", expected, found);
  qel::accept("%lld", found);
}
