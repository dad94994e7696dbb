// A random simple connected graph with weights:
//   graph N M [MAXW]
// prints "n m", then m lines "u v w" with 1 <= w <= MAXW (default 10^9).
#include <cstdio>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Options options(argc, argv, {"n", "m", "maxw"});
  const int n = options.getInt("n", 1, 100000);
  const long long m = options.getLL("m", n - 1, 200000);
  const int maxWeight = options.getInt("maxw", 1, 1000000000, 1000000000);
  options.extras();  // "graph 10 20 9 x": another test, through the seed
  options.finish();
  qel::Random random(options.seed());  // "graph 10 20" and "graph 10 21" differ
  const std::vector<qel::Random::Edge> edges = random.graph(n, m);
  std::printf("%d %lld\n", n, m);
  for (const qel::Random::Edge& e : edges)
    std::printf("%d %d %d\n", e.first, e.second, random.randInt(1, maxWeight));
  return 0;
}
