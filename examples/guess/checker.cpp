// Checker of the task "guess the number" for Polygon-style judges, which run
// a checker on the file the interactor wrote once it accepted: the
// interactor has judged the dialogue and left the number of queries there.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  const int queries = check.output.readTokenInt(1, 64);  // accept checks that nothing follows
  qel::accept("%d queries", queries);
}
