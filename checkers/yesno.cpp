// Compares any number of YES/NO answers, case-insensitively.
#include "qel.h"

namespace {

// answer reads a token as YES (true) or NO (false), in any case, holding no
// more than four of its characters however long it is; anything else is the
// fault of its owner: a presentation error in the output, a judge failure in
// the answer.
bool answer(qel::Scanner& file, bool isOutput, long long index) {
  static const std::string YES = "yes", NO = "no";  // built once, not per token
  char start[4];
  const std::string token(start, file.readTokenPiece(start, sizeof start));
  if (token.size() < sizeof start) {  // the whole token
    if (qel::equalsIgnoreCase(token, YES)) return true;
    if (qel::equalsIgnoreCase(token, NO)) return false;
  }
  const std::string shown = qel::readTokenExcerpt(file, token);
  if (isOutput)
    qel::presentationError("answer %lld: expected YES or NO, found '%s'", index, shown.c_str());
  qel::judgeFailure("answer file, answer %lld: '%s' is neither YES nor NO", index, shown.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  long long count = 0;
  while (!check.answer.seekEof()) {
    const bool expected = answer(check.answer, false, ++count);
    if (check.output.seekEof())
      qel::wrongAnswer("answer %lld: expected %s, found the end", count, expected ? "YES" : "NO");
    if (answer(check.output, true, count) != expected)
      qel::wrongAnswer("answer %lld: expected %s", count, expected ? "YES" : "NO");
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more than the %lld answers expected", count);
  qel::accept("%lld answers", count);
}
