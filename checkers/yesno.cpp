// Compares any number of YES/NO answers, case-insensitively.
#include "qel.h"

namespace {

// yes tells whether a token is YES or NO in any case; anything else is the
// fault of its owner: a presentation error in the output, a judge failure in
// the answer.
bool yes(const std::string& token, bool isOutput, long long index) {
  static const std::string YES = "yes", NO = "no";  // built once, not per token
  if (qel::equalsIgnoreCase(token, YES)) return true;
  if (qel::equalsIgnoreCase(token, NO)) return false;
  const std::string shown = qel::excerpt(token);
  if (isOutput)
    qel::presentationError("answer %lld: expected YES or NO, found '%s'", index, shown.c_str());
  qel::judgeFailure("answer file, answer %lld: '%s' is neither YES nor NO", index, shown.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  long long count = 0;
  while (!check.answer.seekEof()) {
    const bool expected = yes(check.answer.readToken(), false, ++count);
    if (check.output.seekEof())
      qel::wrongAnswer("answer %lld: expected %s, found the end", count, expected ? "YES" : "NO");
    if (yes(check.output.readToken(), true, count) != expected)
      qel::wrongAnswer("answer %lld: expected %s", count, expected ? "YES" : "NO");
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more than the %lld answers expected", count);
  qel::accept("%lld answers", count);
}
