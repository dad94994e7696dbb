// The front ends that frontends_fuzz drives, one per run, as a program of
// its own: their verdicts end the process.
//   frontends_runner checker ARGS...      a tokens-and-numbers checker
//   frontends_runner interactor ARGS...   the guessing game on standard input
//   frontends_runner options ARGS...      Options with n, x and s
//   frontends_runner pattern FILE         Random::pattern of the file's text
#include <cstdio>
#include <cstring>
#include <string>

#include "qel.h"

namespace {

// The tokens checker's loop: every reader a checker uses on both files.
[[noreturn]] void checkTokens(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  long long count = 0;
  while (!check.answer.seekEof()) {
    const long long expected = check.answer.readTokenLL(-1000, 1000);
    const double real = check.answer.readTokenDouble(-1e9, 1e9);
    ++count;
    if (check.output.seekEof()) qel::wrongAnswer("%lld: the end", count);
    if (check.output.readTokenLL(-1000, 1000, "k") != expected) qel::wrongAnswer("%lld", count);
    if (!qel::closeEnough(real, check.output.readTokenDouble(-1e9, 1e9), 1e-6))
      qel::partial(0.5, "%s", qel::excerpt(check.output.readToken()).c_str());
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more");
  qel::accept("%lld", count);
}

// The guessing game's interactor over a contestant's whole output on
// standard input.
[[noreturn]] void interact(int argc, char* argv[]) {
  qel::Interactor judge(argc, argv);
  const long long n = judge.input.readLL(1, 1000, "n");
  judge.input.readEoln();
  qel::Scanner& in = judge.contestant;
  judge.send("%lld\n", n);
  for (int queries = 1;; ++queries) {
    if (in.isEOF()) qel::wrongAnswer("ended after %d", queries - 1);
    if (queries > 20) qel::wrongAnswer("too many");
    in.ensure(in.readChar() == '?', "not a query");
    in.readSpace();
    const long long y = in.readLL(1, n, "y");
    in.readEoln();
    if (y == n / 2 + 1) {
      judge.send("=\n");
      in.readEof();
      judge.closeChannel();
      qel::accept("found");
    }
    judge.send(y > n / 2 ? "<\n" : ">\n");
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  const std::string mode = argv[1];
  if (mode == "checker") checkTokens(argc - 1, argv + 1);
  if (mode == "interactor") interact(argc - 1, argv + 1);
  if (mode == "options") {
    qel::Options options(argc - 1, argv + 1, {"n", "x"});
    options.getLL("n", -5, 1000000, 3);
    options.getDouble("x", -1e9, 1e9, 0.5);
    options.getString("s", "");
    options.finish();
    return 0;
  }
  if (mode == "pattern" && argc > 2) {
    std::string text;
    FILE* f = std::fopen(argv[2], "rb");
    if (f == NULL) return 2;
    for (int c; (c = std::getc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    qel::Random random(5);
    random.pattern(text);
    return 0;
  }
  return 2;
}
