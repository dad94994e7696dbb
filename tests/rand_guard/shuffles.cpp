// Shuffles with the C++11 std::random_shuffle, which draws from rand.
#include <algorithm>
#include <cstdio>

#include "qel.h"

int main() {
  int v[] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::random_shuffle(v, v + 8);
  std::printf("%d\n", v[0]);
  return 0;
}
