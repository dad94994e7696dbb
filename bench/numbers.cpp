// Whole-program benchmark of the number readers: writes a file of numbers,
// or reads one back as a validator would.
//
//   numbers write ints|reals COUNT > FILE    the count on a line, then the
//                                            numbers on one, a space apart
//   numbers read ints|reals FILE [lazy|named]
//                                            readInt or readDouble, readSpace;
//                                            lazy: as an interactor reads;
//                                            named: each value by name
#include <cstdio>
#include <cstring>

#include "qel.h"

namespace {

// sumOf reads count values with read, a space between two, and sums them.
template <class Read>
double sumOf(qel::Scanner& in, int count, Read read) {
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) in.readSpace();
    sum += read();
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const bool lazy = argc == 5 && std::strcmp(argv[4], "lazy") == 0;
  const bool named = argc == 5 && std::strcmp(argv[4], "named") == 0;
  if ((argc != 4 && !lazy && !named) ||
      (std::strcmp(argv[2], "ints") != 0 && std::strcmp(argv[2], "reals") != 0)) {
    std::fprintf(stderr, "usage: numbers write|read ints|reals COUNT|FILE\n");
    return 2;
  }
  const bool reals = std::strcmp(argv[2], "reals") == 0;
  if (std::strcmp(argv[1], "write") == 0) {
    qel::Random random(1);
    const long count = std::atol(argv[3]);
    std::printf("%ld\n", count);
    for (long i = 0; i < count; ++i) {
      if (i > 0) std::putchar(' ');
      if (reals) {
        std::printf("%.9f", random.randDouble(-1000, 1000));
      } else {
        std::printf("%d", random.randInt(0, 1000000000));
      }
    }
    std::putchar('\n');
    return 0;
  }
  qel::Scanner in(argv[3], qel::ENGLISH);
  in.setInteractive(lazy);
  const int count = in.readInt(1, 100000000);
  in.readEoln();
  // Each way of reading in a loop of its own, so that the loop of the
  // unnamed reads is as it is without the others.
  const double sum =
      named ? sumOf(in, count,
                    [&] {
                      return reals ? in.readDouble(-1000, 1000, "x_i")
                                   : in.readInt(0, 1000000000, "a_i");
                    })
            : sumOf(in, count,
                    [&] { return reals ? in.readDouble(-1000, 1000) : in.readInt(0, 1000000000); });
  in.readEoln();
  in.readEof();
  std::printf("%.6f\n", sum);
  return 0;
}
