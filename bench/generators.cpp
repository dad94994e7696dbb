// Whole-program generators for callgrind: a 10^6-vertex tree printed with
// printf and with qel::Writer, the same bytes, a graph of 10^6 edges, and the
// everyday draws one at a time (COUNT of them, COUNT 0 gives the base to
// subtract).
//
//   generators tree-printf | tree-writer | tree-only | graph
//   generators randInt | weighted | randULL | randDouble | shuffle | fill | permutation COUNT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "qel.h"

namespace {

// draw runs COUNT draws of the kind and returns a digest, so that none is
// left out by the optimizer; false for an unknown kind.
bool draw(const char* kind, long long count, qel::Random& random, unsigned long long& digest) {
  if (std::strcmp(kind, "randInt") == 0) {
    for (long long i = 0; i < count; ++i)
      digest += static_cast<unsigned>(random.randInt(1, 1000000000));
  } else if (std::strcmp(kind, "weighted") == 0) {  // the closed form, |t| = 1000
    for (long long i = 0; i < count; ++i)
      digest += static_cast<unsigned>(random.randInt(1, 1000000000, 1000));
  } else if (std::strcmp(kind, "randULL") == 0) {
    for (long long i = 0; i < count; ++i) digest += random.randULL();
  } else if (std::strcmp(kind, "randDouble") == 0) {
    double sum = 0;
    for (long long i = 0; i < count; ++i) sum += random.randDouble(0, 1);
    digest += static_cast<unsigned long long>(sum);
  } else if (std::strcmp(kind, "shuffle") == 0 || std::strcmp(kind, "fill") == 0) {
    // fill is shuffle's vector built and read without the shuffle: the
    // base that leaves the shuffle's own work.
    std::vector<int> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), 0);
    if (kind[0] == 's') random.shuffle(v.begin(), v.end());
    for (size_t i = 0; i < v.size(); i += 4096) digest += static_cast<unsigned>(v[i]);
  } else if (std::strcmp(kind, "permutation") == 0) {
    const std::vector<int> p = random.permutation(static_cast<int>(count));
    for (size_t i = 0; i < p.size(); i += 4096) digest += static_cast<unsigned>(p[i]);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* mode = argc > 1 ? argv[1] : "";
  qel::Random random(1);
  unsigned long long digest = 0;
  if (argc > 2 && draw(mode, std::atoll(argv[2]), random, digest)) {
    std::printf("%llu\n", digest);
    return 0;
  }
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
