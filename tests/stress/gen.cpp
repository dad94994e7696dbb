// Generator of the stress tests' task (the sum of n numbers and how many
// distinct values they take):
//   gen -n N -max M SEED
// writes n, then n numbers drawn from [1, M].
#include <cstdio>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Options options(argc, argv, {"seed"});
  const int n = options.getInt("n", 1, 200000);
  const long long max = options.getLL("max", 1, 1000000000);
  qel::Random random(static_cast<unsigned>(options.getLL("seed", 0, 4294967295ll)));
  options.finish();
  std::printf("%d\n", n);
  for (int i = 0; i < n; ++i) std::printf(i > 0 ? " %lld" : "%lld", random.randLL(1, max));
  std::printf("\n");
  return 0;
}
