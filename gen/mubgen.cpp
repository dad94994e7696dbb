// mubgen: writes an input file of the tree-pair task to standard output.
//
//   mubgen SHAPE SEED [N]
//
// SHAPE is one of
//   random  N trees anywhere in [1, 200000]^2 (N defaults to 1000);
//   max     200000 trees with six-digit coordinates, the largest input;
//   lines   N trees on a few lines of small integer slope, so that equal
//           slopes abound (N defaults to 200000);
//   small   N trees in [1, 9]^2, checkable by hand (N defaults to 6).
// The same arguments always give the same bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qel.h"

namespace {

const int MAXN = 200000;
const int MAXXY = 200000;

typedef std::pair<int, int> Tree;

// uniform returns a number in [lo, hi]; the modulo bias is below 2^-40.
int uniform(qel::Random& random, int lo, int hi) {
  return lo + static_cast<int>(random.randULL() % static_cast<qel::ull>(hi - lo + 1));
}

std::vector<Tree> square(qel::Random& random, int n, int lo, int hi) {
  std::vector<Tree> trees(n);
  for (Tree& t : trees) {
    t.first = uniform(random, lo, hi);
    t.second = uniform(random, lo, hi);
  }
  return trees;
}

int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

// The range of k for which base + k * step stays within [1, MAXXY].
void clampSteps(int base, int step, int& lo, int& hi) {
  int a = ceilDiv(1 - base, step), b = floorDiv(MAXXY - base, step);
  if (step < 0) {
    a = ceilDiv(MAXXY - base, step);
    b = floorDiv(1 - base, step);
  }
  if (a > lo) lo = a;
  if (b < hi) hi = b;
}

std::vector<Tree> lines(qel::Random& random, int n) {
  const int count = 1 + n / 5000;
  std::vector<Tree> trees;
  trees.reserve(n);
  for (int line = 0; line < count; ++line) {
    const int bx = uniform(random, 1, MAXXY), by = uniform(random, 1, MAXXY);
    const int dx = uniform(random, 1, 20);
    const int dy = uniform(random, 1, 20) * (uniform(random, 0, 1) ? 1 : -1);
    int lo = -MAXXY, hi = MAXXY;
    clampSteps(bx, dx, lo, hi);
    clampSteps(by, dy, lo, hi);
    const int share = (n - static_cast<int>(trees.size())) / (count - line);
    for (int i = 0; i < share; ++i) {
      const int k = uniform(random, lo, hi);
      trees.push_back(Tree(bx + k * dx, by + k * dy));
    }
  }
  // Shuffle, so that trees of one line are not neighbours in the file.
  for (int i = n - 1; i > 0; --i) std::swap(trees[i], trees[uniform(random, 0, i)]);
  return trees;
}

void write(const std::vector<Tree>& trees) {
  std::string out = std::to_string(trees.size()) + "\n";
  for (const Tree& t : trees) {
    out += std::to_string(t.first);
    out += ' ';
    out += std::to_string(t.second);
    out += '\n';
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}

bool parseInt(const char* text, long long lo, long long hi, long long& value) {
  char* end = NULL;
  value = std::strtoll(text, &end, 10);
  return *text != '\0' && *end == '\0' && value >= lo && value <= hi;
}

int usage() {
  std::fprintf(stderr, "usage: mubgen random|max|lines|small SEED [N]\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3 || argc > 4) return usage();
  const std::string shape = argv[1];
  long long seed, n = 0;
  if (!parseInt(argv[2], 0, 4294967295ll, seed)) return usage();
  if (argc == 4 && (shape == "max" || !parseInt(argv[3], 2, MAXN, n))) return usage();
  qel::Random random(static_cast<unsigned>(seed));
  std::vector<Tree> trees;
  if (shape == "random") {
    trees = square(random, n ? static_cast<int>(n) : 1000, 1, MAXXY);
  } else if (shape == "max") {
    trees = square(random, MAXN, 100000, MAXXY);
  } else if (shape == "lines") {
    trees = lines(random, n ? static_cast<int>(n) : MAXN);
  } else if (shape == "small") {
    trees = square(random, n ? static_cast<int>(n) : 6, 1, 9);
  } else {
    return usage();
  }
  write(trees);
  return 0;
}
