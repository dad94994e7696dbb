// qel/checker.h: the checker: the judge's three files as scanners, and comparisons of answers.
#ifndef QEL_CHECKER_H
#define QEL_CHECKER_H

#include "qel/protocol.h"
#include "qel/scanner.h"

namespace qel {

namespace detail {

// sameFolded tells whether a[0, n) and b[0, n) are equal with ASCII letters
// folded to lower case, a byte at a time: bytes that differ must be one
// letter in two cases, 0x20 apart, and a letter once that bit is set.
inline bool sameFolded(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const unsigned x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y && ((x ^ y) != 0x20 || (x | 0x20) - 'a' >= 26u)) return false;
  }
  return true;
}

#if QEL_DETAIL_WORDS
// foldedWord lowers the case of the ASCII capitals 'A'..'Z' among the eight
// bytes of w and leaves every other byte as it is. Two bytes fold to the
// same one exactly when sameFolded takes them as equal: the folding is one
// to one but for a capital and its small letter. Per byte, on its low seven
// bits (no carry leaves a byte): + 0x3F sets the top bit from 'A' on, + 0x25
// from '[' on; a byte with its own top bit set is no capital.
QEL_DETAIL_ALWAYS_INLINE ull foldedWord(ull w) {
  const ull TOP = 0x8080808080808080ull;
  const ull low = w & ~TOP;
  const ull capitals = (low + 0x3F3F3F3F3F3F3F3Full) & ~(low + 0x2525252525252525ull) & ~w & TOP;
  return w | (capitals >> 2);
}
#endif

// sameText tells whether a[0, n) and b[0, n) are equal, exactly or with
// ASCII letters folded to lower case. Folded, eight bytes at a time in a
// word where words are used (the same rule as a byte at a time: the
// tokens checker of Kattis and DOMjudge compares so by default).
inline bool sameText(const char* a, const char* b, size_t n, bool caseSensitive) {
  if (caseSensitive) return std::memcmp(a, b, n) == 0;
#if QEL_DETAIL_WORDS
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    ull x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y && foldedWord(x) != foldedWord(y)) {
      QEL_DETAIL_DEBUG_CHECK(!sameFolded(a, b, 8));
      return false;
    }
    QEL_DETAIL_DEBUG_CHECK(sameFolded(a, b, 8));
  }
#endif
  return sameFolded(a, b, n);
}

}  // namespace detail

// equalsIgnoreCase compares two strings with ASCII letters folded to lower case.
inline bool equalsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && detail::sameText(a.data(), b.data(), a.size(), false);
}

// TokenExcerpts holds two tokens as qel::excerpt shows them.
struct TokenExcerpts {
  std::string expected;
  std::string found;
};

namespace detail {

// sameInBuffer is sameText for two texts that lie in buffers ending at
// xEnd and yEnd: up to eight characters in one word each where the buffers
// reach that far (the bytes after a text are read, never compared), instead
// of a call of memcmp or a loop a byte at a time. Folded, the words are
// compared as they are first: most tokens that match match exactly.
inline bool sameInBuffer(const char* x, const char* xEnd, const char* y, const char* yEnd, size_t n,
                         bool caseSensitive) {
#if QEL_DETAIL_WORDS
  if (n <= 8 && xEnd - x >= 8 && yEnd - y >= 8) {
    const ull first = n == 8 ? ~0ull : (1ull << (8 * n)) - 1;  // the lowest n bytes
    const ull a = wordAt(x), b = wordAt(y);
    const bool same = ((a ^ b) & first) == 0 ||
                      (!caseSensitive && ((foldedWord(a) ^ foldedWord(b)) & first) == 0);
    QEL_DETAIL_DEBUG_CHECK(same == sameText(x, y, n, caseSensitive));
    return same;
  }
#else
  (void)xEnd;
  (void)yEnd;
#endif
  return sameText(x, y, n, caseSensitive);
}

// showTokens sets shown to the excerpts of two tokens that differ.
QEL_DETAIL_NOINLINE inline void showTokens(TokenExcerpts& shown, const char* a, size_t m,
                                           const char* b, size_t n) {
  shown.expected = excerptOf(a, m);
  shown.found = excerptOf(b, n);
}

// compareTokenPieces is compareTokens for tokens that do not lie whole in
// both buffers: out of line, so that the common path stays small.
QEL_DETAIL_NOINLINE inline bool compareTokenPieces(Scanner& expected, Scanner& found,
                                                   bool caseSensitive, TokenExcerpts& shown) {
  static const size_t PIECE = 4096;
  char a[PIECE], b[PIECE];
  size_t m = expected.readTokenPiece(a, PIECE), n = found.readTokenPiece(b, PIECE);
  bool equal = m == n && sameText(a, b, m, caseSensitive);
  if (m < PIECE && n < PIECE) {  // each whole in its first piece
    if (!equal) showTokens(shown, a, m, b, n);
    return equal;
  }
  // Longer ones piece by piece, to their ends, keeping their excerpts' ends.
  Excerpt shownA, shownB;
  while (m != 0 || n != 0) {
    shownA.add(a, m);
    shownB.add(b, n);
    const bool more = m == PIECE || n == PIECE;
    m = m == PIECE ? expected.readTokenPiece(a, PIECE) : 0;
    n = n == PIECE ? found.readTokenPiece(b, PIECE) : 0;
    if (!more) break;
    equal = equal && m == n && sameText(a, b, m, caseSensitive);
  }
  if (!equal) {
    shown.expected = shownA.shown();
    shown.found = shownB.shown();
  }
  return equal;
}

}  // namespace detail

// compareTokens reads the token at the reading position of expected and of
// found (after seekEof, which skips to them), of any length, and tells
// whether they are equal, exactly or with ASCII letters folded to lower
// case; where they differ it sets shown to their excerpts. It holds pieces
// of a few kilobytes and the excerpts' ends, never a whole token.
QEL_DETAIL_ALWAYS_INLINE bool compareTokens(Scanner& expected, Scanner& found, bool caseSensitive,
                                            TokenExcerpts& shown) {
  // Most tokens lie whole in both buffers: compared there, no copy.
  const char *x, *y, *xEnd, *yEnd;
  size_t k, l;
  if (expected.takeTokensInBuffer(found, x, k, xEnd, y, l, yEnd)) {
    const bool equal = k == l && detail::sameInBuffer(x, xEnd, y, yEnd, k, caseSensitive);
    if (!equal) detail::showTokens(shown, x, k, y, l);
    return equal;
  }
  return detail::compareTokenPieces(expected, found, caseSensitive, shown);
}

// readTokenExcerpt reads the token at the reading position of file, of any
// length, and returns it as qel::excerpt shows it, after start: the
// characters of the token read before, if any.
inline std::string readTokenExcerpt(Scanner& file, const std::string& start = std::string()) {
  char piece[4096];
  Excerpt shown;
  shown.add(start.data(), start.size());
  for (size_t n; (n = file.readTokenPiece(piece, sizeof piece)) != 0;) shown.add(piece, n);
  return shown.shown();
}

// closeEnough tells whether found is within epsilon of expected, absolutely
// or relative to |expected|: the judges' usual rule. closeAbsolutely and
// closeRelatively test one side alone. A NaN or infinity is never close.
inline bool closeAbsolutely(double expected, double found, double epsilon) {
  return std::isfinite(expected) && std::isfinite(found) && std::fabs(found - expected) <= epsilon;
}
inline bool closeRelatively(double expected, double found, double epsilon) {
  return std::isfinite(expected) && std::isfinite(found) &&
         std::fabs(found - expected) <= epsilon * std::fabs(expected);
}
inline bool closeEnough(double expected, double found, double epsilon) {
  return closeAbsolutely(expected, found, epsilon) || closeRelatively(expected, found, epsilon);
}

// Checker opens the files of the judge's call as three scanners, each with
// the end function of its file's owner and, for the output and the answer,
// "\r\n" taken as a line end and a UTF-8 byte-order mark at the start
// skipped. A contestant's output that does not exist is a presentation
// error; any other file that cannot be opened or read (the output too) is a
// judge failure that names the path and the system's reason; so is a
// command line the protocol does not allow.
class Checker {
 public:
  Checker(int argc, char* argv[], Lang lang = ENGLISH)
      : call(detail::callOf(argc, argv, detail::CHECKER)),
        caseSensitive(detail::rowOf(call.protocol).caseSensitive),
        spaceChangeSensitive(false),
        absoluteTolerance(-1),
        relativeTolerance(-1),
        input(detail::openToRead(call.input, detail::INPUT_FILE),
              detail::endFunctionOf(detail::INPUT_FILE, lang), lang),
        output(detail::openToRead(call.output, detail::OUTPUT_FILE),
               detail::endFunctionOf(detail::OUTPUT_FILE, lang), lang),
        answer(detail::openToRead(call.answer, detail::ANSWER_FILE),
               detail::endFunctionOf(detail::ANSWER_FILE, lang), lang),
        language(lang) {
    output.setCrlf(true);
    answer.setCrlf(true);
    // No dialogue: a judge's pipe (DOMjudge's and Kattis's output on
    // standard input) is read ahead like a file, not a character at a time.
    input.setInteractive(false);
    output.setInteractive(false);
    answer.setInteractive(false);
    // A file that stops being readable is the judge's failure, not a crash.
    input.setReadError(detail::readFailure, call.input.c_str());
    output.setReadError(detail::readFailure,
                        call.output.empty() ? "standard input" : call.output.c_str());
    answer.setReadError(detail::readFailure, call.answer.c_str());
    output.skipBom();
    answer.skipBom();
    readValidatorArguments();  // only the problem package format passes any
    detail::ending().beforeAcceptance = outputMustEnd;
    detail::ending().acceptanceTarget = this;
  }

  // A checker that returns from main without a verdict has not judged:
  // that is a judge failure, not an acceptance by exit status 0. (The verdict
  // functions end the program without destroying the checker.)
  ~Checker() {
    detail::ending().beforeAcceptance = NULL;
    judgeFailure("the checker ended without a verdict");
  }

  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

 private:
  const detail::Call call;  // read first: a fault in it is reported where the judge looks

 public:
  // The judge's options for the standard checkers: DOMjudge and Kattis pass
  // case_sensitive, space_change_sensitive, float_tolerance E,
  // float_absolute_tolerance E and float_relative_tolerance E (and the
  // comparison is case-insensitive without case_sensitive there); the other
  // protocols keep the defaults (case-sensitive; tolerances unset, -1).
  bool caseSensitive;
  bool spaceChangeSensitive;
  double absoluteTolerance;
  double relativeTolerance;

  Scanner input;   // the test's input, strict
  Scanner output;  // the contestant's output
  Scanner answer;  // the reference answer

  // testset and group return Polygon's --testset and --group, or "".
  const std::string& testset() const { return call.testset; }
  const std::string& group() const { return call.group; }

  // allowTrailingOutput lets accept and partial stand whatever follows the
  // part of the output that was read. Without it they first require only
  // whitespace up to the end of the output: otherwise the verdict is a
  // presentation error, msgExtraOutput where the extra output starts.
  void allowTrailingOutput() { trailingOutputAllowed = true; }

 private:
  const Lang language;
  bool trailingOutputAllowed = false;

  static void outputMustEnd(void* checker) {
    Checker& self = *static_cast<Checker*>(checker);
    if (!self.trailingOutputAllowed && !self.output.seekEof())
      self.output.error(msgExtraOutput[self.language]);
  }

  void readValidatorArguments() {
    const std::vector<std::string>& flags = call.flags;
    for (size_t i = 0; i < flags.size(); ++i) {
      const std::string& name = flags[i];
      if (name == "case_sensitive") {
        caseSensitive = true;
      } else if (name == "space_change_sensitive") {
        spaceChangeSensitive = true;
      } else if (name == "float_tolerance" || name == "float_absolute_tolerance" ||
                 name == "float_relative_tolerance") {
        double value = 0;
        size_t bad = 0;
        if (i + 1 == flags.size() ||
            !parseDecimal(flags[i + 1].data(), flags[i + 1].size(), value, bad) || !(value >= 0))
          judgeFailure("%s needs a tolerance", name.c_str());
        if (name != "float_relative_tolerance") absoluteTolerance = value;
        if (name != "float_absolute_tolerance") relativeTolerance = value;
        ++i;
      }
    }
  }
};

}  // namespace qel

#endif  // QEL_CHECKER_H
