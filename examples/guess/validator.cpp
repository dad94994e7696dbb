// Validator of the task "guess the number": the input is "n x" on one line,
// 1 <= x <= n <= 10^18. Valid: exit status 0 (42 with -DQEL_JUDGE_KATTIS);
// invalid: the message on standard error, exit status 3 (43).
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Validator validator(argc, argv);
  qel::Scanner& in = validator.input;
  const long long n = in.readLL(1, 1000000000000000000ll, "n");
  in.readSpace();
  in.readLL(1, n, "x");
  in.readEoln();
  in.readEof();
}
