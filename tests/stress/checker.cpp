// Checker of the stress tests' task: the sum and the count of distinct values.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  const long long sum = check.answer.readLL(1, 200000000000000ll);
  check.answer.readSpace();
  const long long distinct = check.answer.readLL(1, 200000);
  const long long found = check.output.readLL(-200000000000000ll, 200000000000000ll);
  check.output.readSpace();
  const long long count = check.output.readLL(0, 200000);
  check.output.readEofAfterWhitespace();
  if (found != sum) qel::wrongAnswer("the sum is %lld, not %lld", sum, found);
  if (count != distinct) qel::wrongAnswer("%lld distinct values, not %lld", distinct, count);
  qel::accept("%lld %lld", sum, distinct);
}
