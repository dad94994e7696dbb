// Generator of the "largest number" task:
//   generator SEED N
// writes a valid input with N numbers; the same arguments give the same file
// on every machine.
#include <cstdio>
#include <cstdlib>

#include "qel.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: generator SEED N\n");
    return 2;
  }
  char* end = NULL;
  const unsigned long seed = std::strtoul(argv[1], &end, 10);
  const long n = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || n < 1 || n > 100000) {
    std::fprintf(stderr, "N must be a number between 1 and 100000\n");
    return 2;
  }
  qel::Random random(static_cast<unsigned>(seed));
  std::printf("%ld\n", n);
  for (int i = 0; i < n; ++i) {
    // 2 * 10^9 + 1 values; the modulo bias is below 2^-32.
    const long long v = static_cast<long long>(random.randULL() % 2000000001ull) - 1000000000;
    std::printf(i > 0 ? " %lld" : "%lld", v);
  }
  std::printf("\n");
  return 0;
}
