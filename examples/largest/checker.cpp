// Checker of the "largest number" task:
//   checker INPUT OUTPUT REFERENCE
// The answer is one integer; whitespace may follow it. Prints "OK", or
// "WRONG" and why, on standard output; status 0 after a verdict, 1 when the
// contestant's output is malformed.
#include <cstdio>
#include <cstdlib>

#include "qel.h"

// A malformed answer is a wrong answer, reported where it goes wrong.
void wrongAnswer(const char* message, int line, int position) {
  std::printf("WRONG\n%d:%d: %s\n", line, position, message);
  std::exit(1);
}

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: checker INPUT OUTPUT REFERENCE\n");
    return 2;
  }
  // The reference is trusted, but read just as strictly: a fault there is the
  // task's, and endDefault reports it as an ERROR line.
  qel::Scanner reference(argv[3], qel::ENGLISH);
  const long long expected = reference.readLL(-1000000000, 1000000000);

  qel::Scanner output(argv[2], wrongAnswer, qel::ENGLISH);
  const long long answer = output.readLL(-1000000000, 1000000000);
  output.skipWhitespaces();
  output.readEof();

  if (answer == expected) {
    std::printf("OK\n");
  } else {
    std::printf("WRONG\nexpected %lld, got %lld\n", expected, answer);
  }
  return 0;
}
