// qel/scanner.h: the scanner: layout, integers, reals, tokens and lines, named reads.
#ifndef QEL_SCANNER_H
#define QEL_SCANNER_H

#include "qel/coverage.h"
#include "qel/decimal.h"
#include "qel/extended.h"
#include "qel/messages.h"
#include "qel/pattern.h"
#include "qel/reader.h"

namespace qel {

// ---------------------------------------------------------------------------
// The scanner.
//
// Scanner reads one file strictly from front to back. The first deviation from
// the expected layout calls error(), which closes the file and hands the
// message, line and position to the end function. Nothing is read after that:
// a scanner whose end function threw can only be destroyed.
// ---------------------------------------------------------------------------

struct TokenExcerpts;  // in the checker's layer

namespace detail {

// tokenEnds returns the table of the bytes that end a token where it lies in
// the buffer: whitespace, the '\0' after the unread run (or in the token:
// the slow path takes it), and '\r' under setCrlf. A lookup a byte, where
// the tests are several.
inline const bool* tokenEnds(bool crlf) {
  static const bool ENDS[2][256] = {{1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                    {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
  return ENDS[crlf ? 1 : 0];
}

// tokenBlanks returns the table of the whitespace that ends a token, '\r'
// under setCrlf: tokenEnds without the '\0', for a test of a token's end
// that must tell it from the end of the run.
inline const bool* tokenBlanks(bool crlf) {
  static const bool BLANKS[2][256] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
  return BLANKS[crlf ? 1 : 0];
}

#if QEL_DETAIL_WORDS
// belowBang flags, in the top bit of its byte, every byte of x below '!',
// as every byte that ends a token is ('\0', '\t', '\n', '\r', ' '); it may
// flag bytes after one, never before it, so the lowest flag is the first
// such byte.
QEL_DETAIL_ALWAYS_INLINE ull belowBang(ull x) {
  return (x - 0x2121212121212121ull) & ~x & 0x8080808080808080ull;
}
#endif

// copyShort copies n characters, at most eight, from from to to: two
// copies of a fixed size that overlap, where a loop could become a call.
inline void copyShort(char* to, const char* from, size_t n) {
  QEL_DETAIL_DEBUG_CHECK(n <= 8);
  if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *to = *from;
  }
}

// tokenWords skips from p, eight bytes at a time up to limit, while none is
// below '!', and returns where it stopped: at the first such byte, or within
// eight bytes of limit; a table or a test decides from there.
inline const char* tokenWords(const char* p, const char* limit) {
#if QEL_DETAIL_WORDS
  for (; limit - p >= 8; p += 8) {
    const ull below = belowBang(wordAt(p));
    if (below != 0) return p + (trailingZeros(below) >> 3);
  }
#else
  (void)limit;
#endif
  return p;
}

// tokenEnd returns the first whitespace character in [p, end) (or '\r' when
// CRLF), or end: a zero byte before end is part of the token.
template <bool CRLF>
inline const char* tokenEnd(const char* p, const char* end) {
  p = tokenWords(p, end);
  while (p != end && !isWhitespace(*p) && !(CRLF && *p == '\r')) ++p;
  return p;
}

// lineEnd returns the first line feed in [p, end), or end.
inline const char* lineEnd(const char* p, const char* end) {
  const void* const feed = std::memchr(p, '\n', static_cast<size_t>(end - p));
  return feed != NULL ? static_cast<const char*>(feed) : end;
}

}  // namespace detail

class Scanner;

namespace detail {
inline void readLDB(Scanner& in, long double& value, bool& minus);
}  // namespace detail

class Scanner {
 public:
  // The constructors open the file at a path, or adopt an open stream (which
  // the scanner then closes, standard input included). Without an end function
  // errors go to endDefault.
  // A language other than ENGLISH and POLISH fails the check
  // "language == ENGLISH || language == POLISH", a null end function the
  // check "endFunction != NULL"; both before the file is opened.
  Scanner(const char* file, Lang language)
      : lang(checkedLang(language)), reader(new Reader(file)), end(endDefault) {}
  Scanner(const char* file, EndFunction endFunction, Lang language)
      : lang(checkedLang(language)), reader(NULL), end(checkedEnd(endFunction)) {
    reader = new Reader(file);
  }
  Scanner(FILE* input, Lang language)
      : lang(checkedLang(language)), reader(new Reader(input)), end(endDefault) {}
  Scanner(FILE* input, EndFunction endFunction, Lang language)
      : lang(checkedLang(language)), reader(NULL), end(checkedEnd(endFunction)) {
    reader = new Reader(input);
  }

  // ~Scanner closes the file, unless an error already did.
  ~Scanner() { delete reader; }

  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // compareTokens compares two tokens where they lie when it can.
  friend bool compareTokens(Scanner& expected, Scanner& found, bool caseSensitive,
                            TokenExcerpts& shown);

  // error closes the file and calls the end function with message and the line
  // and position of the next unread character. It does not return.
  [[noreturn]] void error(const char* message) {
    if (naming != NULL) {  // inside a named read: say which variable
      named = std::string(naming) + ": " + message;
      naming = NULL;
      message = named.c_str();
    }
    int line = reader->getLine();
    int position = reader->getPosition();
    delete reader;
    reader = NULL;
    end(message, line, position);
    std::exit(1);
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
    return detail::saturated(crlf ? reader->skipBlanks<true, true>()
                                  : reader->skipBlanks<true, false>());
  }

  // skipWhitespacesUntilEOLN takes spaces and tabs, stops in front of a line
  // feed, and returns how many it took. With setCrlf it takes a carriage
  // return too, unless a line feed follows it.
  int skipWhitespacesUntilEOLN() {
    long long taken = reader->skipBlanks<false, false>();
    while (crlf && peek() == '\r' && reader->peekAt(1) != '\n') {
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
    const bool stopAtCr = crlf;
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
    if (crlf) return readCrlfLine(buf, len);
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
    readMagnitude(magnitudeBound(min_value, max_value), min_value < 0, value, minus);
    if (!inRange(min_value, max_value, value, minus)) outOfRange(true);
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

  // readULL is the digit parser under the four readers: it takes an optional
  // '-' and the digits, sets value to the magnitude (never above max) and minus
  // to whether a '-' was taken, and reports the format errors listed above. The
  // range is the caller's to check.
  //
  // The number is read where it lies in the buffer, which holds all of it
  // but when the reader is lazy; then one character at a time. Always
  // inlined, and the rare paths out of line, so that a common number is
  // read without a call.
  QEL_DETAIL_ALWAYS_INLINE void readULL(ull max, ull& value, bool& minus) {
    readMagnitude(max, true, value, minus);
  }

  // The fast paths below readULL are internal: their forms may change.
 private:
  // A number's magnitude and sign, returned in registers: the caller's
  // value and minus then need no memory, as they need none after readShort.
  struct Magnitude {
    ull value;
    bool minus;
  };

  // readMagnitude is readULL for a caller that accepts a '-' only where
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

  // readLong is readULL for the numbers readShort leaves.
  QEL_DETAIL_NOINLINE Magnitude readLong(ull max) {
    if (max != bound.max) setBound(max);
    Magnitude number;
    if (!reader->span(Reader::RUN)) {
      readOneByOne(number.value, number.minus);
      return number;
    }
    InPlace in = {reader->next()};
    const detail::IntegerFault fault = parseInteger(in, number.value, number.minus);
    QEL_DETAIL_DEBUG_CHECK(in.next - reader->next() < Reader::RUN);
    reader->skip(static_cast<int>(in.next - reader->next()));
    if (fault != detail::INTEGER_OK) fail(fault);
    return number;
  }

#if QEL_DETAIL_WORDS
  // readShort takes, where it lies, a number that needs none of the checks:
  // one to fifteen digits, no leading zero, and fewer digits than the bound
  // or as many and at most the bound. Otherwise it takes nothing and returns
  // false. The common numbers of a file are such; eight characters at once
  // tell how many digits there are and give their value (digitRun and
  // eightDigits), where a digit at a time costs about ten instructions.
  // The bound is max; digits is the most digits it allows, at most 15.
  QEL_DETAIL_ALWAYS_INLINE bool readShort(ull max, unsigned digits, bool signs, ull& value,
                                          bool& minus) {
    const int taken = shortAt(reader->next(), max, digits, signs, value, minus);
    reader->skip(taken);
    return taken != 0;
  }

  // shortAt is readShort without the taking: it returns how many characters
  // the number at p has, or 0 where readShort would take nothing.
  // Without signs a '-' is no digit there: shortAt returns 0.
  QEL_DETAIL_ALWAYS_INLINE int shortAt(const char* p, ull max, unsigned digits, bool signs,
                                       ull& value, bool& minus) {
    // A branch, not arithmetic on the sign: it is the same for most numbers.
    return signs && isMinus(*p) ? readShortAt<true>(p + 1, max, digits, value, minus)
                                : readShortAt<false>(p, max, digits, value, minus);
  }

  // shortDigits is the bound's width, at most 15: computed where max is a
  // constant (g++ folds it then), taken from the bound kept for the last
  // number otherwise.
  QEL_DETAIL_ALWAYS_INLINE unsigned shortDigits(ull max) {
#if defined(__GNUC__) && !defined(__clang__)
    if (__builtin_constant_p(max)) return Bound(max).shortDigits;
#endif
    if (max != bound.max) setBound(max);
    return bound.shortDigits;
  }

  // readShortAt is shortAt after the sign, with the digits at p.
  template <bool negative>
  QEL_DETAIL_ALWAYS_INLINE int readShortAt(const char* p, ull max, unsigned digits, ull& value,
                                           bool& minus) {
    // In the buffer: holdsRun() covers a '-' and sixteen characters.
    const ull first =
        detail::wordAt(p) ^ 0x3030303030303030ull;  // a digit's byte becomes its value
    const ull others = detail::nonDigits(first);
    // The first mark is the top bit of the byte after the digits: bit 8n + 7.
    const int mark = others == 0 ? 71 : detail::trailingZeros(others);
    int n = mark >> 3;
    QEL_DETAIL_DEBUG_CHECK(n == detail::digitRun(first));
    if ((first & 0xFF) == 0 && (n > 1 || negative)) return 0;  // a leading '0'
    ull v;
    if (n < 8) {
      if (static_cast<unsigned>(n - 1) >= digits) return 0;  // none, or too many
      // (7 - mark) & 63 is 64 - 8n, the shift that drops the bytes after
      // the digits, in one step fewer.
      v = detail::eightDigits(first << ((7 - mark) & 63));
    } else {
      const ull second = detail::wordAt(p + 8) ^ 0x3030303030303030ull;
      const int more = detail::digitRun(second);
      n += more;
      if (static_cast<unsigned>(n) > digits) return 0;
      v = detail::eightDigits(first);
      if (more > 0)
        v = v * detail::powerOfTen(more) + detail::eightDigits(second << (64 - 8 * more));
    }
    if (v > max) return 0;  // only at the bound's width: fewer digits are less
#ifdef QEL_DEBUG
    ull plain = 0;
    for (int i = 0; i < n; ++i) plain = plain * 10 + static_cast<ull>(p[i] - '0');
    QEL_DETAIL_DEBUG_CHECK(plain == v);
#endif
    value = v;
    minus = negative;
    return negative + n;
  }

#endif

  // Out of line, so that the in-place path needs fewer registers.
  QEL_DETAIL_NOINLINE void readOneByOne(ull& value, bool& minus) {
    OneByOne in = {reader};
    const detail::IntegerFault fault = parseInteger(in, value, minus);
    if (fault != detail::INTEGER_OK) fail(fault);
  }

 public:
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

 private:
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

  // detail::readLDB is readExtended as a long double, for the tests.
  friend void detail::readLDB(Scanner& in, long double& value, bool& minus);

  // readExtended is the real parser under the three readers: it takes an
  // optional '-' and the digits, sets value to the magnitude and minus to
  // whether a '-' was taken, and reports the format errors listed above. It
  // has no bound.
  //
  // The order of the floating-point operations is part of the result: each
  // statement below is one rounding in extended precision, and regrouping them
  // changes the last bits of long numbers.
  //
  // A number that lies whole in the unread run, well formed, is read where
  // it lies, in one pass; any other goes the general way, from its start.
  void readExtended(Extended& value, bool& minus) {
    if (!readExtendedInPlace(value, minus)) readExtendedByParts(value, minus);
  }

  // readExtendedInPlace is readExtended's steps, the same on the same digits,
  // over a number that lies whole in the unread run and is well formed, with
  // no refill test and no call per part. Where readExtended could do
  // anything else (the run's end, or a zero byte, right after the number; a
  // leading zero, no digits, 21 decimals) it takes nothing and returns false.
  bool readExtendedInPlace(Extended& value, bool& minus) {
    reader->fillBuffer();  // as a peek would: the first number of a file too
    const char* const start = reader->next();
    const char* p = start;
    minus = isMinus(*p);
    if (minus) ++p;
    if (*p == '0' && isDigit(p[1])) return false;
    const char* const integer = p;
    Extended v = 0;
    for (;; ++p) {
      const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
      if (digit > 9) break;
      addIntegerDigit(v, digit);
    }
    if (p == integer) return false;
    if (isDot(*p)) {
      ++p;
      Extended scale = 1;
      int k = 0;  // counted by index: the run's '\0' stops it inside the buffer
      for (; k != 20; ++k) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(p[k])) - '0';
        if (digit > 9) break;
        addFractionDigit(v, scale, digit);
      }
      p += k;
      if (k == 0 || isDigit(*p)) return false;
    }
    if (*p == '\0') return false;
    reader->skip(static_cast<int>(p - start));
    value = v;
    return true;
  }

  // addIntegerDigit and addFractionDigit are the parser's steps for one
  // digit: each statement one rounding in extended precision, in this order.
  static void addIntegerDigit(Extended& v, unsigned digit) {
    v = v * 10;
    v = v + detail::digitCode(digit);  // the character code, 48 to 57
    v = v - 48;
  }
  static void addFractionDigit(Extended& v, Extended& scale, unsigned digit) {
    scale = scale / 10;
    const Extended term = scale * detail::digitFactor(digit);  // exact in either order
    v = v + term;
  }

  // readExtendedByParts is readExtended a part at a time, across refills.
  void readExtendedByParts(Extended& value, bool& minus) {
    minus = false;
    if (isMinus(peek())) {
      minus = true;
      reader->skip(1);
    }
    int zeros = 0;
    int digits = 0;
    while (peek() == '0') {
      ++zeros;
      ++digits;
      reader->skip(1);
      if (zeros > 1) error(msgLeadingZeros[lang]);
    }
    if (zeros > 0 && isDigit(peek())) error(msgLeadingZeros[lang]);
    Extended v = 0;
    // The digits are read where they lie in the buffer, a run at a time; the
    // '\0' after the run ends each loop.
    auto integerPart = [&v](const char* p, Reader::Taken&) {
      for (;; ++p) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9) return p;
        addIntegerDigit(v, digit);
      }
    };
    // Counted in 64 bits: the integer part has no length limit.
    const long long integerDigits = reader->scanRun(integerPart);
    if (digits == 0 && integerDigits == 0) error(msgNoNumber[lang]);
    if (!isDot(peek())) {
      value = v;
      return;
    }
    reader->skip(1);
    Extended scale = 1;
    int fraction = 0;
    auto fractionPart = [&fraction, &scale, &v](const char* p, Reader::Taken&) {
      // A 21st digit is reported, not taken. Counted by index: the run's
      // '\0' stops the loop before p + k leaves the buffer.
      const int room = 20 - fraction;
      int k = 0;
      for (; k != room; ++k) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(p[k])) - '0';
        if (digit > 9) break;
        addFractionDigit(v, scale, digit);
      }
      fraction += k;
      return p + k;
    };
    reader->scanRun(fractionPart);
    if (fraction == 20 && isDigit(peek())) error(msgRealNumberLimit[lang]);
    if (fraction == 0) error(msgBadRealNumberFormat[lang]);
    value = v;
  }

 public:
  // --- Tokens and lines of any length, and their options, for checkers -----

  // setCrlf makes "\r\n" a line end and a lone '\r' whitespace for the
  // layout checks, the skips and the text readers; positions still count
  // every character. Off by default: an input file must be exact.
  void setCrlf(bool on) {
    crlf = on;
    endsOfTokens = detail::tokenEnds(on);
    blanksOfTokens = detail::tokenBlanks(on);
  }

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
    const bool cr = crlf;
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
    if (tokenInBuffer(begin, length)) {  // the usual case: built at once, where it lies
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
#if QEL_DETAIL_WORDS
    QEL_DETAIL_DEBUG_CHECK(reader->bufferEnd() - reader->next() >= 8);
    if (most <= 8) {
      // A piece of a word at most, as an answer's: its end found in one
      // word, tested in the table only where a byte below '!' stops it.
      const char* const p = reader->next();
      const size_t first = static_cast<size_t>(detail::tokenWords(p, p + 8) - p);
      if (first >= most || blanksOfTokens[static_cast<unsigned char>(p[first])]) {
        const size_t n = first < most ? first : most;
        detail::copyShort(piece, p, n);
        QEL_DETAIL_DEBUG_CHECK(
            std::find_if(p, p + n, [this](char c) { return !isTokenCharacter(c); }) == p + n);
        reader->skip(static_cast<int>(n));
        return n;
      }
    }
#endif
    if (most <= 16) {  // a short piece: copied where it lies, a byte at a time, without a call
      const bool* const ends = endsOfTokens;
      const char* const p = reader->next();  // the run ends with a '\0', which ends the loop
      size_t n = 0;
      for (; n < most && !ends[static_cast<unsigned char>(p[n])]; ++n) piece[n] = p[n];
      if (n == most || p[n] != '\0') {  // else the run's end or a zero byte: the general path
        reader->skip(static_cast<int>(n));
        return n;
      }
    } else {  // a long one: found with a scan of words, then copied at once
      const char* const p = reader->next();
      const size_t room = static_cast<size_t>(reader->bufferEnd() - p);
      const char* const limit = p + (most < room ? most : room);
      const bool* const ends = endsOfTokens;
      const char* q = detail::tokenWords(p, limit);
      while (q != limit && !ends[static_cast<unsigned char>(*q)]) ++q;
      QEL_DETAIL_DEBUG_CHECK(std::find_if(p, q, [this](char c) { return !isTokenCharacter(c); }) ==
                             q);
      const size_t n = static_cast<size_t>(q - p);
      if (n == most || *q != '\0') {  // else the run's end or a zero byte: the general path
        std::memcpy(piece, p, n);
        reader->skip(static_cast<int>(n));
        return n;
      }
    }
    Store store = {piece};
    takeToken(store, static_cast<long long>(most));
    return static_cast<size_t>(store.to - piece);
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
    QEL_DETAIL_CHECK(most >= 1 && most <= 7);
    long long count = 0;
    const bool* const blanks = blanksOfTokens;
#if QEL_DETAIL_WORDS
    // The flags of the bytes where a token that is short enough ends: its
    // first most + 1.
    const ull endsWithin = 0x8080808080808080ull >> (8 * (7 - most));
#endif
    auto step = [&](const char* p, Reader::Taken& taken) {
      taken.done = true;  // the run's end stops it: a token may go on after it
      for (;;) {
        p += *p == ' ' ? 1 : 0;  // the usual single space, without a branch
#if QEL_DETAIL_WORDS
        // A word from a token's start, any character within the run: the
        // flags of its bytes below '!' give the token's end (the first flag
        // is exact), or whitespace or the run's '\0' at its start.
        const ull w = detail::wordAt(p);
        const ull below = detail::belowBang(w);
        const bool atToken = (below & 0x80) == 0;
#else
        const bool atToken = static_cast<unsigned char>(*p) >= '!';
#endif
        if (!atToken) {
          if (*p == '\n') {
            ++taken.lines;
            taken.afterFeed = ++p;
          } else if (*p == ' ') {
            ++p;
          } else {
            return p;
          }
          continue;
        }
#if QEL_DETAIL_WORDS
        const ull ends = below & endsWithin;
        if (ends == 0) return p;  // longer than most
        const size_t n = static_cast<unsigned>(detail::trailingZeros(ends)) >> 3;
        // Below the lowest flag, and a byte down: the token's bytes.
        const ull word = w & ((ends ^ (ends - 1)) >> 8);
#else
        size_t n = 1;  // the run's '\0' stops the count
        while (n <= most && static_cast<unsigned char>(p[n]) >= '!') ++n;
        if (n > most) return p;
        char bytes[8] = {};
        std::memcpy(bytes, p, n);
        ull word;
        std::memcpy(&word, bytes, sizeof word);
#endif
        if (!blanks[static_cast<unsigned char>(p[n])]) return p;
        QEL_DETAIL_DEBUG_CHECK(std::find_if(p, p + n, [](char c) {
                                 return static_cast<unsigned char>(c) < '!';
                               }) == p + n);
        if (!take(word, n)) return p;
        ++count;
        p += n;
        if (*p == '\n') {  // one token a line: its line feed in the same turn
          ++taken.lines;
          taken.afterFeed = ++p;
        }
      }
    };
    reader->scanRun(step);
    return count;
  }

  // readLinePiece stores in piece up to most characters of the line at the
  // reading position, as they are ('\r' included), and returns how many:
  // fewer than most only where the line ends: at a line feed, left unread
  // (readEofOrEoln takes it), or at the end of the file. A line of any
  // length is read so in pieces.
  size_t readLinePiece(char* piece, size_t most) {
    Store store = {piece};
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
    if (crlf && !line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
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
    if (tokenInBuffer(begin, length)) {  // the usual case: parsed where it lies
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

 private:
#if QEL_DETAIL_WORDS
  // shortToken takes a token that readShort would take, followed by
  // whitespace in the buffer and in [min_value, max_value], and tells
  // whether it did; otherwise it takes only the whitespace before it, and
  // readWholeToken reads the token with all its checks and messages.
  QEL_DETAIL_ALWAYS_INLINE bool shortToken(ll min_value, ll max_value, ll& value) {
    if (seekEof() || !reader->holdsRun()) return false;
    const char* const p = reader->next();
    const ull max = magnitudeBound(min_value, max_value);
    ull magnitude;
    bool minus;
    const int taken = shortAt(p, max, shortDigits(max), min_value < 0, magnitude, minus);
    // p[taken] lies in the run, which holdsRun() makes longer than any such
    // number; a '\0' there may be the file's end, left to the checked path.
    if (taken == 0 || p[taken] == '\0' || isTokenCharacter(p[taken])) return false;
    if (min_value > max_value || !inRange(min_value, max_value, magnitude, minus)) return false;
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

 public:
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
      valueOutside(name, shortest(value),
                   "[" + shortest(min_value) + ", " + shortest(max_value) + "]");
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
    const bool stopAtCr = crlf;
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
    if (crlf && !text.empty() && text[text.size() - 1] == '\r' && isEOLN(peek()))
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
    readULL(max_value, value, minus);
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
    keepRange(REAL_RANGE, bitsOf(lo), bitsOf(hi),
              [lo, hi] { return "[" + shortest(lo) + ", " + shortest(hi) + "]"; });
    const Naming scope(*this, name);
    Extended value;
    bool minus;
    readExtended(value, minus);
    if (minus) value = -value;
    if (!(value >= min_value) || !(max_value >= value))
      valueOutside(name, shortest(toDouble(value)), scope.range());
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
    readULL(magnitudeBound(min_value, max_value), value, minus);
    if (!inRange(min_value, max_value, value, minus))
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

  // tokenInBuffer tells whether the token at the reading position lies whole
  // in the buffer, followed by its end, and if so where and how long it is.
  bool tokenInBuffer(const char*& begin, size_t& length) const {
    const bool* const ends = endsOfTokens;
    const char* const p = reader->next();
    const char* q = p;
#if QEL_DETAIL_WORDS
    // tokenWords' loop, with the buffer's end known: one comparison a word.
    for (const char* const last = reader->bufferEnd() - 8; q <= last; q += 8) {
      const ull below = detail::belowBang(detail::wordAt(q));
      if (below != 0) {
        q += detail::trailingZeros(below) >> 3;
        break;
      }
    }
#endif
    while (!ends[static_cast<unsigned char>(*q)]) ++q;  // the '\0' after the run ends it
    QEL_DETAIL_DEBUG_CHECK(std::find_if(p, q, [this](char c) { return !isTokenCharacter(c); }) ==
                           q);
    // Stopped at whitespace: the whole token. At a '\0': the run's end, or
    // a zero byte in the token; either way the pieces take it.
    if (*q == '\0') return false;
    begin = p;
    length = static_cast<size_t>(q - p);
    return true;
  }

  // isTokenCharacter tells whether c is part of a token: not whitespace, not
  // a '\r' under setCrlf, and, for the fast paths, not a '\0'.
  bool isTokenCharacter(char c) const { return !endsOfTokens[static_cast<unsigned char>(c)]; }

  // Store is a sink that copies the runs it is handed to to, one after another.
  struct Store {
    char* to;
    void operator()(const char* from, const char* until) {
      std::memcpy(to, from, static_cast<size_t>(until - from));
      to += until - from;
    }
  };

  // takeToken takes at most most characters of the token at the reading
  // position, handing them to sink in runs.
  template <class Sink>
  long long takeToken(Sink& sink, long long most) {
    if (crlf) return reader->takeUntil(detail::tokenEnd<true>, sink, most);
    return reader->takeUntil(detail::tokenEnd<false>, sink, most);
  }

  // atTokenEnd tells whether whitespace or the end of the file comes next.
  bool atTokenEnd() {
    const char c = peek();
    if (c == '\0') return isEOF();
    return isWhitespace(c) || (crlf && c == '\r');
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

  static std::string shortest(double d) { return detail::numberText("%.15g", d); }

  // bitsOf returns the bits of d.
  static ull bitsOf(double d) {
    ull bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
  }

  static Lang checkedLang(Lang language) {
    QEL_DETAIL_CHECK(language == ENGLISH || language == POLISH);
    return language;
  }
  static EndFunction checkedEnd(EndFunction endFunction) {
    QEL_DETAIL_CHECK(endFunction != NULL);
    return endFunction;
  }

  // takeCrlf takes "\r\n" when setCrlf is on and it is next.
  bool takeCrlf() {
    if (!crlf || peek() != '\r' || reader->peekAt(1) != '\n') return false;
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

  // The integer parser goes over the characters with peek and take, through
  // one of two sources. InPlace reads them where they lie in the buffer,
  // which must hold all the parser can look at (Reader::span): a '-', the
  // bound's width in digits and the character after them, or all that is
  // left of the input, ended by its '\0'. OneByOne asks the reader for each.
  struct InPlace {
    const char* next;
    char peek() const { return *next; }
    void take() { ++next; }
  };
  struct OneByOne {
    Reader* reader;
    char peek() { return reader->read(false); }
    void take() { reader->read(true); }
  };

  // parseInteger reads a number as readULL describes and returns its fault,
  // INTEGER_OK for none, after taking what the fault's position needs; where
  // a digit took the number past the bound it records the digits in overflow,
  // for a named read's message. It takes a character only after peeking it.
  // Always inlined, so that each source's peeks and takes compile into it.
  template <class Source>
  QEL_DETAIL_ALWAYS_INLINE detail::IntegerFault parseInteger(Source& in, ull& value, bool& minus) {
    value = 0;
    minus = false;
    char c = in.peek();
    if (isMinus(c)) {
      minus = true;
      in.take();
      c = in.peek();
    }
    int zeros = 0;
    int digits = 0;  // the leading zeros count too
    if (c == '0') {
      zeros = digits = 1;
      in.take();
      c = in.peek();
      if (c == '0') {
        in.take();
        return detail::INTEGER_LEADING_ZEROS;
      }
    }
    ull v = 0;
    int room = bound.width - digits;  // digits that fit before the bound's width is reached
    for (;;) {
      // In 64 bits, so that adding it to the value needs no widening.
      const ull digit = static_cast<ull>(static_cast<unsigned char>(c)) - '0';
      if (digit > 9) break;
      if (--room <= 0) {
        // A digit beyond the width is reported at that digit. The digit at full
        // width may not take the number past max: checked before the
        // multiplication, so the value never overflows, and reported after it.
        if (room < 0) return detail::INTEGER_OUT_OF_RANGE;
        if (v > bound.tenth || (v == bound.tenth && digit > bound.last)) {
          in.take();
          overflow.head = v;  // for a named read's message: the digits taken
          overflow.digit = static_cast<unsigned>(digit);
          overflow.minus = minus;
          overflow.known = true;
          return detail::INTEGER_OUT_OF_RANGE;
        }
      }
      v = v * 10 + digit;
      ++digits;
      in.take();
      c = in.peek();
    }
    value = v;
    if (value != 0 && zeros > 0) return detail::INTEGER_LEADING_ZEROS;
    if (minus && zeros > 0) return detail::INTEGER_MINUS_ZERO;
    if (digits == 0) return detail::INTEGER_NO_NUMBER;
    return detail::INTEGER_OK;
  }

  // decimalWidth returns the number of decimal digits of max; 0 has one. The
  // bit length times log10(2) (1233 / 4096) finds the power of ten to compare
  // with, instead of a division per digit.
  static int decimalWidth(ull max) {
    const ull x = max | 1;
    const int guess = (detail::bitLength(x) * 1233) >> 12;
    return guess + (x >= detail::powerOfTen(guess) ? 1 : 0);
  }

  QEL_DETAIL_NOINLINE void setBound(ull max) { bound = Bound(max); }

  // magnitudeBound is the digit parser's bound for [min_value, max_value]:
  // the larger magnitude.
  static ull magnitudeBound(ll min_value, ll max_value) {
    const ull low = spec_abs(min_value);
    const ull high = spec_abs(max_value);
    return low > high ? low : high;
  }

  // inRange tells whether the number of magnitude value and sign minus lies
  // in [min_value, max_value]: the two lower_equal tests, spelt out by the
  // signs so that constant bounds fold them, and the upper one dropped
  // where it cannot fail (value is at most magnitudeBound, and "-0" never
  // gets here).
  static bool inRange(ll min_value, ll max_value, ull value, bool minus) {
    const ull low = spec_abs(min_value);
    const ull high = spec_abs(max_value);
    const bool fits =
        minus ? min_value < 0 && value <= low && (max_value >= 0 || value >= high)
              : max_value >= 0 && (min_value < 0 || value >= low) && (high >= low || value <= high);
    QEL_DETAIL_DEBUG_CHECK(value <= magnitudeBound(min_value, max_value) && !(minus && value == 0));
    QEL_DETAIL_DEBUG_CHECK(fits == (lower_equal(low, min_value < 0, value, minus) &&
                                    lower_equal(value, minus, high, max_value < 0)));
    return fits;
  }

  // A bound's width and its last digit split off, kept for the next number:
  // a file's numbers mostly share their bounds.
  struct Bound {
    explicit Bound(ull bound)
        : max(bound),
          width(decimalWidth(bound)),
          tenth(bound / 10),
          last(static_cast<unsigned>(bound % 10)),
          shortDigits(width < 15 ? static_cast<unsigned>(width) : 15) {}
    ull max;
    int width;
    ull tenth;
    unsigned last;
    unsigned shortDigits;  // the most digits readShort takes
  };

  Lang lang;
  Reader* reader;
  EndFunction end;
  Bound bound = Bound(0);
  bool crlf = false;
  // tokenEnds(crlf) and tokenBlanks(crlf), kept by setCrlf: a load where a
  // token's end is tested, not a choice between the tables each time.
  const bool* endsOfTokens = detail::tokenEnds(false);
  const bool* blanksOfTokens = detail::tokenBlanks(false);
  const char* naming = NULL;  // the name of the named read under way, if one is
  LastRange lastRange;
  // The number so far where the bound's last digit stopped a read.
  struct Overflow {
    ull head;
    unsigned digit;
    bool minus;
    bool known;
  };
  Overflow overflow = Overflow();
  std::string named;  // the last composed message, alive for the end function
  // The pattern of the last readWord or readLine, parsed.
  const char* patternText = NULL;
  std::string patternSource;
  detail::Pattern parsedPattern;
  detail::PatternMatcher patternMatcher;
};

namespace detail {

// readLDB reads a real's magnitude and sign the way the real readers do, with
// no bound, and the same format errors: the tests compare the parser's two
// ways (in place and by parts) bit for bit through it.
inline void readLDB(Scanner& in, long double& value, bool& minus) {
  Extended v;
  in.readExtended(v, minus);
  value = toLongDouble(v);
}

}  // namespace detail

}  // namespace qel

#endif  // QEL_SCANNER_H
