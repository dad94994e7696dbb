// qel/scanner.h: the scanner: layout, integers, reals, tokens and lines, named reads.
#ifndef QEL_SCANNER_H
#define QEL_SCANNER_H

#include "qel/coverage.h"
#include "qel/decimal.h"
#include "qel/detail/integers.h"
#include "qel/detail/reals.h"
#include "qel/detail/tokens.h"
#include "qel/pattern.h"

namespace qel {

// ---------------------------------------------------------------------------
// The scanner.
//
// Scanner reads one file strictly from front to back. The first deviation from
// the expected layout calls error(), which closes the file and hands the
// message, line and position to the end function. Nothing is read after that:
// a scanner whose end function threw can only be destroyed. The parsing is
// the kernels' in qel/detail/ (integers, reals, tokens), which return a
// value or a fault; the scanner turns a fault into its message and keeps
// what a named read shows.
// ---------------------------------------------------------------------------

class Scanner {
 public:
  // The constructors open the file at a path, or adopt an open stream (which
  // the scanner then closes, standard input included). Without an end function
  // errors go to endDefault.
  // A language other than ENGLISH and POLISH fails the check
  // "language == ENGLISH || language == POLISH", a null end function the
  // check "endFunction != NULL"; both before the file is opened.
  Scanner(const char* file, Lang language)
      : lang(detail::checkedLang(language)), reader(new Reader(file)), end(endDefault) {}
  Scanner(const char* file, EndFunction endFunction, Lang language)
      : lang(detail::checkedLang(language)), reader(NULL), end(detail::checkedEnd(endFunction)) {
    reader = new Reader(file);
  }
  Scanner(FILE* input, Lang language)
      : lang(detail::checkedLang(language)), reader(new Reader(input)), end(endDefault) {}
  Scanner(FILE* input, EndFunction endFunction, Lang language)
      : lang(detail::checkedLang(language)), reader(NULL), end(detail::checkedEnd(endFunction)) {
    reader = new Reader(input);
  }

  // ~Scanner closes the file, unless an error already did.
  ~Scanner() { delete reader; }

  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // error closes the file and calls the end function with message and the line
  // and position of the next unread character. It does not return.
  [[noreturn]] void error(const char* message) {
    errorAt(message, reader->getLine(), reader->getPosition());
  }

  // errorAt is error with the line and position given instead of the
  // current ones. It does not return.
  [[noreturn]] void errorAt(const char* message, int line, int position) {
    if (naming != NULL) {  // inside a named read, as error says
      named = std::string(naming) + ": " + message;
      naming = NULL;
      message = named.c_str();
    }
    delete reader;
    reader = NULL;
    end(message, line, position);
    std::exit(1);
  }

  // isEOF reports whether no unread character is left.
  bool isEOF() { return reader->isEOF(); }

  // getLine and getPosition return the line and the position within it, both
  // from 1, of the next unread character: where an error now would be
  // reported.
  int getLine() const { return reader->getLine(); }
  int getPosition() const { return reader->getPosition(); }

  // --- Layout checks -------------------------------------------------------

  // skipWhitespaces takes spaces, tabs and line feeds and returns how many.
  // With setCrlf, carriage returns are whitespace too.
  int skipWhitespaces() {
    return detail::saturated(tokens.crlf ? reader->skipBlanks<true, true>()
                                         : reader->skipBlanks<true, false>());
  }

  // skipWhitespacesUntilEOLN takes spaces and tabs, stops in front of a line
  // feed, and returns how many it took. With setCrlf it takes a carriage
  // return too, unless a line feed follows it.
  int skipWhitespacesUntilEOLN() {
    long long taken = reader->skipBlanks<false, false>();
    while (tokens.crlf && peek() == '\r' && reader->peekAt(1) != '\n') {
      consume();
      taken += 1 + reader->skipBlanks<false, false>();
    }
    return detail::saturated(taken);
  }

  // readEof accepts the end of the file; anything else is msgNotEof.
  void readEof() {
    if (!isEOF()) error(msgNotEof[lang]);
  }

  // readEoln takes a line feed; anything else is msgNotEoln.
  void readEoln() {
    if (!reader->takeIf('\n') && !takeCrlf()) error(msgNotEoln[lang]);
  }

  // readEofOrEoln takes a line feed or accepts the end of the file; anything
  // else is msgNotEofOrEoln.
  void readEofOrEoln() {
    if (isEOLN(peek())) {
      consume();
    } else if (!takeCrlf() && !isEOF()) {
      error(msgNotEofOrEoln[lang]);
    }
  }

  // readSpace takes one space; anything else is msgNotSpace.
  void readSpace() {
    if (!reader->takeIf(' ')) error(msgNotSpace[lang]);
  }

  // readTab takes one tab; anything else is msgNotTab.
  void readTab() {
    if (!reader->takeIf('\t')) error(msgNotTab[lang]);
  }

  // --- Text ----------------------------------------------------------------

  // readChar takes and returns any one character; at the end of the file it is
  // msgNoChar.
  char readChar() {
    if (isEOF()) error(msgNoChar[lang]);
    return consume();
  }

  // readString stores at most len - 1 characters up to the next whitespace or
  // the end of the file in buf, then '\0', and returns how many it stored. It
  // skips nothing and never fails; len below 1 fails the check "len >= 1".
  int readString(char* buf, int len) {
    QEL_DETAIL_CHECK(len >= 1);
    int i = 0;
    const bool stopAtCr = tokens.crlf;
    auto decide = [buf, len, &i, stopAtCr](char c) -> detail::Take {
      if (isWhitespace(c) || (stopAtCr && c == '\r')) return detail::STOP;
      buf[i++] = c;
      return i < len - 1 ? detail::TAKE : detail::TAKE_LAST;
    };
    if (len > 1) reader->takeWhile(decide);
    buf[i] = '\0';
    return i;
  }

  // readLine stores at most len - 1 characters up to the next line feed or the
  // end of the file in buf, then '\0', takes the line feed if it is next, and
  // returns how many it stored. len below 1 fails the check "len >= 1".
  int readLine(char* buf, int len) {
    QEL_DETAIL_CHECK(len >= 1);
    if (tokens.crlf) return readCrlfLine(buf, len);
    int i = 0;
    auto decide = [buf, len, &i](char c) -> detail::Take {
      if (isEOLN(c)) return detail::STOP;
      buf[i++] = c;
      return i < len - 1 ? detail::TAKE : detail::TAKE_LAST;
    };
    if (len > 1) reader->takeWhile(decide);
    buf[i] = '\0';
    if (isEOLN(peek())) consume();
    return i;
  }

  // --- Integers --------------------------------------------------------------
  //
  // A number is an optional '-' then decimal digits, with no leading zeros and
  // no "-0"; whitespace before it is not skipped. Errors, at the line and
  // position of the next unread character:
  //   msgLeadingZeros   just after a second leading '0', or after the number
  //                     when a nonzero number starts with '0';
  //   msgMinusZero      after the number;
  //   msgNoNumber       where the first digit should have been;
  //   msgOutOfRangeInt  at the first digit beyond the bound's width, just after
  //                     the digit that made a full-width number too large, or
  //                     after a number outside [min_value, max_value].
  // Bounds in the wrong order fail the check "min_value <= max_value".

  // readInt returns an int in [min_value, max_value].
  QEL_DETAIL_ALWAYS_INLINE int readInt(int min_value, int max_value) {
    return static_cast<int>(readLL(min_value, max_value));
  }

  // readUInt returns an unsigned in [min_value, max_value]; any '-' is out of range.
  unsigned readUInt(unsigned min_value, unsigned max_value) {
    return static_cast<unsigned>(readULL(static_cast<ull>(min_value), static_cast<ull>(max_value)));
  }

  // readLL returns an ll in [min_value, max_value].
  // Always inlined: constant bounds then fold the range checks.
  QEL_DETAIL_ALWAYS_INLINE ll readLL(ll min_value, ll max_value) {
    QEL_DETAIL_CHECK(min_value <= max_value);
    ull value;
    bool minus;
    readMagnitude(detail::magnitudeBound(min_value, max_value), min_value < 0, value, minus);
    if (!detail::inRange(min_value, max_value, value, minus)) outOfRange(true);
    // Two's complement negation, so that the magnitude 2^63 gives the most
    // negative value.
    return minus ? static_cast<ll>(0 - value) : static_cast<ll>(value);
  }

  // readULL returns an ull in [min_value, max_value]; any '-' is out of range.
  ull readULL(ull min_value, ull max_value) {
    QEL_DETAIL_CHECK(min_value <= max_value);
    ull value;
    bool minus;
    readMagnitude(max_value, false, value, minus);
    if (minus) outOfRange(true);
    if (value < min_value) outOfRange(true);
    return value;
  }

  // readDigits is the digit parser under the four readers: it takes an
  // optional '-' and the digits, sets value to the magnitude (never above
  // max) and minus to whether a '-' was taken, and reports the format errors
  // listed above. The range is the caller's to check.
  //
  // The number is read where it lies in the buffer, which holds all of it
  // but when the reader is lazy; then one character at a time. Always
  // inlined, and the rare paths out of line, so that a common number is
  // read without a call.
  QEL_DETAIL_ALWAYS_INLINE void readDigits(ull max, ull& value, bool& minus) {
    readMagnitude(max, true, value, minus);
  }

  // readULL(max, value, minus) is readDigits' old name, kept for programs
  // built against it.
  QEL_DETAIL_ALWAYS_INLINE void readULL(ull max, ull& value, bool& minus) {
    readDigits(max, value, minus);
  }

  // --- Reals -----------------------------------------------------------------
  //
  // A real is an optional '-', an integer part of any length without leading
  // zeros, and optionally '.' followed by 1 to 20 digits; no exponent, no '+'.
  // "-0" is accepted and gives a negative zero. The value is accumulated in
  // long double (x87 extended precision) and checked against the bounds there.
  // Errors, at the line and position of the next unread character:
  //   msgLeadingZeros         just after a second leading '0', or at a digit
  //                           that follows a single leading '0';
  //   msgNoNumber             where the first digit should have been ("-", ".5");
  //   msgRealNumberLimit      at a 21st digit after the dot;
  //   msgBadRealNumberFormat  just after a dot with no digit after it ("5.");
  //   msgOutOfRangeReal       after a number outside [min_value, max_value].
  // Bounds in the wrong order, or a NaN bound, fail the check
  // "min_value <= max_value".

  // readFloat returns the value, rounded to float, of a number within the
  // bounds widened to long double.
  float readFloat(float min_value, float max_value) {
    return toFloat(readReal(toExtended(min_value), toExtended(max_value)));
  }

  // readDouble returns the value, rounded to double, of a number within the
  // bounds widened to long double.
  double readDouble(double min_value, double max_value) {
    return toDouble(readReal(toExtended(min_value), toExtended(max_value)));
  }

  // readLDouble returns a long double in [min_value, max_value].
  // Where long double is not the x87 format, the value is the x87 one
  // converted to the platform's long double (rounded where it is a double),
  // and the bounds are rounded to the x87 format before the checks.
  long double readLDouble(long double min_value, long double max_value) {
    return toLongDouble(readReal(toExtended(min_value), toExtended(max_value)));
  }

  // --- Tokens and lines of any length, and their options, for checkers -----

  // setCrlf makes "\r\n" a line end and a lone '\r' whitespace for the
  // layout checks, the skips and the text readers; positions still count
  // every character. Off by default: an input file must be exact.
  void setCrlf(bool on) { tokens = detail::tokenRule(on); }

  // setInteractive reads lazily (Reader::setLazy): a read asks the stream's
  // file only for what it must look at. Call it before the first read; pipes
  // and terminals are read so from the start.
  void setInteractive(bool on) { reader->setLazy(on); }

  // setReadError reports a read error to function (Reader::setReadError),
  // naming the file name when it is given.
  void setReadError(ReadErrorFunction function, const char* name = NULL) {
    reader->setReadError(function, name);
  }

  // seekEof skips whitespace and tells whether the end of the file follows.
  bool seekEof() {
    // Tokens are mostly a single blank apart: a token's character next, or
    // one blank and then one, needs no scan (the '\0' that ends the unread
    // run is no token character, so p[1] is read only inside it).
    const char* const p = reader->next();
    if (isTokenCharacter(p[0])) return false;
    if (p[0] == ' ' && isTokenCharacter(p[1])) {
      reader->skip(1);
      return false;
    }
    if (p[0] == '\n' && isTokenCharacter(p[1])) {
      reader->read(true);
      return false;
    }
    skipWhitespaces();
    return isEOF();
  }

  // readWhitespaces takes whitespace, as skipWhitespaces does, and returns it.
  std::string readWhitespaces() {
    std::string taken;
    const bool cr = tokens.crlf;
    auto decide = [&taken, cr](char c) -> detail::Take {
      if (!isWhitespace(c) && !(cr && c == '\r')) return detail::STOP;
      taken.push_back(c);
      return detail::TAKE;
    };
    reader->takeWhile(decide);
    return taken;
  }

  // readEofAfterWhitespace skips whitespace, then accepts the end of the file;
  // anything else is msgNotEof.
  void readEofAfterWhitespace() {
    if (!seekEof()) error(msgNotEof[lang]);
  }

  // readToken skips whitespace, then returns the characters up to the next
  // whitespace or the end of the file, however many; at the end of the file
  // it is msgNoToken.
  std::string readToken() {
    if (seekEof()) error(msgNoToken[lang]);
    const char* begin;
    size_t length;
    if (tokenAt(begin, length)) {  // the usual case: built at once, where it lies
      std::string token(begin, length);
      reader->skip(static_cast<int>(length));
      return token;
    }
    std::string token;
    auto append = [&token](const char* from, const char* to) { token.append(from, to); };
    takeToken(append, LLONG_MAX);
    return token;
  }

  // readTokenPiece stores in piece up to most characters of the token at
  // the reading position (nothing skipped; whitespace, and '\r' with setCrlf,
  // ends it) and returns how many: fewer than most only where the token
  // ends. A token of any length is read so in pieces, without holding it.
  size_t readTokenPiece(char* piece, size_t most) {
    return detail::tokenPiece(*reader, tokens, piece, most);
  }

  // takeTokensInBuffer takes the tokens at the reading positions of this
  // scanner and of other (nothing skipped) where both lie whole in their
  // buffers, followed by whitespace, and returns true, with mine and theirs
  // set to them, m and n to their lengths and mineEnd and theirsEnd to the
  // buffers' ends, up to which the bytes after them may be loaded (all
  // valid until the next read); otherwise it takes nothing and returns
  // false. For comparisons of tokens where they lie, as compareTokens makes.
  bool takeTokensInBuffer(Scanner& other, const char*& mine, size_t& m, const char*& mineEnd,
                          const char*& theirs, size_t& n, const char*& theirsEnd) {
    if (!tokenAt(mine, m) || !other.tokenAt(theirs, n)) return false;
    mineEnd = reader->bufferEnd();
    theirsEnd = other.reader->bufferEnd();
    reader->skip(static_cast<int>(m));
    other.reader->skip(static_cast<int>(n));
    return true;
  }

  // takeShortTokens skips whitespace and hands each token that follows to
  // take(word, n), the token's n characters in the bytes of word in their
  // order (the bytes after them zero), for as long as take returns true and
  // the tokens are the usual ones: at most most characters (1 <= most <= 7,
  // else the check fails: a word then holds the token and what ends it),
  // after spaces and line feeds, ended by whitespace, lying whole in what the
  // reader holds, no character below '!' in them. It stops before the first
  // token it does not hand over or that take refuses, the whitespace before
  // it taken, and returns how many tokens take accepted: the caller reads on
  // from there with the other reads. One loop over the buffer, no call per
  // token, for files of tokens as short as answers.
  template <class Take>
  long long takeShortTokens(size_t most, Take& take) {
    return detail::shortTokens(*reader, tokens.blanks, most, take);
  }

  // readLinePiece stores in piece up to most characters of the line at the
  // reading position, as they are ('\r' included), and returns how many:
  // fewer than most only where the line ends: at a line feed, left unread
  // (readEofOrEoln takes it), or at the end of the file. A line of any
  // length is read so in pieces.
  size_t readLinePiece(char* piece, size_t most) {
    detail::Store store = {piece};
    reader->takeUntil(detail::lineEnd, store, static_cast<long long>(most));
    return static_cast<size_t>(store.to - piece);
  }

  // readLine stores the characters up to the next line feed or the end of the
  // file in line, however many, takes the line feed, and tells whether there
  // was one. With setCrlf the '\r' of a "\r\n" is not stored.
  bool readLine(std::string& line) {
    line.clear();
    auto append = [&line](const char* from, const char* to) { line.append(from, to); };
    reader->takeUntil(detail::lineEnd, append, LLONG_MAX);
    if (!isEOLN(peek())) return false;
    consume();
    if (tokens.crlf && !line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
    return true;
  }

  // readLenientDouble skips whitespace and reads a token as a real the way
  // contestants write them: [+-]digits[.digits][(e|E)[+-]digits], leading
  // zeros allowed, at least one digit in all; no inf, nan, hexadecimal or
  // comma. It returns the nearest double (the same on every platform). At
  // the end of the file it is msgNoNumber; a token that is not such a number
  // is msgBadRealNumberFormat at its first character that does not fit.
  double readLenientDouble() {
    if (seekEof()) error(msgNoNumber[lang]);
    const int line = reader->getLine();
    const int position = reader->getPosition();
    double value = 0;
    unsigned long long bad = 0;  // where the token stops fitting
    bool fits;
    const char* begin;
    size_t length;
    if (tokenAt(begin, length)) {  // the usual case: parsed where it lies
      reader->skip(static_cast<int>(length));
      size_t offset = 0;
      fits = detail::parseDecimalWithin(begin, length, reader->bufferEnd(), value, offset);
      bad = offset;
    } else {
      fits = readStreamedDecimal(value, bad);
    }
    if (!fits) {
      errorAt(msgBadRealNumberFormat[lang], line,
              detail::saturated(position + static_cast<long long>(std::min(bad, 1ull << 62))));
    }
    return value;
  }

  // readTokenLL skips whitespace and reads one token that must be one integer
  // in [min_value, max_value], as readLL reads it, with whitespace or the end
  // of the file right after it: "1-2", "12a" and "+1" are msgBadIntegerFormat
  // at the first character that does not fit. At the end of the file it is
  // msgNoNumber; the other faults are readLL's. With a name, the messages name
  // the variable as the named reads do.
  // Always inlined, as readLL is, for the common token's path.
  QEL_DETAIL_ALWAYS_INLINE ll readTokenLL(ll min_value, ll max_value, const char* name = NULL) {
#if QEL_DETAIL_WORDS
    ll value;
    if (name == NULL && shortToken(min_value, max_value, value)) return value;
#endif
    return readWholeToken(min_value, max_value, name);
  }

  // readTokenInt is readTokenLL for an int.
  QEL_DETAIL_ALWAYS_INLINE int readTokenInt(int min_value, int max_value, const char* name = NULL) {
    return static_cast<int>(readTokenLL(min_value, max_value, name));
  }

  // readTokenDouble reads a token as readLenientDouble does and requires its
  // value in [min_value, max_value]: outside is msgOutOfRangeReal after the
  // token ("x = 5 is outside [0, 1]" with a name). A value beyond the doubles
  // is infinity, so finite bounds refuse it.
  double readTokenDouble(double min_value, double max_value, const char* name = NULL) {
    QEL_DETAIL_CHECK(min_value <= max_value);
    double value;
    {
      const Naming scope(*this, name);  // the real's own faults name it too
      value = readLenientDouble();
    }
    if (!(value >= min_value && value <= max_value)) {
      if (name == NULL) error(msgOutOfRangeReal[lang]);
      valueOutside(name, detail::shown15(value),
                   "[" + detail::shown15(min_value) + ", " + detail::shown15(max_value) + "]");
    }
    return value;
  }

  // skipBom takes a UTF-8 byte-order mark (the bytes EF BB BF) if it comes
  // next, and tells whether it did: for files that editors on Windows start so.
  bool skipBom() {
    if (peek() != '\xEF' || reader->peekAt(1) != '\xBB' || reader->peekAt(2) != '\xBF')
      return false;
    for (int i = 0; i < 3; ++i) consume();
    return true;
  }

  // readWord reads a token, the characters up to whitespace or the end of
  // the file, without skipping whitespace first, that must match pattern
  // (docs/reference.md, "Patterns") whole, in time linear in it; otherwise it is
  // "name = 'TOKEN' does not match PATTERN" (msgNoMatch, the token as
  // qel::excerpt shows it) at the token's first character, so that a space
  // before a word is an empty token there. The token's length goes into the
  // coverage report under name, within the lengths the pattern allows. A
  // malformed or refused pattern stops the program at its first use, with
  // the fault and its offset, as Random::pattern does.
  std::string readWord(const char* pattern, const char* name) {
    const int line = getLine(), position = getPosition();
    std::string token;
    const bool stopAtCr = tokens.crlf;
    auto decide = [&token, stopAtCr](char c) -> detail::Take {
      if (isWhitespace(c) || (stopAtCr && c == '\r')) return detail::STOP;
      token.push_back(c);
      return detail::TAKE;
    };
    reader->takeWhile(decide);
    requireMatch(token, pattern, name, line, position);
    return token;
  }

  // readLine(pattern, name) reads the rest of the line, up to a line feed
  // (with setCrlf, a "\r\n"), which must match pattern whole, as readWord
  // says; then it takes the line end, whose absence is readEoln's msgNotEoln.
  std::string readLine(const char* pattern, const char* name) {
    const int line = getLine(), position = getPosition();
    std::string text;
    auto decide = [&text](char c) -> detail::Take {
      if (isEOLN(c)) return detail::STOP;
      text.push_back(c);
      return detail::TAKE;
    };
    reader->takeWhile(decide);
    if (tokens.crlf && !text.empty() && text[text.size() - 1] == '\r' && isEOLN(peek()))
      text.erase(text.size() - 1);
    requireMatch(text, pattern, name, line, position);
    const Naming scope(*this, name);  // "name: Not EOLN"
    readEoln();
    return text;
  }

  // --- Named reads and checks of properties ---------------------------------
  //
  // A named read is the read of the same name, with the variable's name in
  // its messages: "n = 0 is outside [1, 100000]" ("n = 0 jest poza zakresem
  // [1, 100000]") where the value was read, "n = 100001... is outside" where
  // the bound's last digit stopped the read inside a longer number, "n is
  // outside" where the number has more digits than the bound, and "n: "
  // before any other message;
  // the line and position are those of the unnamed read. Every named read is
  // recorded for the coverage report.

  // readInt(min_value, max_value, name) is readInt with the name in its messages.
  int readInt(int min_value, int max_value, const char* name) {
    return static_cast<int>(readLL(min_value, max_value, name));
  }

  // readUInt(min_value, max_value, name) is readUInt with the name in its messages.
  unsigned readUInt(unsigned min_value, unsigned max_value, const char* name) {
    return static_cast<unsigned>(readULL(min_value, max_value, name));
  }

  // readLL(min_value, max_value, name) is readLL with the name in its messages.
  ll readLL(ll min_value, ll max_value, const char* name) {
    return namedLL(min_value, max_value, name, name);
  }

  // readULL(min_value, max_value, name) is readULL with the name in its messages.
  ull readULL(ull min_value, ull max_value, const char* name) {
    QEL_DETAIL_CHECK(min_value <= max_value);
    keepRange(ULL_RANGE, min_value, max_value, [min_value, max_value] {
      return "[" + std::to_string(min_value) + ", " + std::to_string(max_value) + "]";
    });
    const Naming scope(*this, name);
    ull value;
    bool minus;
    readDigits(max_value, value, minus);
    if (minus || value < min_value)
      valueOutside(name, (minus && value != 0 ? "-" : "") + std::to_string(value), scope.range());
    coverage().record(name, detail::CoverageValue::integer(false, min_value),
                      detail::CoverageValue::integer(false, max_value),
                      detail::CoverageValue::integer(false, value));
    return value;
  }

  // readLDouble(min_value, max_value, name) is readLDouble with the name in
  // its messages; values are shown with 15 significant digits.
  long double readLDouble(long double min_value, long double max_value, const char* name) {
    return toLongDouble(namedReal(toExtended(min_value), toExtended(max_value), name));
  }

  // readDouble(min_value, max_value, name) is readDouble with the name in its messages.
  double readDouble(double min_value, double max_value, const char* name) {
    return toDouble(namedReal(toExtended(min_value), toExtended(max_value), name));
  }

  // readFloat(min_value, max_value, name) is readFloat with the name in its messages.
  float readFloat(float min_value, float max_value, const char* name) {
    return toFloat(namedReal(toExtended(min_value), toExtended(max_value), name));
  }

  // readInts and readLLs read n values separated by single spaces (not
  // after the last), each named "name[i]" with i from 1, and recorded under
  // name.
  // A missing space before name[i] is "name[i]: Not space".
  std::vector<int> readInts(int n, int min_value, int max_value, const char* name) {
    return namedValues<int>(n, min_value, max_value, name);
  }
  std::vector<ll> readLLs(int n, ll min_value, ll max_value, const char* name) {
    return namedValues<ll>(n, min_value, max_value, name);
  }

  // ensure reports the printf-formatted message through the end function, at
  // the current line and position, when the property does not hold: for
  // "the graph is a tree", "the values are distinct" and the like.
  QEL_DETAIL_PRINTF_FORMAT(3, 4) void ensure(bool property, const char* format, ...) {
    if (property) return;
    QEL_DETAIL_FORMAT_MESSAGE(message, format);
    named = message;
    error(named.c_str());
  }

 private:
  // A number's magnitude and sign, returned in registers: the caller's
  // value and minus then need no memory, as they need none after readShort.
  struct Magnitude {
    ull value;
    bool minus;
  };

  // readMagnitude is readDigits for a caller that accepts a '-' only where
  // signs is true. Where it is false (a bound not below zero) the fast path
  // does not look for one: a '-' goes the long way, to the same value and
  // errors, and the common number saves a test.
  QEL_DETAIL_ALWAYS_INLINE void readMagnitude(ull max, bool signs, ull& value, bool& minus) {
#if QEL_DETAIL_WORDS
    if (reader->holdsRun() && readShort(max, shortDigits(max), signs, value, minus)) return;
#else
    (void)signs;
#endif
    const Magnitude number = readLong(max);
    value = number.value;
    minus = number.minus;
  }

  // readLong is readDigits for the numbers readShort leaves.
  QEL_DETAIL_NOINLINE Magnitude readLong(ull max) {
    if (max != bound.max) setBound(max);
    Magnitude number;
    if (!reader->span(Reader::RUN)) {
      readOneByOne(number.value, number.minus);
      return number;
    }
    detail::InPlace in = {reader->next()};
    const detail::IntegerFault fault =
        detail::parseInteger(in, bound, overflow, number.value, number.minus);
    QEL_DETAIL_DEBUG_CHECK(in.next - reader->next() < Reader::RUN);
    reader->skip(static_cast<int>(in.next - reader->next()));
    if (fault != detail::INTEGER_OK) fail(fault);
    return number;
  }

#if QEL_DETAIL_WORDS
  // readShort takes the number detail::shortNumber reads where it lies, and
  // tells whether there was one.
  QEL_DETAIL_ALWAYS_INLINE bool readShort(ull max, unsigned digits, bool signs, ull& value,
                                          bool& minus) {
    const int taken = detail::shortNumber(reader->next(), max, digits, signs, value, minus);
    reader->skip(taken);
    return taken != 0;
  }

  // shortDigits is the bound's width, at most 15: computed where max is a
  // constant (g++ folds it then), taken from the bound kept for the last
  // number otherwise.
  QEL_DETAIL_ALWAYS_INLINE unsigned shortDigits(ull max) {
#if defined(__GNUC__) && !defined(__clang__)
    if (__builtin_constant_p(max)) return detail::IntegerBound(max).shortDigits;
#endif
    if (max != bound.max) setBound(max);
    return bound.shortDigits;
  }

#endif

  // Out of line, so that the in-place path needs fewer registers.
  QEL_DETAIL_NOINLINE void readOneByOne(ull& value, bool& minus) {
    detail::OneByOne in = {reader};
    const detail::IntegerFault fault = detail::parseInteger(in, bound, overflow, value, minus);
    if (fault != detail::INTEGER_OK) fail(fault);
  }

  // readReal is readLDouble in extended precision, native or in software.
  Extended readReal(const Extended& min_value, const Extended& max_value) {
    QEL_DETAIL_CHECK(min_value <= max_value);
    Extended value;
    bool minus;
    readExtended(value, minus);
    if (minus) value = -value;
    if (!(value >= min_value) || !(max_value >= value)) outOfRange(false);
    return value;
  }

  // readExtended is the real parser under the three readers
  // (detail::parseReal's steps), its faults reported: where it lies when it
  // can, else out of line, a part at a time.
  void readExtended(Extended& value, bool& minus) {
    if (!detail::realInPlace(*reader, value, minus)) readRealByParts(value, minus);
  }

  QEL_DETAIL_NOINLINE void readRealByParts(Extended& value, bool& minus) {
    const detail::RealFault fault = detail::realByParts(*reader, value, minus);
    if (fault != detail::REAL_OK) error(detail::realMessage(fault)[lang]);
  }

#if QEL_DETAIL_WORDS
  // shortToken takes a token that readShort would take, followed by
  // whitespace in the buffer and in [min_value, max_value], and tells
  // whether it did; otherwise it takes only the whitespace before it, and
  // readWholeToken reads the token with all its checks and messages.
  QEL_DETAIL_ALWAYS_INLINE bool shortToken(ll min_value, ll max_value, ll& value) {
    if (seekEof() || !reader->holdsRun()) return false;
    const char* const p = reader->next();
    const ull max = detail::magnitudeBound(min_value, max_value);
    ull magnitude;
    bool minus;
    const int taken =
        detail::shortNumber(p, max, shortDigits(max), min_value < 0, magnitude, minus);
    // p[taken] lies in the run, which holdsRun() makes longer than any such
    // number; a '\0' there may be the file's end, left to the checked path.
    if (taken == 0 || p[taken] == '\0' || isTokenCharacter(p[taken])) return false;
    if (min_value > max_value || !detail::inRange(min_value, max_value, magnitude, minus))
      return false;
    reader->skip(taken);
    value = minus ? static_cast<ll>(0 - magnitude) : static_cast<ll>(magnitude);
    return true;
  }
#endif

  // readWholeToken is readTokenLL with every check.
  QEL_DETAIL_NOINLINE ll readWholeToken(ll min_value, ll max_value, const char* name) {
    QEL_DETAIL_CHECK(min_value <= max_value);
    if (seekEof()) failNamed(msgNoNumber, name);
    const char first = peek();
    if (!isDigit(first) && !isMinus(first)) failNamed(msgBadIntegerFormat, name);
    const ll value =
        name != NULL ? readLL(min_value, max_value, name) : readLL(min_value, max_value);
    if (!atTokenEnd()) failNamed(msgBadIntegerFormat, name);
    return value;
  }

  char peek() { return reader->read(false); }
  char consume() { return reader->read(true); }

  // The kinds of bounds a named read has.
  enum RangeKind { NO_RANGE, LL_RANGE, ULL_RANGE, REAL_RANGE };
  // The text of the last named read's bounds, and what they were.
  struct LastRange {
    RangeKind kind = NO_RANGE;
    ull lo = 0, hi = 0;
    std::string text;
  };

  // Naming marks a named read for error(): while it lasts, messages name the
  // variable (the caller holds the name) and its range, the text keepRange
  // kept just before.
  class Naming {
   public:
    Naming(Scanner& s, const char* name) : scanner(s) {
      scanner.naming = name;
      scanner.overflow.known = false;
    }
    ~Naming() { scanner.naming = NULL; }
    Naming(const Naming&) = delete;
    Naming& operator=(const Naming&) = delete;
    const std::string& range() const { return scanner.lastRange.text; }

   private:
    Scanner& scanner;
  };

  // keepRange keeps, for the read about to be named, the text build() makes
  // of bounds of a kind, the bits of lo and hi; built only when they differ
  // from the last named read's: a validator reads many values against the
  // same bounds, and the text would cost most of a read.
  template <class Build>
  void keepRange(RangeKind kind, ull lo, ull hi, Build build) {
    if (kind != lastRange.kind || lo != lastRange.lo || hi != lastRange.hi) {
      lastRange.kind = NO_RANGE;  // until the text is whole
      lastRange.text = build();
      lastRange.lo = lo;
      lastRange.hi = hi;
      lastRange.kind = kind;
    }
    QEL_DETAIL_DEBUG_CHECK(lastRange.text == build());
  }

  Extended namedReal(const Extended& min_value, const Extended& max_value, const char* name) {
    QEL_DETAIL_CHECK(min_value <= max_value);
    const double lo = toDouble(min_value), hi = toDouble(max_value);
    keepRange(REAL_RANGE, detail::bitsOf(lo), detail::bitsOf(hi),
              [lo, hi] { return "[" + detail::shown15(lo) + ", " + detail::shown15(hi) + "]"; });
    const Naming scope(*this, name);
    Extended value;
    bool minus;
    readExtended(value, minus);
    if (minus) value = -value;
    if (!(value >= min_value) || !(max_value >= value))
      valueOutside(name, detail::shown15(toDouble(value)), scope.range());
    coverage().record(name, detail::CoverageValue::of(lo), detail::CoverageValue::of(hi),
                      detail::CoverageValue::of(toDouble(value)));
    return value;
  }

  // namedValues is readInts and readLLs, values of T, which holds every
  // value in [min_value, max_value]: the space before each value but the
  // first is part of that value's read, named as it is.
  template <class T>
  std::vector<T> namedValues(int n, ll min_value, ll max_value, const char* name) {
    std::vector<T> values;
    for (int i = 1; i <= n; ++i) {
      const std::string item = std::string(name) + "[" + std::to_string(i) + "]";
      if (i > 1 && !reader->takeIf(' ')) failNamed(msgNotSpace, item.c_str());
      values.push_back(static_cast<T>(namedLL(min_value, max_value, item.c_str(), name)));
    }
    return values;
  }

  ll namedLL(ll min_value, ll max_value, const char* name, const char* recordedAs) {
    QEL_DETAIL_CHECK(min_value <= max_value);
    keepRange(LL_RANGE, static_cast<ull>(min_value), static_cast<ull>(max_value),
              [min_value, max_value] {
                return "[" + std::to_string(min_value) + ", " + std::to_string(max_value) + "]";
              });
    const Naming scope(*this, name);
    ull value;
    bool minus;
    readDigits(detail::magnitudeBound(min_value, max_value), value, minus);
    if (!detail::inRange(min_value, max_value, value, minus))
      valueOutside(name, (minus ? "-" : "") + std::to_string(value), scope.range());
    coverage().record(recordedAs,
                      detail::CoverageValue::integer(min_value < 0, spec_abs(min_value)),
                      detail::CoverageValue::integer(max_value < 0, spec_abs(max_value)),
                      detail::CoverageValue::integer(minus, value));
    return minus ? static_cast<ll>(0 - value) : static_cast<ll>(value);
  }

  // requireMatch checks text against pattern (parsed and compiled once per
  // pattern in a row, a fault stopping the program) and records its length.
  void requireMatch(const std::string& text, const char* pattern, const char* name, int line,
                    int position) {
    if (pattern != patternText || patternSource != pattern) {
      patternSource = pattern;
      detail::PatternFault fault = detail::parsePattern(patternSource, parsedPattern);
      if (!fault.what) fault = patternMatcher.compile(parsedPattern);
      if (fault.what) detail::patternRefused(patternSource, fault);
      patternText = pattern;
    }
    if (!patternMatcher.matches(text)) {
      named = std::string(name) + " = '" + excerpt(text) + "' " + msgNoMatch[lang] + " " + pattern;
      errorAt(named.c_str(), line, position);
    }
    ll shortest = 0, longest = 0;
    detail::patternLengths(parsedPattern, parsedPattern.root, shortest, longest);
    coverage().record(name, detail::CoverageValue::integer(false, static_cast<ull>(shortest)),
                      detail::CoverageValue::integer(false, static_cast<ull>(longest)),
                      detail::CoverageValue::integer(false, text.size()));
  }

  // readStreamedDecimal is parseDecimal on the token at the reading position,
  // for one across the buffer's end (one in every thousand characters or
  // so: parsed from a copy) or longer than a piece (parsed as it streams,
  // never held whole). Out of line, so that the in-place path keeps its
  // registers.
  QEL_DETAIL_NOINLINE bool readStreamedDecimal(double& value, unsigned long long& bad) {
    char piece[4096];
    size_t n = readTokenPiece(piece, sizeof piece);
    if (n < sizeof piece) {
      size_t offset = 0;
      const bool fits = parseDecimal(piece, n, value, offset);
      bad = offset;
      return fits;
    }
    detail::DecimalStream stream;
    do {
      stream.feed(piece, n);
    } while ((n = readTokenPiece(piece, sizeof piece)) != 0);
    return stream.finish(value, bad);
  }

  // tokenAt is detail::tokenInBuffer at the reading position.
  bool tokenAt(const char*& begin, size_t& length) const {
    return detail::tokenInBuffer(reader->next(), reader->bufferEnd(), tokens.ends, begin, length);
  }

  bool isTokenCharacter(char c) const { return detail::isTokenCharacter(tokens, c); }

  // takeToken takes at most most characters of the token at the reading
  // position, handing them to sink in runs.
  template <class Sink>
  long long takeToken(Sink& sink, long long most) {
    return detail::takeToken(*reader, tokens.crlf, sink, most);
  }

  // atTokenEnd tells whether whitespace or the end of the file comes next.
  bool atTokenEnd() {
    const char c = peek();
    if (c == '\0') return isEOF();
    return isWhitespace(c) || (tokens.crlf && c == '\r');
  }

  // failNamed reports message, after "name: " when there is a name.
  [[noreturn]] void failNamed(const char* const* message, const char* name) {
    if (name == NULL) error(message[lang]);
    named = std::string(name) + ": " + message[lang];
    error(named.c_str());
  }

  // valueOutside reports "name = value is outside range" in the scanner's language.
  [[noreturn]] void valueOutside(const std::string& name, const std::string& value,
                                 const std::string& range) {
    outside(name + " = " + value, range);
  }

  // outside reports "shown is outside range" in the scanner's language.
  [[noreturn]] void outside(const std::string& shown, const std::string& range) {
    naming = NULL;
    named = shown + " " + msgIsOutside[lang] + " " + range;
    error(named.c_str());
  }

  // fail reports a fault of the integer parser.
  [[noreturn]] void fail(detail::IntegerFault fault) {
    if (fault == detail::INTEGER_OUT_OF_RANGE) outOfRange(true);
    error(detail::integerMessage(fault)[lang]);
  }

  // outOfRange reports a number outside its range: msgOutOfRangeInt (integer)
  // or msgOutOfRangeReal, and inside a named read "name is outside range",
  // with "= DIGITS" where the integer parser stopped at the digit that made
  // the number too large ("..." when more digits follow).
  [[noreturn]] void outOfRange(bool integer) {
    if (naming == NULL) error((integer ? msgOutOfRangeInt : msgOutOfRangeReal)[lang]);
    std::string shown = naming;
    if (integer && overflow.known) {
      shown += std::string(" = ") + (overflow.minus ? "-" : "") +
               (overflow.head != 0 ? std::to_string(overflow.head) : "") +
               static_cast<char>('0' + overflow.digit) + (isDigit(peek()) ? "..." : "");
    }
    outside(shown, lastRange.text);
  }

  // takeCrlf takes "\r\n" when setCrlf is on and it is next.
  bool takeCrlf() {
    if (!tokens.crlf || peek() != '\r' || reader->peekAt(1) != '\n') return false;
    consume();
    consume();
    return true;
  }

  // readCrlfLine is readLine(buf, len) under setCrlf: a "\r\n" ends the line
  // like a line feed, and its '\r' is not stored.
  int readCrlfLine(char* buf, int len) {
    int i = 0;
    while (i < len - 1 && !isEOF() && !isEOLN(peek()) &&
           !(peek() == '\r' && reader->peekAt(1) == '\n'))
      buf[i++] = consume();
    buf[i] = '\0';
    if (!isEOLN(peek())) {
      takeCrlf();
    } else {
      consume();
    }
    return i;
  }

  QEL_DETAIL_NOINLINE void setBound(ull max) { bound = detail::IntegerBound(max); }

  Lang lang;
  Reader* reader;
  EndFunction end;
  detail::IntegerBound bound = detail::IntegerBound(0);
  detail::TokenRule tokens = detail::tokenRule(false);  // kept by setCrlf
  const char* naming = NULL;  // the name of the named read under way, if one is
  LastRange lastRange;
  detail::Overflow overflow = detail::Overflow();
  std::string named;  // the last composed message, alive for the end function
  // The pattern of the last readWord or readLine, parsed.
  const char* patternText = NULL;
  std::string patternSource;
  detail::Pattern parsedPattern;
  detail::PatternMatcher patternMatcher;
};

}  // namespace qel

#endif  // QEL_SCANNER_H
