// Whole-program generators for callgrind: a 10^6-vertex tree printed with
// printf and with qel::Writer, the same bytes, and a graph of 10^6 edges.
//
//   generators tree-printf | tree-writer | tree-only | graph
#include <cstdio>
#include <cstring>

#include "qel.h"

int main(int argc, char* argv[]) {
  const char* mode = argc > 1 ? argv[1] : "";
  qel::Random random(1);
  if (std::strcmp(mode, "graph") == 0) {
    const std::vector<qel::Random::Edge> edges = random.graph(200000, 1000000);
    std::printf("%zu\n", edges.size());
    return 0;
  }
  const std::vector<qel::Random::Edge> edges = random.tree(1000000);
  if (std::strcmp(mode, "tree-printf") == 0) {
    std::printf("%d\n", 1000000);
    for (const qel::Random::Edge& e : edges) std::printf("%d %d\n", e.first, e.second);
  } else if (std::strcmp(mode, "tree-writer") == 0) {
    qel::Writer out(stdout);
    out.println(1000000);
    for (const qel::Random::Edge& e : edges) out.println(e);
  } else {
    std::printf("%zu\n", edges.size());  // the drawing alone, to subtract
  }
  return 0;
}
