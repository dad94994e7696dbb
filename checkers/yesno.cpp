// Compares any number of YES/NO answers, case-insensitively.
#include <cstring>

#include "qel.h"

namespace {

// refuse reports a token that is neither word, starting with the n
// characters of start: a presentation error in the output, a judge failure
// in the answer.
[[noreturn]] void refuse(qel::Scanner& file, bool isOutput, long long index, const char* start,
                         size_t n) {
  const std::string shown = qel::readTokenExcerpt(file, std::string(start, n));
  if (isOutput)
    qel::presentationError("answer %lld: expected YES or NO, found '%s'", index, shown.c_str());
  qel::judgeFailure("answer file, answer %lld: '%s' is neither YES nor NO", index, shown.c_str());
}

// wordOf lays out text (at most eight characters) as takeShortTokens hands
// a token over: the bytes in their order, zeros after them.
template <size_t N>
qel::ull wordOf(const char (&text)[N]) {
  static_assert(N <= 9, "eight characters at most");
  char bytes[8] = {};
  std::memcpy(bytes, text, N - 1);
  qel::ull word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// A token of at most four characters, its first four folded by one bit
// (the letters to lower case; the bit folds no other character onto a
// letter): YES and NO in any case fold to these. The zeros after a token
// fold to spaces, which no token holds: the folded word alone tells a token
// with no zero byte in it (takeShortTokens' are such); any other also needs
// its length.
const qel::ull FOLD = wordOf("    ");
const qel::ull YES = wordOf("yes "), NO = wordOf("no  ");

// answer reads a token as YES (true) or NO (false), in any case, holding no
// more than four of its characters however long it is; anything else is
// refused.
bool answer(qel::Scanner& file, bool isOutput, long long index) {
  char start[8] = {};
  const size_t n = file.readTokenPiece(start, 4);
  qel::ull word;
  std::memcpy(&word, start, sizeof word);
  const qel::ull folded = word | FOLD;
  if (folded == YES && n == 3) return true;
  if (folded == NO && n == 2) return false;
  refuse(file, isOutput, index, start, n);
}

}  // namespace

// The answers are read in batches, the usual tokens in one loop over what
// each reader holds (takeShortTokens), the output's compared as they come;
// whatever it does not take (the end of a buffer, a token that is neither
// word, a mismatch) is read one token at a time, so that each verdict is
// the one of the first answer where something happens, as in a plain loop.
int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  long long count = 0;  // answers matched
  const size_t BATCH = 4096;
  qel::ull expected[BATCH];  // YES or NO
  for (;;) {
    size_t got = 0;
    auto takeAnswer = [&got, &expected](qel::ull word, size_t) {
      const qel::ull folded = word | FOLD;
      if (got == BATCH || (folded != YES && folded != NO)) return false;
      expected[got++] = folded;
      return true;
    };
    check.answer.takeShortTokens(4, takeAnswer);
    if (got == 0) {
      if (check.answer.seekEof()) break;
      expected[got++] = answer(check.answer, false, count + 1) ? YES : NO;
    }
    size_t matched = 0;
    auto takeFound = [&matched, got, &expected](qel::ull word, size_t) {
      if (matched == got || (word | FOLD) != expected[matched]) return false;
      ++matched;
      return true;
    };
    for (;;) {
      check.output.takeShortTokens(4, takeFound);
      if (matched == got) break;
      const long long index = count + static_cast<long long>(matched) + 1;
      const bool yes = expected[matched] == YES;
      if (check.output.seekEof())
        qel::wrongAnswer("answer %lld: expected %s, found the end", index, yes ? "YES" : "NO");
      if (answer(check.output, true, index) != yes)
        qel::wrongAnswer("answer %lld: expected %s", index, yes ? "YES" : "NO");
      ++matched;
    }
    count += static_cast<long long>(got);
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more than the %lld answers expected", count);
  qel::accept("%lld answers", count);
}
