// Interactor of the task "guess the number". The input file holds "n x" with
// 1 <= x <= n <= 10^18. The interactor sends n on a line of its own; then the
// contestant writes lines "? y" (1 <= y <= n) and reads "<" when x < y, ">"
// when x > y and "=" when x = y, after which it must stop (end its output).
// At most 64 queries. One build serves Polygon-style judges, DOMjudge and
// Kattis (the library tells them apart by the call), and CMS with -DCMS or
// -DQEL_JUDGE_CMS (a Communication task's manager).
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Interactor judge(argc, argv);
  const long long n = judge.input.readLL(1, 1000000000000000000ll, "n");
  judge.input.readSpace();
  const long long x = judge.input.readLL(1, n, "x");
  judge.input.readEoln();
  judge.input.readEof();

  qel::Scanner& in = judge.contestant;
  judge.send("%lld\n", n);
  for (int queries = 1;; ++queries) {
    if (in.isEOF()) qel::wrongAnswer("the output ended after %d queries, x not found", queries - 1);
    if (queries > 64) qel::wrongAnswer("more than 64 queries");
    in.ensure(in.readChar() == '?', "a query must start with '?'");
    in.readSpace();
    const long long y = in.readLL(1, n, "y");
    in.readEoln();
    if (y == x) {
      judge.send("=\n");
      in.readEof();  // nothing after the last query
      // On Polygon a checker runs afterwards on this file; it judges nothing
      // here, since the interactor has judged.
      if (judge.checkerFollows()) judge.report("%d\n", queries);
      qel::accept("x = %lld found in %d queries", x, queries);
    }
    judge.send(x < y ? "<\n" : ">\n");
  }
}
