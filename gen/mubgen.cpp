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
// Every input has an answer: two trees that differ in both coordinates. The
// same arguments always give the same bytes.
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

// answerable tells whether two trees differ in both coordinates. If some pair
// differs in x, every other tree shares its y with both of them, or shares
// their x, which they do not share: so no pair answers only when all the x or
// all the y are equal.
bool answerable(const std::vector<Tree>& trees) {
  bool xDiffers = false, yDiffers = false;
  for (const Tree& t : trees) {
    xDiffers = xDiffers || t.first != trees[0].first;
    yDiffers = yDiffers || t.second != trees[0].second;
  }
  return xDiffers && yDiffers;
}

// ensureAnswerable draws the last tree again, in [lo, hi]^2, until the input
// has an answer. An input that had one keeps its bytes.
void ensureAnswerable(qel::Random& random, std::vector<Tree>& trees, int lo, int hi) {
  while (!answerable(trees)) {
    trees.back().first = uniform(random, lo, hi);
    trees.back().second = uniform(random, lo, hi);
  }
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
  int lo = 1, hi = MAXXY;  // where a tree is drawn again for an answerable input
  if (shape == "random") {
    trees = square(random, n ? static_cast<int>(n) : 1000, 1, MAXXY);
  } else if (shape == "max") {
    lo = 100000;
    trees = square(random, MAXN, lo, hi);
  } else if (shape == "lines") {
    trees = lines(random, n ? static_cast<int>(n) : MAXN);
  } else if (shape == "small") {
    hi = 9;
    trees = square(random, n ? static_cast<int>(n) : 6, lo, hi);
  } else {
    return usage();
  }
  ensureAnswerable(random, trees, lo, hi);
  write(trees);
  return 0;
}
