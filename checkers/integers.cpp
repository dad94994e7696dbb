// Compares sequences of 64-bit integers in canonical form (no '+', no leading
// zeros, no "-0"), each a whitespace-separated token of its own.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  long long count = 0;
  while (!check.answer.seekEof()) {
    const long long expected = check.answer.readTokenLL(LLONG_MIN, LLONG_MAX);
    ++count;
    if (check.output.seekEof())
      qel::wrongAnswer("number %lld: expected %lld, found the end", count, expected);
    const long long found = check.output.readTokenLL(LLONG_MIN, LLONG_MAX);
    if (found != expected)
      qel::wrongAnswer("number %lld: expected %lld, found %lld", count, expected, found);
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more than the %lld numbers of the answer", count);
  qel::accept("%lld numbers", count);
}
