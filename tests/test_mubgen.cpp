// The task's test generator: every shape is a valid input for the checker, and
// one seed always gives the same bytes.
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "support.h"

using qeltest::Process;
using qeltest::runProgram;

namespace {

struct Shape {
  std::vector<std::string> args;
  int trees;
  int lo, hi;  // coordinate range
};

// Any pair of trees that differ in both coordinates, as "a b".
std::string validPairAnywhere(const std::string& input) {
  std::istringstream in(input);
  int n;
  in >> n;
  std::vector<std::pair<int, int> > t(n);
  for (auto& p : t) in >> p.first >> p.second;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (t[i].first != t[j].first && t[i].second != t[j].second)
        return std::to_string(i + 1) + " " + std::to_string(j + 1);
  return "";
}

TEST(Mubgen, EveryShapeIsAValidInput) {
  const std::vector<Shape> shapes = {
      {{"random", "1"}, 1000, 1, 200000},
      {{"random", "7", "2"}, 2, 1, 200000},
      {{"max", "3"}, 200000, 100000, 200000},
      {{"lines", "4", "20000"}, 20000, 1, 200000},
      {{"small", "5"}, 6, 1, 9},
      {{"small", "5", "40"}, 40, 1, 9},
  };
  for (const Shape& shape : shapes) {
    std::vector<std::string> argv = {MUBGEN};
    argv.insert(argv.end(), shape.args.begin(), shape.args.end());
    SCOPED_TRACE(shape.args[0] + " " + shape.args[1]);
    Process first = runProgram(argv), second = runProgram(argv);
    ASSERT_EQ(0, first.status);
    EXPECT_EQ(first.out, second.out);
    std::istringstream lines(first.out);
    int n, lo = 1 << 30, hi = 0;
    lines >> n;
    EXPECT_EQ(shape.trees, n);
    for (int x; lines >> x;) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    EXPECT_LE(shape.lo, lo);
    EXPECT_GE(shape.hi, hi);
    // The checker's strict input reader takes it, and judges a pair against itself.
    const std::string pair = validPairAnywhere(first.out);
    ASSERT_NE("", pair);
    const std::string in = qeltest::writeTemp(first.out), ans = qeltest::writeTemp(pair);
    Process judged = runProgram({MUBCHK, in, ans, ans});
    EXPECT_EQ(0, judged.status);
    EXPECT_EQ("OK\nwyjscie sie rozni o 0.000000.\n", judged.out);
    unlink(in.c_str());
    unlink(ans.c_str());
  }
}

// The smallest inputs most often put every tree on one row or column; the
// generator must draw again until some pair answers.
TEST(Mubgen, EveryInputHasAnAnswer) {
  for (int seed = 0; seed < 60; ++seed) {
    SCOPED_TRACE(seed);
    EXPECT_NE("", validPairAnywhere(runProgram({MUBGEN, "small", std::to_string(seed), "2"}).out));
  }
}

TEST(Mubgen, SeedsDifferAndLinesShareSlopes) {
  EXPECT_NE(runProgram({MUBGEN, "random", "1"}).out, runProgram({MUBGEN, "random", "2"}).out);
  // In the lines shape most trees lie on one of a handful of lines, so many
  // pairs share a slope: count pairs among the first trees with equal reduced
  // direction.
  std::istringstream in(runProgram({MUBGEN, "lines", "9", "2000"}).out);
  int n;
  in >> n;
  std::vector<std::pair<int, int> > t(n);
  for (auto& p : t) in >> p.first >> p.second;
  int sameSlope = 0;
  for (int i = 1; i < 200; ++i)
    for (int j = i + 1; j < 200; ++j) {
      long long a = static_cast<long long>(t[i].second - t[0].second) * (t[j].first - t[0].first);
      long long b = static_cast<long long>(t[j].second - t[0].second) * (t[i].first - t[0].first);
      sameSlope += a == b;
    }
  EXPECT_GT(sameSlope, 1000);
}

TEST(Mubgen, RefusesBadArguments) {
  for (const std::vector<std::string>& argv :
       std::vector<std::vector<std::string> >{{MUBGEN},
                                              {MUBGEN, "random"},
                                              {MUBGEN, "square", "1"},
                                              {MUBGEN, "random", "x"},
                                              {MUBGEN, "random", "1", "1"},
                                              {MUBGEN, "random", "1", "200001"},
                                              {MUBGEN, "max", "1", "5"}}) {
    Process p = runProgram(argv);
    EXPECT_EQ(2, p.status);
    EXPECT_EQ("", p.out);
    EXPECT_EQ(0u, p.err.find("usage: mubgen"));
  }
}

}  // namespace
