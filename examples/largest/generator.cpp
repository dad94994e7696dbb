// Generator of the "largest number" task:
//   generator SEED N        or        generator -seed SEED -n N
// writes a valid input with N numbers; the same arguments give the same file
// on every machine. A malformed or out-of-range argument is refused.
#include <cstdio>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Options options(argc, argv, {"seed", "n"});
  const unsigned seed = static_cast<unsigned>(options.getLL("seed", 0, 4294967295ll));
  const int n = options.getInt("n", 1, 100000);
  options.finish();
  qel::Random random(seed);
  std::printf("%d\n", n);
  for (int i = 0; i < n; ++i)
    std::printf(i > 0 ? " %d" : "%d", random.randInt(-1000000000, 1000000000));
  std::printf("\n");
  return 0;
}
