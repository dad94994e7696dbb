// A checker that gives points: the output holds one integer k; the answer n.
// k = n is accepted, 0 < k < n earns k / n, k = -1 forgets the verdict
// (returns), k = -2 leaves by exit(0), k = -3 is accepted whatever follows
// it (allowTrailingOutput), anything else is wrong. It leaves the end of the
// output to the verdict functions.
#include <cstdlib>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  const long long n = check.answer.readLL(1, 1000000);
  const long long k = check.output.readTokenLL(LLONG_MIN, LLONG_MAX);
  if (k == -1) return 0;
  if (k == -2) std::exit(0);
  if (k == -3) {
    check.allowTrailingOutput();
    qel::accept("the rest is not read");
  }
  if (k == n) qel::accept("all %lld", n);
  if (k > 0 && k < n)
    qel::partial(static_cast<double>(k) / static_cast<double>(n), "%lld of %lld", k, n);
  qel::wrongAnswer("%lld is not in [1, %lld]", k, n);
}
