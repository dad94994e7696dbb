// A validator that leaves early: the input is n (1 <= n <= 9) on a line;
// n = 5 ends by exit(0) and n = 6 by quick_exit(0), before the input is read
// to its end; the others end as main returns.
#include <cstdlib>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Validator validator(argc, argv);
  const int n = validator.input.readInt(1, 9, "n");
  validator.input.readEoln();
  if (n == 5) std::exit(0);
#if defined(__GLIBC__)
  if (n == 6) std::quick_exit(0);
#endif
}
