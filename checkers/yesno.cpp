// Compares any number of YES/NO answers, case-insensitively.
#include <cstring>

#include "qel.h"

namespace {

// spells tells whether the n characters of piece are word (in lower case,
// at most four letters) in any case: four bytes compared at once, the
// letters folded by one bit, which folds no other character onto a letter.
// The word's bytes are laid out as the piece's, so the byte order does not
// matter.
template <size_t N>
bool spells(const char (&piece)[4], size_t n, const char (&word)[N]) {
  static_assert(N <= 5, "a word of four letters at most");
  unsigned char letters[4] = {}, kept[4] = {};
  for (size_t i = 0; i + 1 < N; ++i) {
    letters[i] = static_cast<unsigned char>(word[i]);
    kept[i] = 0xFF;
  }
  unsigned found, wanted, mask;
  std::memcpy(&found, piece, 4);
  std::memcpy(&wanted, letters, 4);
  std::memcpy(&mask, kept, 4);
  return n == N - 1 && ((found | 0x20202020u) & mask) == wanted;
}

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

// answer reads a token as YES (true) or NO (false), in any case, holding no
// more than four of its characters however long it is; anything else is
// refused. Inlined: for words this short the call would cost a third of the
// checker's time.
[[gnu::always_inline]] inline bool answer(qel::Scanner& file, bool isOutput, long long index) {
  char start[4] = {};
  const size_t n = file.readTokenPiece(start, sizeof start);
  if (spells(start, n, "yes")) return true;
  if (spells(start, n, "no")) return false;
  refuse(file, isOutput, index, start, n);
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
