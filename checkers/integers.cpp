// Compares sequences of 64-bit integers in canonical form (no '+', no leading
// zeros, no "-0"), separated by any whitespace.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  long long count = 0;
  while (!check.answer.seekEof()) {
    const long long expected = check.answer.readLL(LLONG_MIN, LLONG_MAX);
    if (check.output.seekEof())
      qel::wrongAnswer("number %lld: expected %lld, found the end", count + 1, expected);
    const long long found = check.output.readLL(LLONG_MIN, LLONG_MAX);
    ++count;
    if (found != expected)
      qel::wrongAnswer("number %lld: expected %lld, found %lld", count, expected, found);
  }
  check.output.readEofAfterWhitespace();
  qel::accept("%lld numbers", count);
}
