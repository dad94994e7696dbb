// Calls the standard rand directly; the guard must stop it.
#include <cstdio>
#include <cstdlib>

#include "qel.h"

int main() {
  std::printf("%d\n", std::rand());
  return 0;
}
