// The draws built on qel::Random: their published vectors, their
// distributions (tests a biased or off-by-one draw fails), the structures'
// invariants, the refused requests, and the options reader of generators.
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support.h"

using qel::ll;
using qel::Random;
using qel::ull;
using qeltest::Process;
using qeltest::runProgram;

namespace {

// Pearson's statistic of counts against equal expectations.
double chiSquare(const std::map<std::string, int>& counts, int cells, int total) {
  const double expected = static_cast<double>(total) / cells;
  double x = 0;
  for (const auto& c : counts) x += (c.second - expected) * (c.second - expected) / expected;
  // An unseen outcome has no entry in the map, yet it contributes (0 - expected)^2 / expected =
  // expected. With 3 cells and 3000 draws, a missing cell adds 1000, far beyond the critical
  // value.
  x += (cells - static_cast<int>(counts.size())) * expected;  // cells never seen
  return x;
}

// The 0.1% critical values of the chi-square distribution, by degrees of freedom.
double critical(int freedom) {
  // The degrees of freedom are the number of cells less one, so 24 permutations use row 23. A
  // count not listed here makes at() throw, so a test with a new number of cells needs its row
  // added first.
  static const std::map<int, double> table = {{1, 10.83}, {2, 13.82},  {5, 20.52},
                                              {9, 27.88}, {15, 37.70}, {23, 49.73}};
  return table.at(freedom);
}

// Counts how often each outcome appears in total calls of draw. The result serves as a map key, so
// a draw must return a string that is the same for equal outcomes and different for others.
template <class Draw>
std::map<std::string, int> tally(int total, Draw draw) {
  std::map<std::string, int> counts;
  for (int i = 0; i < total; ++i) ++counts[draw()];
  return counts;
}

// The space after each value keeps keys apart: {1, 12} and {11, 2} would otherwise both read
// "112".
template <class T>
std::string text(const std::vector<T>& v) {
  std::string s;
  for (const T& x : v) s += std::to_string(x) + " ";
  return s;
}

TEST(Generators, PublishedVectors) {
  Process p = runProgram({RANDOM_VECTORS});
  ASSERT_EQ(0, p.status);
  // The comparison is exact, so a change to the draws behind this program's output shows up here
  // even if the new draws are just as uniform.
  EXPECT_EQ(qeltest::readFile(RANDOM_VECTORS_TXT), p.out);
}

// The ranges follow their stated construction on the raw draws exactly.
TEST(Generators, RangesAreTheStatedRejection) {
  // Two generators with one seed: raw replays by hand the draws that r makes inside its range
  // functions. One draw too many or too few on either side puts them out of step, and the later
  // comparisons fail.
  Random r(77), raw(77);
  for (int i = 0; i < 2000; ++i) {
    const unsigned n = 3000000000u;  // 2^32 mod n = 1294967296: rejected below it
    unsigned x;
    // Rejection leaves 4294967296 - 1294967296 = 3000000000 values, exactly n, so x % n takes each
    // remainder once.
    do x = raw.randUInt();
    while (x < 1294967296u);
    // The bounds -5 and n - 6 span n values. They fit 32-bit draws, so randLL must consume
    // randUInt here and not a 64-bit draw.
    ASSERT_EQ(static_cast<ll>(x % n) - 5, r.randLL(-5, static_cast<ll>(n) - 6));
    const ull m = 3000000000000000000ull;
    ull y;
    // In unsigned arithmetic 0 - m is 2^64 - m, so (0 - m) % m equals 2^64 mod m, here
    // 446744073709551616. What remains is 6 * m values, a whole number of rounds.
    do y = raw.randULL();
    while (y < (0 - m) % m);
    ASSERT_EQ(7 + y % m, r.randULL(7, 7 + m - 1));
  }
  // The full ranges hold 2^64 and 2^32 values, so nothing is rejected: one raw draw is used as it
  // is, shifted by the lower bound.
  EXPECT_EQ(raw.randULL(), r.randULL(0, ULLONG_MAX));
  EXPECT_EQ(static_cast<ll>(raw.randUInt()) + INT_MIN, r.randInt(INT_MIN, INT_MAX));
}

TEST(Generators, SmallRangesAreUniform) {
  Random r(1);
  struct Case {
    int lo, hi, freedom;
  };
  // The freedom of each case is hi - lo. The last two cases touch the ends of int, where computing
  // a bound or a size in int could overflow.
  for (const Case& c : std::vector<Case>{{1, 6, 5},
                                         {0, 9, 9},
                                         {-1, 0, 1},
                                         {INT_MAX - 2, INT_MAX, 2},
                                         {INT_MIN, INT_MIN + 15, 15}}) {
    SCOPED_TRACE(c.lo);
    const auto counts = tally(60000, [&] { return std::to_string(r.randInt(c.lo, c.hi)); });
    EXPECT_EQ(static_cast<size_t>(c.freedom + 1), counts.size());  // every value, none outside
    // A range shifted by one would still have the right number of values, so both ends are looked
    // for as well.
    EXPECT_EQ(1u, counts.count(std::to_string(c.lo)));
    EXPECT_EQ(1u, counts.count(std::to_string(c.hi)));
    EXPECT_LT(chiSquare(counts, c.freedom + 1, 60000), critical(c.freedom));
  }
  // The same check at the ends of the 64-bit types: 3000 draws from three values must show all
  // three and nothing beyond them.
  const auto ends = tally(3000, [&] { return std::to_string(r.randLL(LLONG_MAX - 2, LLONG_MAX)); });
  EXPECT_EQ(3u, ends.size());
  EXPECT_EQ(3u, tally(3000, [&] {
                  return std::to_string(r.randULL(ULLONG_MAX - 2, ULLONG_MAX));
                }).size());
  EXPECT_EQ(3u,
            tally(3000, [&] { return std::to_string(r.randLL(LLONG_MIN, LLONG_MIN + 2)); }).size());
}

// Wide ranges: each half and each quarter gets its share, where the modulo of
// a narrower draw would crowd the low end.
TEST(Generators, WideRangesAreUniform) {
  Random r(2);
  struct Case {
    ll lo, hi;
  };
  for (const Case& c : std::vector<Case>{{0, 2999999999ll},
                                         {1, 3000000000000000000ll},
                                         {LLONG_MIN, LLONG_MAX},
                                         {-1000000000000000000ll, 5000000000000000000ll}}) {
    SCOPED_TRACE(c.hi);
    // Unsigned subtraction gives the width even when hi - lo does not fit in ll: the range from
    // LLONG_MIN to LLONG_MAX has span 2^64 - 1.
    const ull span = static_cast<ull>(c.hi) - static_cast<ull>(c.lo);
    const auto counts = tally(40000, [&] {
      const ull offset = static_cast<ull>(r.randLL(c.lo, c.hi)) - static_cast<ull>(c.lo);
      // The added 1 keeps the quotient within 0..3. For 0..2999999999 a cell is 750000000 wide,
      // and the largest offset falls in cell 3; dividing by span / 4 alone would open a fifth
      // cell.
      return std::to_string(offset / (span / 4 + 1));
    });
    EXPECT_LT(chiSquare(counts, 4, 40000), 16.27);  // 3 degrees of freedom
  }
  // The shift keeps the top bit, which splits the full range into two equal halves.
  const auto halves = tally(40000, [&] { return std::to_string(r.randULL(0, ULLONG_MAX) >> 63); });
  EXPECT_LT(chiSquare(halves, 2, 40000), critical(1));
}

TEST(Generators, Reals) {
  Random r(3);
  double lo = 1, hi = 0, sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const double x = r.randDouble(-2, 6);
    // The range is half open: lo may be drawn, hi may not.
    ASSERT_TRUE(x >= -2 && x < 6) << x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    sum += x;
  }
  // About 12 of the 100000 draws should fall within 0.001 of either end, so missing one end
  // altogether points to a range that is cut short.
  EXPECT_LT(lo, -1.999);
  EXPECT_GT(hi, 5.999);
  // The standard deviation of one draw is 8 / sqrt(12), about 2.31, and that of the mean about
  // 0.0073, so the tolerance is some four of these.
  EXPECT_NEAR(2.0, sum / 100000, 0.03);
  // With lo == hi the half-open range would be empty; that single value is returned instead.
  EXPECT_EQ(4.5, r.randDouble(4.5, 4.5));
  // The whole finite range, wider than a double: values of both signs.
  int negative = 0;
  for (int i = 0; i < 1000; ++i) {
    const double x = r.randDouble(-DBL_MAX, DBL_MAX);
    // Here hi - lo exceeds DBL_MAX, so scaling by the plain difference would give infinity.
    ASSERT_TRUE(std::isfinite(x) && x < DBL_MAX) << x;
    negative += x < 0;
  }
  EXPECT_NEAR(500, negative, 80);
  // Next to hi, a value that rounds to hi is drawn again.
  const double below = std::nextafter(1.0, 2.0);
  // No double lies between 1.0 and the upper bound, so 1.0 is the only result allowed.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(1.0, r.randDouble(1.0, below));
}

TEST(Generators, WeightedDrawsLeanToTheirEnd) {
  Random r(4), plain(4);
  double up = 0, down = 0;
  for (int i = 0; i < 20000; ++i) {
    up += r.randInt(1, 100, 3);
    down += r.randInt(1, 100, -3);
  }
  // The largest of 4 draws has mean about 80.8, the smallest about 20.2.
  EXPECT_NEAR(80.8, up / 20000, 0.6);
  EXPECT_NEAR(20.2, down / 20000, 0.6);
  // Reseeding both brings them to the same state. Weight 0 must then take the same draws as the
  // call without a weight.
  r.setSeed(9);
  plain.setSeed(9);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(plain.randInt(1, 100), r.randInt(1, 100, 0));
  EXPECT_EQ(7, r.randInt(7, 7, -3));
}

// On both sides of the switch to the closed form (|t| = 25) a weighted draw
// has the law of the extreme of |t| + 1 draws: Pearson's statistic against
// the exact probabilities of ten cells of about equal weight, over the
// distance d from the favoured end, P(d >= j) = (1 - j / n)^(|t| + 1).
TEST(Generators, WeightedDrawsFollowTheLawOfTheirExtreme) {
  const ll n = 1000000;
  const int total = 20000;
  for (int t : {24, -24, 25, -25, 99, -400}) {
    Random r(static_cast<unsigned>(t + 1000));
    const double k = std::abs(t) + 1;
    // The distance is at least j only if all k draws lie at least j from the favoured end, hence
    // the k-th power.
    auto survival = [&](ll j) { return std::pow(1 - static_cast<double>(j) / n, k); };
    std::vector<ll> from = {0};  // the cells' first distances
    for (int c = 1; c < 10; ++c) {
      // Moves the boundary outwards until at most 1 - c / 10 of the probability lies beyond it.
      // For t = 99, so k = 100, the first boundary is 1054, the smallest j with (1 - j / 10^6)^100
      // <= 0.9.
      ll j = from.back();
      while (survival(j) > 1 - c / 10.0) ++j;
      from.push_back(j);
    }
    std::vector<int> count(10);
    for (int i = 0; i < total; ++i) {
      const ll x = r.randLL(1, n, t);
      ASSERT_TRUE(x >= 1 && x <= n) << x;
      // A positive weight favours n and a negative one favours 1. Measured from that end, both
      // signs share one law and one set of cells.
      const ll d = t > 0 ? n - x : x - 1;
      // upper_bound finds the first boundary above d, and the cell is the one before it. With
      // boundaries 0 and 1054, d = 1053 falls in cell 0 and d = 1054 in cell 1. As from[0] is 0
      // and d is not negative, the index cannot drop below 0.
      ++count[static_cast<size_t>(std::upper_bound(from.begin(), from.end(), d) - from.begin() -
                                  1)];
    }
    double x2 = 0;
    for (size_t c = 0; c < 10; ++c) {
      // Boundaries are whole numbers, so the cells are only roughly a tenth each; the exact
      // probability is used instead. The last cell has no upper boundary, hence the 0.
      const double p = survival(from[c]) - (c == 9 ? 0 : survival(from[c + 1]));
      x2 += (count[c] - total * p) * (count[c] - total * p) / (total * p);
    }
    EXPECT_LT(x2, critical(9)) << t;
  }
}

// For a huge |t| the distance from the favoured end is about exponential with
// mean (span + 1) / (|t| + 2), the full 64-bit range included.
TEST(Generators, WeightedDrawsWithHugeWeights) {
  Random r(5);
  const ll top = 1000000000000000000ll;
  const int total = 20000;
  double up = 0, down = 0, full = 0;
  for (int i = 0; i < total; ++i) {
    up += static_cast<double>(top - r.randLL(0, top, 1000000000));
    down += static_cast<double>(r.randLL(0, top, -1000000000));
    // The distance can exceed LLONG_MAX, so both ends are converted before subtracting.
    full += static_cast<double>(static_cast<ull>(LLONG_MAX) -
                                static_cast<ull>(r.randLL(LLONG_MIN, LLONG_MAX, INT_MAX)));
  }
  // An exponential law has a standard deviation equal to its mean, so the average of 20000 draws
  // strays by about 0.7%. The 4% tolerance is more than five times that.
  EXPECT_NEAR(1.0, up / total / (1e18 / 1000000002.0), 0.04);
  EXPECT_NEAR(1.0, down / total / (1e18 / 1000000002.0), 0.04);
  EXPECT_NEAR(1.0, full / total / (18446744073709551616.0 / 2147483649.0), 0.04);
  // The absolute value of INT_MIN does not fit in int, so this weight must be handled without
  // negating it as an int. A range of one value leaves only one answer.
  EXPECT_EQ(LLONG_MIN, r.randLL(LLONG_MIN, LLONG_MIN, INT_MIN));
  EXPECT_EQ(7, r.randInt(7, 7, 25));
}

TEST(Generators, ShufflesAndPermutationsAreUniform) {
  Random r(5);
  EXPECT_LT(chiSquare(tally(24000, [&] { return text(r.permutation(4)); }), 24, 24000),
            critical(23));
  std::vector<int> v = {1, 2, 3};
  EXPECT_LT(chiSquare(tally(6000,
                            [&] {
                              // Each shuffle starts from the order the last one left. A uniform
                              // shuffle gives all 6 orders equally often from any start, so v need
                              // not be reset.
                              r.shuffle(v.begin(), v.end());
                              return text(v);
                            }),
                      6, 6000),
            critical(5));
  // The second argument is the smallest value. Sorting the result and comparing it with 1..1000
  // shows that no value is missing or repeated.
  std::vector<int> p = r.permutation(1000, 1);
  std::sort(p.begin(), p.end());
  std::vector<int> identity(1000);
  std::iota(identity.begin(), identity.end(), 1);
  EXPECT_EQ(identity, p);
  EXPECT_TRUE(r.permutation(0).empty());
  const std::vector<std::string> names = {"a", "b", "c"};
  EXPECT_LT(chiSquare(tally(3000, [&] { return r.pick(names); }), 3, 3000), critical(2));
}

TEST(Generators, DistinctValues) {
  Random r(6);
  // Every 2-subset of 1..4 equally often.
  EXPECT_LT(chiSquare(tally(6000, [&] { return text(r.distinct(2, 1, 4)); }), 6, 6000),
            critical(5));
  struct Case {
    ll k, lo, hi;
  };
  // Among the cases are a range taken whole, a range with one value left out, and the full 64-bit
  // range, whose size does not fit in 64 bits. Asking for 0 values must give an empty vector.
  for (const Case& c : std::vector<Case>{{10, 1, 10},
                                         {9999, 0, 9999},
                                         {5, LLONG_MIN, LLONG_MAX},
                                         {5000, LLONG_MIN, LLONG_MAX},
                                         {1000, 1, 1000000000000000000ll},
                                         {0, 3, 3},
                                         {1, -5, -5}}) {
    SCOPED_TRACE(c.k);
    const std::vector<ll> d = r.distinct(c.k, c.lo, c.hi);
    ASSERT_EQ(static_cast<size_t>(c.k), d.size());
    // With greater_equal, adjacent_find stops at the first pair that does not strictly increase.
    // Reaching the end proves the values both sorted and distinct.
    EXPECT_TRUE(std::adjacent_find(d.begin(), d.end(), std::greater_equal<ll>()) == d.end());
    // front() and back() are undefined on an empty vector, which k = 0 gives.
    if (c.k > 0) {
      EXPECT_LE(c.lo, d.front());
      EXPECT_GE(c.hi, d.back());
    }
  }
  // Values of a range 10^18 wide reach both of its halves.
  int high = 0;
  for (ll x : r.distinct(1000, 1, 1000000000000000000ll)) high += x > 500000000000000000ll;
  // The count has a standard deviation of about 16, so the tolerance is five of these.
  EXPECT_NEAR(500, high, 80);
  // distinct<int> takes the same draws and narrows them.
  Random a(11), b(11);
  const std::vector<ll> wide = a.distinct(50, INT_MIN, INT_MAX);
  const std::vector<int> narrow = b.distinct<int>(50, INT_MIN, INT_MAX);
  EXPECT_EQ(wide, std::vector<ll>(narrow.begin(), narrow.end()));
}

TEST(Generators, Partitions) {
  Random r(7);
  // The 6 sequences of 3 parts of at least 1 adding up to 5, equally often.
  EXPECT_LT(chiSquare(tally(6000, [&] { return text(r.partition(5, 3)); }), 6, 6000), critical(5));
  struct Case {
    ll sum, k, min;
  };
  // In the case 21, 7, 3 the minimums use up the whole sum, so each part must be 3. The case 3,
  // 10, 0 needs parts of zero. With LLONG_MAX as the sum, adding even 1 to it would overflow.
  for (const Case& c : std::vector<Case>{{100, 7, 3},
                                         {21, 7, 3},
                                         {0, 4, 0},
                                         {10, 1, 1},
                                         {1000000000000000000ll, 5, 1000},
                                         {3, 10, 0},
                                         {LLONG_MAX, 2, 0},
                                         {LLONG_MAX, 3, 1}}) {
    SCOPED_TRACE(c.sum);
    const std::vector<ll> parts = r.partition(c.sum, c.k, c.min);
    ASSERT_EQ(static_cast<size_t>(c.k), parts.size());
    // The initial value 0ll makes accumulate add in 64 bits; a plain 0 would add in int.
    EXPECT_EQ(c.sum, std::accumulate(parts.begin(), parts.end(), 0ll));
    EXPECT_LE(c.min, *std::min_element(parts.begin(), parts.end()));
  }
  Random a(12), b(12);
  const std::vector<ll> wide = a.partition(INT_MAX, 40, 1000);
  const std::vector<int> narrow = b.partition<int>(INT_MAX, 40, 1000);
  EXPECT_EQ(wide, std::vector<ll>(narrow.begin(), narrow.end()));
}

// Union-find over 1..n: whether the edges connect them, and the degrees.
bool connects(int n, const std::vector<Random::Edge>& edges, std::vector<int>* degree = NULL) {
  // Vertices count from 1, so there is one slot more than vertices and slot 0 goes unused.
  std::vector<int> up(static_cast<size_t>(n) + 1);
  std::iota(up.begin(), up.end(), 0);
  // Each lookup points the vertices it passes straight at the root, which keeps later lookups
  // short.
  std::function<int(int)> root = [&](int v) { return up[v] == v ? v : up[v] = root(up[v]); };
  // Starts with n separate vertices and loses one for each edge that joins two parts. With n - 1
  // edges, a true result therefore also proves that there is no cycle.
  int parts = n;
  for (const Random::Edge& e : edges) {
    // Must come before the lines that index by endpoint. A vertex outside 1..n makes the whole
    // answer false, so callers need no range check of their own.
    if (e.first < 1 || e.first > n || e.second < 1 || e.second > n) return false;
    // Adds to what the caller's vector already holds. It must have n + 1 entries, and be zeroed
    // for each graph.
    if (degree) ++(*degree)[e.first], ++(*degree)[e.second];
    const int a = root(e.first), b = root(e.second);
    if (a != b) up[a] = b, --parts;
  }
  return parts == 1;
}

TEST(Generators, TreesAreUniformAndConnected) {
  Random r(8);
  // The 16 labelled trees on 4 vertices, equally often.
  const auto counts = tally(16000, [&] {
    std::vector<Random::Edge> e = r.tree(4);
    // An edge may come either way round and the edges in any order. Putting the smaller end first
    // and sorting gives each tree a single key.
    for (auto& x : e)
      if (x.first > x.second) std::swap(x.first, x.second);
    std::sort(e.begin(), e.end());
    std::string s;
    for (auto& x : e) s += std::to_string(x.first) + std::to_string(x.second) + " ";
    return s;
  });
  EXPECT_EQ(16u, counts.size());
  EXPECT_LT(chiSquare(counts, 16, 16000), critical(15));
  // One vertex is the smallest case: no edges, and connected from the start.
  for (int n : {1, 2, 3, 1000}) {
    const std::vector<Random::Edge> e = r.tree(n);
    EXPECT_EQ(static_cast<size_t>(n - 1), e.size());
    EXPECT_TRUE(connects(n, e));
  }
  // Grown trees: a long weight makes a path, a negative one a star.
  for (int t : {1000, -1000, 0, 5}) {
    // A fresh vector for each weight, since connects adds to the degrees without clearing them.
    std::vector<int> degree(51);
    const std::vector<Random::Edge> e = r.tree(50, t);
    ASSERT_EQ(49u, e.size());
    EXPECT_TRUE(connects(50, e, &degree));
    // In a connected tree, a largest degree of 2 means a path, and 49 on 50 vertices means one
    // centre joined to all the others. Weights 0 and 5 are only checked for being trees.
    const int widest = *std::max_element(degree.begin(), degree.end());
    if (t == 1000) {
      EXPECT_EQ(2, widest);
    }
    if (t == -1000) {
      EXPECT_EQ(49, widest);
    }
  }
  // Vertex i hangs from i - 1 but for a chance of about e^(-t / i): a path.
  std::vector<int> degree(2001);
  // Here t / i is at least 50000, so the chance of leaving the path is negligible for every
  // vertex.
  EXPECT_TRUE(connects(2000, r.tree(2000, 100000000), &degree));
  EXPECT_EQ(2, *std::max_element(degree.begin(), degree.end()));
}

TEST(Generators, GraphsAreSimpleAndConnected) {
  Random r(9);
  struct Case {
    int n;
    ll m;
  };
  // The cases reach both limits: 300 vertices with 299 edges must be a tree, while 5 with 10 and
  // 60 with 1770 are complete graphs, n(n - 1) / 2 edges, where every pair has to be found.
  for (const Case& c :
       std::vector<Case>{{1, 0}, {2, 1}, {5, 10}, {6, 9}, {300, 299}, {300, 5000}, {60, 1770}}) {
    SCOPED_TRACE(c.n);
    const std::vector<Random::Edge> e = r.graph(c.n, c.m);
    ASSERT_EQ(static_cast<size_t>(c.m), e.size());
    EXPECT_TRUE(connects(c.n, e));
    std::set<Random::Edge> seen;
    for (Random::Edge x : e) {
      EXPECT_NE(x.first, x.second);
      // With the smaller end first, 1-2 and 2-1 count as the same edge. The loop variable is a
      // copy, so the graph itself is not changed.
      if (x.first > x.second) std::swap(x.first, x.second);
      EXPECT_TRUE(seen.insert(x).second) << x.first << " " << x.second;
    }
  }
}

TEST(Generators, Strings) {
  Random r(10);
  std::set<size_t> lengths;
  const std::regex word("[a-z]{1,10}");
  for (int i = 0; i < 2000; ++i) {
    const std::string s = r.pattern("[a-z]{1,10}");
    ASSERT_TRUE(std::regex_match(s, word)) << s;
    lengths.insert(s.size());
  }
  // All ten lengths must turn up, the shortest and the longest included.
  EXPECT_EQ(10u, lengths.size());
  struct Case {
    std::string pattern, regex;
  };
  // These patterns mean the same to std::regex, which can therefore judge the output. They cover
  // escaped brackets, a dash that stands for itself at the end of a class, nested groups and the
  // empty pattern.
  for (const Case& c : std::vector<Case>{{"(ab|c){2,4}-[0-9A-F]{4}", "(ab|c){2,4}-[0-9A-F]{4}"},
                                         {"x\\{\\[y", "x\\{\\[y"},
                                         {"[a-]{3}", "[a-]{3}"},
                                         {"((0|1){2}|z)", "((0|1){2}|z)"},
                                         {"", ""}}) {
    for (int i = 0; i < 50; ++i) {
      const std::string s = r.pattern(c.pattern);
      ASSERT_TRUE(std::regex_match(s, std::regex(c.regex))) << c.pattern << " gave " << s;
    }
  }
  EXPECT_LT(chiSquare(tally(3000, [&] { return r.pattern("(a|b|c)"); }), 3, 3000), critical(2));
  const std::string s = r.randString(10000, "xyz");
  EXPECT_EQ(std::string::npos, s.find_first_not_of("xyz"));
  // The count of one letter has a standard deviation of about 47, so 200 is some four of these.
  EXPECT_NEAR(3333, std::count(s.begin(), s.end(), 'x'), 200);
}

TEST(Generators, StandardLibraryInterop) {
  // Standard algorithms and distributions read min() and max() at compile time, so both must be
  // constant expressions and match what operator() returns.
  static_assert(Random::min() == 0 && Random::max() == 4294967295u, "the full 32 bits");
  Random r(11), raw(11);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(raw.randUInt(), r());
  std::vector<int> v = {1, 2, 3, 4, 5};
  // How std::shuffle and the distributions use the draws is up to the library. The checks
  // therefore ask only that the values survive and the result stays in range, not for fixed
  // outcomes.
  std::shuffle(v.begin(), v.end(), r);
  std::sort(v.begin(), v.end());
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), v);
  std::uniform_int_distribution<int> die(1, 6);
  const int x = die(r);
  EXPECT_TRUE(x >= 1 && x <= 6);
}

TEST(GeneratorsDeath, ImpossibleRequestsSayWhatWasAsked) {
  Random r;
  // Each statement runs in a child process, so r is unchanged in the parent. The expected text is
  // a regular expression, hence the escaped parentheses. randInt reports its bounds under the name
  // randLL.
  EXPECT_DEATH(r.randInt(5, 1), "randLL\\(5, 1\\): lo > hi");
  EXPECT_DEATH(r.randInt(5, 1, 30), "randLL\\(5, 1\\): lo > hi");
  EXPECT_DEATH(r.randULL(5, 1), "lo > hi");
  EXPECT_DEATH(r.randDouble(1, 0), "randDouble");
  EXPECT_DEATH(r.randDouble(-INFINITY, 0), "needs finite lo <= hi");
  EXPECT_DEATH(r.randDouble(0, NAN), "needs finite lo <= hi");
  EXPECT_DEATH(r.distinct(4, 1, 3), "4 distinct values asked from a range of 3");
  EXPECT_DEATH(r.partition(5, 3, 2), "3 parts of at least 2 cannot add up to 5");
  EXPECT_DEATH(r.distinct<int>(2, 0, 1ll << 31), "the range exceeds the values' type");
  // One below the smallest short: the range is refused as a whole, before a value could be
  // narrowed wrongly.
  EXPECT_DEATH(r.distinct<short>(2, -32769, 0), "the range exceeds the values' type");
  EXPECT_DEATH(r.partition<int>(1ll << 31, 2), "the sum exceeds the parts' type");
  // Connecting 4 vertices takes at least 3 edges, and a simple graph on them has at most 4 * 3 / 2
  // = 6.
  EXPECT_DEATH(r.graph(4, 2), "on 4 vertices has 3 to 6 edges");
  EXPECT_DEATH(r.graph(4, 7), "on 4 vertices has 3 to 6 edges");
  EXPECT_DEATH(r.pick(std::vector<int>()), "empty");
  EXPECT_DEATH(r.randString(3, ""), "randString");
  for (const char* bad : {"[a-", "(ab", "ab)", "a{2", "a{3,1}", "[z-a]", "[]", "x\\", "{2}"})
    EXPECT_DEATH(r.pattern(bad), "pattern") << bad;
  // Offsets count from 0. The digits start at offset 2, and the tenth, at 11, is the one that
  // takes the number above 10^9.
  EXPECT_DEATH(r.pattern("a{1000000001}"), "a repetition above 10\\^9 at offset 11");
  EXPECT_DEATH(r.pattern("a{1000000009}"), "a repetition above 10\\^9");
  // Deep nesting is refused, whatever the depth, instead of overflowing the stack.
  for (size_t depth : {101u, 60000u}) {
    // The parenthesis at offset 100 is the 101st, one beyond the limit. Both depths must stop
    // there.
    const std::string deep = std::string(depth, '(') + "a" + std::string(depth, ')');
    EXPECT_DEATH(r.pattern(deep), "a nesting deeper than 100 at offset 100") << depth;
  }
}

TEST(GeneratorOptions, SeedsFollowTheArguments) {
  char program[] = "gen", ten[] = "10", five[] = "5", six[] = "6";
  char* a[] = {program, ten, five};
  char* b[] = {program, ten, six};
  char* c[] = {program, five, ten};
  // Changing the last argument must change the seed, and so must swapping the same two arguments.
  EXPECT_NE(Random::seedOf(3, a), Random::seedOf(3, b));
  EXPECT_NE(Random::seedOf(3, a), Random::seedOf(3, c));
  Random fromArgs(3, a), fromSeed(Random::seedOf(3, a));
  EXPECT_EQ(fromSeed.randULL(), fromArgs.randULL());
}

TEST(GeneratorOptions, ExamplesReadTheirOptions) {
  struct Case {
    std::vector<std::string> argv;
    int status;
    std::string err;  // what standard error starts with, after the program's name
  };
  // Positional arguments fill the names that no option has set, in order: "7", "-n", "5" gives
  // seed 7 and n 5. A dash before a digit is a value, so "-5" reaches the range check. In the last
  // case the lower limit of m is n - 1 = 4.
  const std::vector<Case> cases = {
      {{EXAMPLE_GENERATOR, "7", "5"}, 0, ""},
      {{EXAMPLE_GENERATOR, "-n", "5", "-seed", "7"}, 0, ""},
      {{EXAMPLE_GENERATOR, "abc", "5"}, 2, "seed: 'abc' is not an integer in [0, 4294967295]\n"},
      {{EXAMPLE_GENERATOR, "4294967296", "5"},
       2,
       "seed: '4294967296' is not an integer in [0, 4294967295]\n"},
      {{EXAMPLE_GENERATOR, "7", "-5"}, 2, "n: '-5' is not an integer in [1, 100000]\n"},
      {{EXAMPLE_GENERATOR, "7"}, 2, "n is required\n"},
      {{EXAMPLE_GENERATOR, "7", "5", "9"}, 2, "unexpected argument '9'\n"},
      {{EXAMPLE_GENERATOR, "7", "-n", "5"}, 0, ""},
      // A positional never refills a name an option gave.
      {{EXAMPLE_GENERATOR, "7", "5", "-n", "5"}, 2, "unexpected argument '5'\n"},
      {{EXAMPLE_GENERATOR, "-n", "5", "-n=6", "7"}, 2, "n is given twice\n"},
      {{EXAMPLE_GENERATOR, "-n=5", "-seed=7"}, 0, ""},
      {{EXAMPLE_GENERATOR, "-n=", "7"}, 2, "n: '' is not an integer in [1, 100000]\n"},
      {{EXAMPLE_GRAPH, "-m", "6", "5"}, 0, ""},
      {{EXAMPLE_GRAPH, "5", "6", "9", "another", "test"}, 0, ""},
      {{EXAMPLE_GRAPH, "5", "6", "-maxw", "-5"},
       2,
       "maxw: '-5' is not an integer in [1, 1000000000]\n"},
      {{EXAMPLE_GENERATOR, "7", "5", "-x", "1"}, 2, "unknown option x\n"},
      {{EXAMPLE_GENERATOR, "7", "5", "-x"}, 2, "-x has no value\n"},
      {{EXAMPLE_GENERATOR, "7", "99999999999999999999"}, 2, "n: '99999999999999999999' is not"},
      {{EXAMPLE_ARRAY, "-n", "3", "-sum", "1.5"}, 2, "sum: '1.5' is not an integer"},
      {{EXAMPLE_ARRAY, "-n", "3", "-sum", "10", "-pattern", "(a|b){4}"}, 0, ""},
      {{EXAMPLE_TREE, "-n", "5", "-shape", "2000"},
       2,
       "shape: '2000' is not an integer in [-1000, 1000]\n"},
      {{EXAMPLE_GRAPH, "5", "3"}, 2, "m: '3' is not an integer in [4, 200000]\n"},
  };
  // Extras vary the test through the seed.
  EXPECT_NE(runProgram({EXAMPLE_GRAPH, "5", "6", "9", "x"}).out,
            runProgram({EXAMPLE_GRAPH, "5", "6", "9", "y"}).out);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv[1] + " " + c.argv.back());
    Process p = runProgram(c.argv);
    EXPECT_EQ(c.status, p.status);
    if (c.status == 0) {
      EXPECT_EQ("", p.err);
      EXPECT_NE("", p.out);
    } else {
      // The 2 is the length of ": " after the program's name. Only as much as the case states is
      // compared, so a case may give just the start of a message.
      EXPECT_EQ(c.argv[0] + ": " + c.err, p.err.substr(0, c.argv[0].size() + 2 + c.err.size()));
      // A refused request must leave standard output empty, so that no partial test is produced.
      EXPECT_EQ("", p.out);
    }
  }
  // An explicit seed decides the draws, so naming the arguments or giving them by position yields
  // the same test.
  EXPECT_EQ(runProgram({EXAMPLE_GENERATOR, "7", "5"}).out,
            runProgram({EXAMPLE_GENERATOR, "-n", "5", "-seed", "7"}).out);
}

TEST(GeneratorOptions, ExamplesWriteWhatTheySay) {
  const std::string graph = runProgram({EXAMPLE_GRAPH, "10", "20"}).out;
  EXPECT_EQ(graph, runProgram({EXAMPLE_GRAPH, "10", "20"}).out);
  EXPECT_NE(graph, runProgram({EXAMPLE_GRAPH, "10", "21"}).out);
  std::istringstream in(graph);
  int n, m;
  in >> n >> m;
  std::vector<Random::Edge> edges(static_cast<size_t>(m));
  for (auto& e : edges) {
    int w;
    in >> e.first >> e.second >> w;
    EXPECT_TRUE(w >= 1 && w <= 1000000000);
  }
  // This also checks the endpoints' range, as connects returns false for a vertex outside 1..n.
  EXPECT_TRUE(connects(n, edges));

  std::istringstream tree(
      runProgram({EXAMPLE_TREE, "-n", "30", "-shape", "-1000", "-seed", "1"}).out);
  tree >> n;
  std::vector<Random::Edge> t(static_cast<size_t>(n - 1));
  for (auto& e : t) tree >> e.first >> e.second;
  // One entry more than the 30 vertices, because they count from 1. In a star the centre has
  // degree 29.
  std::vector<int> degree(31);
  EXPECT_TRUE(connects(30, t, &degree));
  EXPECT_EQ(29, *std::max_element(degree.begin(), degree.end()));

  // The minimums take 4 * 20 = 80 of the sum, leaving 20 to be shared among the parts.
  std::istringstream array(runProgram({EXAMPLE_ARRAY, "-n", "4", "-sum", "100", "-min", "20"}).out);
  long long count, part, total = 0;
  array >> count;
  for (int i = 0; i < 4; ++i) {
    array >> part;
    EXPECT_GE(part, 20);
    total += part;
  }
  std::string word;
  // The word comes after the four parts, so they must be read first. No pattern was passed, so the
  // match below tests the program's default.
  array >> word;
  EXPECT_EQ(100, total);
  EXPECT_TRUE(std::regex_match(word, std::regex("[a-z]{1,10}"))) << word;
}

}  // namespace
