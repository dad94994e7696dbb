// Built once per language standard and compiler: the header alone, and every
// template in it instantiated, must compile without a warning.
#include <string>
#include <vector>

#include "qel.h"

// Results are summed into the return values so that the calls are compiled without leaving their
// values unused.
int qelHeaderCompiles(qel::Scanner& s) { return s.readInt(0, 1) + s.readInt(0, 1, "n"); }

int qelReadersCompile(qel::Scanner& s) {
  const std::string token = s.readToken();
  std::string line;
  s.readLine(line);
  const std::vector<int> a = s.readInts(2, 0, 9, "a");
  s.ensure(a[0] != a[1], "a[1] = %d twice", a[0]);
  return static_cast<int>(token.size() + static_cast<size_t>(s.readLenientDouble()));
}

int qelRandomCompiles(qel::Random& r) {
  std::vector<int> v = r.permutation(5);
  r.shuffle(v.begin(), v.end());
  const std::vector<qel::Random::Edge> g = r.graph(5, 6);
  return r.pick(v) +
         static_cast<int>(r.distinct(2, 0, 9).size() + g.size() + r.tree(4, -2).size()) +
         static_cast<int>(r.pattern("[a-z]{2}").size() + r.partition(10, 2).size()) +
         r.randInt(1, 6, 2) + static_cast<int>(r.randDouble(0, 1) + static_cast<double>(r()));
}

int qelWriterCompiles(qel::Random& r) {
  qel::Writer out(stdout, ",");
  const std::vector<qel::Random::Edge> edges = r.tree(3);
  // The arguments select different item overloads; the vector's elements share the same first
  // flag, so they too are separated by ",". The reals still get six digits (0.5 gives 0.500000),
  // as setDecimals comes later.
  out.println(1, 2u, -3l, 4ull, 'c', "s", std::string("t"), 0.5, 1.5f, true, edges);
  out.setDecimals(2);
  // The explicit count overrides the 2 set above, giving 0.250; print then starts a new list, so
  // no "," precedes its first number. The empty println covers a call without items.
  out.fixed(0.25, 3).print(r.permutation(3)).println();
  out.flush();
  return 0;
}

int qelFrontEndsCompile(int argc, char* argv[]) {
  qel::Options options(argc, argv, {"n"});
  const int n = options.getInt("n", 1, 9);
  const std::vector<std::string>& extras = options.extras();
  // This must follow getInt and extras, since finish reports whatever nothing asked for.
  options.finish();
  if (!extras.empty()) return 1;
  if (n == 2) {
    qel::Validator validator(argc, argv);
    validator.input.readTokenInt(1, 9, "k");
    // The sum is computed, but the validator's destructor then exits the program, so the caller
    // never receives it.
    return static_cast<int>(validator.arguments.size() + validator.testset().size());
  }
  if (n == 1) {
    qel::Interactor judge(argc, argv);
    judge.send("%d\n", n);
    judge.report("%d\n", n);
    if (!judge.checkerFollows()) judge.answer().readTokenLL(0, 9);
    judge.closeChannel();
  }
  qel::Checker check(argc, argv);
  check.output.skipBom();
  if (qel::closeEnough(1, check.output.readTokenDouble(0, 1), 1e-6)) qel::accept("%d", n);
  // No return follows, so this relies on wrongAnswer not returning.
  qel::wrongAnswer("%s", qel::excerpt(check.output.readToken()).c_str());
}
