// The task's generator with a planted fault: it draws from [0, M], and a 0 is
// outside the task's bounds (the validator rejects it).
//   badgen -n N -max M SEED
#include <cstdio>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Options options(argc, argv, {"seed"});
  const int n = options.getInt("n", 1, 200000);
  const long long max = options.getLL("max", 1, 1000000000);
  qel::Random random(static_cast<unsigned>(options.getLL("seed", 0, 4294967295ll)));
  options.finish();
  std::printf("%d\n", n);
  for (int i = 0; i < n; ++i) std::printf(i > 0 ? " %lld" : "%lld", random.randLL(0, max));
  std::printf("\n");
  return 0;
}
