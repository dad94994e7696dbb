// Reads "N\n" from standard input and prints N + 1: enough to show the header
// was found and works.
#include <cstdio>

#include "qel.h"

int main() {
  qel::Scanner in(stdin, qel::ENGLISH);
  const int n = in.readInt(0, 1000);
  in.readEoln();
  in.readEof();
  std::printf("%d\n", n + 1);
  return 0;
}
