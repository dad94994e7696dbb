// An array for a task with n numbers that add up to s, and a query string:
//   array -n N -sum S [-min LO] [-pattern P]
// prints n and the parts of a random partition of S into N parts of at least
// LO (default 1), every such sequence equally likely, then a string drawn
// from the pattern P.
#include <cstdio>
#include <string>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Options options(argc, argv);
  const long long n = options.getLL("n", 1, 100000);
  const long long sum = options.getLL("sum", 0, 1000000000000000000ll);
  const long long least = options.getLL("min", 0, 1000000000, 1);
  const std::string pattern = options.getString("pattern", "[a-z]{1,10}");
  options.finish();
  qel::Random random(options.seed());
  std::vector<long long> parts = random.partition(sum, n, least);
  std::printf("%lld\n", n);
  for (size_t i = 0; i < parts.size(); ++i) std::printf(i > 0 ? " %lld" : "%lld", parts[i]);
  std::printf("\n%s\n", random.pattern(pattern).c_str());
  return 0;
}
