// mubchk: the answer checker of the tree-pair task.
//
//   mubchk INPUT OUTPUT REFERENCE
//
// Reads the test's input, the reference answer and the contestant's answer
// strictly, then accepts the contestant's pair of trees when it is valid and
// the absolute slope of the line through it equals the reference pair's within
// EPS. Prints "OK" or "WRONG" and a comment on standard output; exit status 0
// after a verdict, 1 after a malformed file.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "qel.h"

const int MAXN = 200000;
const int MAXXY = 200000;
const long double EPS = 1e-11L;

// A tree's coordinates.
struct Tree {
  int first, second;
};

// The end function of the contestant's and the reference file: their errors are
// a wrong answer, reported with the line and position.
void own_error_function(const char* message, int line, int position) {
  std::printf("WRONG\n%d:%d: %s\n", line, position, message);
  qel::requireWritten();
  std::exit(1);
}

// judge reads the three files in the fixed order (input, reference, output),
// decides, and writes the verdict and comment to verdict. Malformed files end
// through the scanners' end functions.
void judge(qel::Scanner& input, qel::Scanner& output, qel::Scanner& reference,
           std::ostream& verdict) {
  const int n = input.readInt(2, MAXN);
  input.readEoln();
  // Every tree is read before any is used: no values to start with.
  const std::unique_ptr<Tree[]> owned(new Tree[static_cast<size_t>(n)]);
  Tree* const trees = owned.get();
  for (int t = 0; t < n; ++t) {
    trees[t].first = input.readInt(1, MAXXY);
    input.readSpace();
    trees[t].second = input.readInt(1, MAXXY);
    input.readEoln();
  }
  input.readEof();

  const int a = reference.readInt(1, n);
  reference.readSpace();
  const int b = reference.readInt(1, n);

  const int c = output.readInt(1, n);
  output.skipWhitespacesUntilEOLN();
  const int d = output.readInt(1, n);
  output.skipWhitespaces();
  output.readEof();

  const Tree& p = trees[c - 1];
  const Tree& q = trees[d - 1];
  if (p.first == q.first || p.second == q.second) {
    verdict << "WRONG\nNiepoprawna para drzew\n";
    return;
  }

  // The differences are exact in int (coordinates are at most MAXXY); each is
  // widened before the division, so the quotient is rounded once. The steps
  // are the x87 format's (qel::Extended) on every platform, also where long
  // double is wider; fabs is exact in any format.
  auto slope = [trees](int i, int j) -> long double {
    const qel::Extended dy = trees[i - 1].second - trees[j - 1].second;
    const qel::Extended dx = trees[i - 1].first - trees[j - 1].first;
    return std::fabs(qel::toLongDouble(dy / dx));
  };
  const long double r = slope(a, b);
  const long double s = slope(c, d);
  const long double difference =
      std::fabs(qel::toLongDouble(qel::toExtended(r) - qel::toExtended(s)));
  const std::string comment = "wyjscie sie rozni o " + std::to_string(difference) + ".\n";
  // A difference that is not a number (a degenerate reference pair) is never
  // acceptance: only a checked comparison may say OK.
  // In the x87 format too: a wider long double holds 1e-11 more closely.
  if (qel::toExtended(difference) <= qel::toExtended(EPS)) {
    verdict << "OK\n" << comment;
  } else {
    verdict << "WRONG\n" << comment;
  }
}

#ifndef MUBCHK_NO_MAIN
int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT REFERENCE\n", argc > 0 ? argv[0] : "mubchk");
    return 2;
  }
  qel::Scanner input(argv[1], qel::endDefault, qel::POLISH);
  qel::Scanner output(argv[2], own_error_function, qel::POLISH);
  qel::Scanner reference(argv[3], own_error_function, qel::POLISH);
  judge(input, output, reference, std::cout);
  // A verdict that could not be written (a full disk, a closed output) is no
  // success: the run ends abnormally instead.
  std::cout.flush();
  qel::requireWritten();
  return 0;
}
#endif
