// Generator of the guessing game's tests (examples/guess): "n x" with x drawn
// from [1, n].
//   guessgen -n N SEED
#include <cstdio>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Options options(argc, argv, {"seed"});
  const long long n = options.getLL("n", 1, 1000000000000000000ll);
  qel::Random random(static_cast<unsigned>(options.getLL("seed", 0, 4294967295ll)));
  options.finish();
  std::printf("%lld %lld\n", n, random.randLL(1, n));
  return 0;
}
