// A generator built on the random layer alone, which writes with printf: its
// lost output must end it with a failure all the same.
#include <cstdio>

#include "qel/random.h"

int main() {
  qel::Random random(5);
  for (int i = 0; i < 1000; ++i) std::printf("%d\n", random.randInt(1, 1000000));
  return 0;
}
