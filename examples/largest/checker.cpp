// Checker of the "largest number" task, for any judging system: one build,
// with the judge's own command, serves Polygon, Codeforces, DOMjudge and
// Kattis (the call tells them apart); CMS defines CMS, which selects its
// protocol. The answer is one integer, with any whitespace around it.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);  // opens the files the judge names
  // The answer file is trusted, but read just as strictly: a fault there is
  // the judge's, reported as a judge failure.
  const long long expected = check.answer.readLL(-1000000000, 1000000000);
  // The output is read as the judges' own default checkers read it: a token,
  // whitespace around it allowed. A fault in it is the contestant's: a
  // presentation error that says where the output goes wrong.
  const long long found = check.output.readTokenLL(-1000000000, 1000000000);
  if (found != expected) qel::wrongAnswer("expected %lld, found %lld", expected, found);
  // accept first makes sure that only whitespace follows in the output.
  qel::accept("%lld", found);
}
