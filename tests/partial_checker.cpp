// A checker that gives points: the output holds one integer k; the answer n.
// k = n is accepted, 0 < k < n earns k / n, k = -1 forgets the verdict
// (returns), k = -2 leaves by exit(0), anything else is wrong.
#include <cstdlib>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  const long long n = check.answer.readLL(1, 1000000);
  const long long k = check.output.readLL(LLONG_MIN, LLONG_MAX);
  check.output.readEofAfterWhitespace();
  if (k == -1) return 0;
  if (k == -2) std::exit(0);
  if (k == n) qel::accept("all %lld", n);
  if (k > 0 && k < n)
    qel::partial(static_cast<double>(k) / static_cast<double>(n), "%lld of %lld", k, n);
  qel::wrongAnswer("%lld is not in [1, %lld]", k, n);
}
