// Validator of the stress tests' task: n (1 <= n <= 200000), then n numbers
// in [1, 10^9] separated by single spaces.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Validator validator(argc, argv);
  qel::Scanner& in = validator.input;
  const int n = in.readInt(1, 200000, "n");
  in.readEoln();
  in.readLLs(n, 1, 1000000000, "a");
  in.readEoln();
  in.readEof();
}
