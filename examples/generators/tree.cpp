// A random tree for a task whose input is n, then the n - 1 edges:
//   tree -n N [-shape T] [-seed S]
// T = 0 gives a tree uniform over all labelled trees; T > 0 grows long paths
// and T < 0 stars (tree(n, t)). The seed defaults to a hash of the arguments.
#include <cstdio>

#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Options options(argc, argv);
  const int n = options.getInt("n", 1, 200000);
  const int shape = options.getInt("shape", -1000, 1000, 0);
  qel::Random random(static_cast<unsigned>(options.getLL("seed", 0, 4294967295ll, options.seed())));
  options.finish();
  const std::vector<qel::Random::Edge> edges = shape == 0 ? random.tree(n) : random.tree(n, shape);
  std::printf("%d\n", n);
  for (const qel::Random::Edge& e : edges) std::printf("%d %d\n", e.first, e.second);
  return 0;
}
