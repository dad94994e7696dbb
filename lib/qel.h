// qel: strict reading of text files and reproducible random numbers, for the
// checkers, validators and test generators of programming-contest tasks.
//
// One header, nothing to link: include it and build with `g++ -O2 -I lib file.cpp`.
// Everything lives in the namespace qel, except the global rand guard at the end.
#ifndef QEL_H
#define QEL_H

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qel {

typedef long long ll;
typedef unsigned long long ull;

// ---------------------------------------------------------------------------
// Checks that hold in every build.
//
// The standard assert disappears under NDEBUG, but opening a file, refusing bad
// bounds and the close check are part of what a program must do, so the library
// uses its own. The message has the standard assertion's shape; standard output
// is flushed first so that whatever the program printed before is not lost.
// ---------------------------------------------------------------------------

[[noreturn]] inline void checkFailed(const char* expression, const char* file, int line,
                                     const char* function) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", file, line, function, expression);
  std::abort();
}

#define QEL_CHECK(expression) \
  ((expression) ? (void)0 : ::qel::checkFailed(#expression, __FILE__, __LINE__, __func__))

// ---------------------------------------------------------------------------
// Character classes. A line end is a line feed only; a carriage return is an
// ordinary character. Whitespace is space, tab and line feed, nothing else.
// ---------------------------------------------------------------------------

inline bool isDot(char c) { return c == '.'; }
inline bool isEOLN(char c) { return c == '\n'; }
inline bool isMinus(char c) { return c == '-'; }
inline bool isSpace(char c) { return c == ' '; }
inline bool isTab(char c) { return c == '\t'; }
inline bool isWhitespace(char c) {
  // A table: this is the test of every character a whitespace skip takes.
  static const bool WHITESPACE[256] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  return WHITESPACE[static_cast<unsigned char>(c)];
}
// Only the ASCII digits: std::isdigit depends on the locale and is undefined for
// negative char values, which any byte above 127 is.
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// ---------------------------------------------------------------------------
// Messages. Every error of the library passes one entry of these arrays: the
// English text at ENGLISH, the Polish one at POLISH.
// ---------------------------------------------------------------------------

enum Lang { ENGLISH = 0, POLISH = 1 };

const char* const msgLeadingZeros[2] = {"Leading zeros", "Zera wiodace"};
const char* const msgMinusZero[2] = {"Minus zero -0", "Minus zero -0"};
const char* const msgNoNumber[2] = {"No number", "Brak liczby"};
const char* const msgNoChar[2] = {"No char - EOF", "Brak znaku - EOF"};
const char* const msgNotEof[2] = {"Not EOF", "Brak konca pliku"};
const char* const msgNotEoln[2] = {"Not EOLN", "Brak konca linii"};
const char* const msgNotEofOrEoln[2] = {"Not EOF or EOLN", "Brak konca linii i brak konca pliku"};
const char* const msgNotSpace[2] = {"Not space", "Brak spacji"};
const char* const msgNotTab[2] = {"Not tab", "Brak znaku tabulacji"};
const char* const msgOutOfRangeInt[2] = {"Integer out of range", "Liczba calkowita spoza zakresu"};
const char* const msgOutOfRangeReal[2] = {"Real number out of range",
                                          "Liczba rzeczywista spoza zakresu"};
const char* const msgRealNumberLimit[2] = {"Too many digits after dot",
                                           "Za duzo cyfr po kropce dziesietnej"};
const char* const msgBadRealNumberFormat[2] = {"Bad real number format",
                                               "Niepoprawny format liczby rzeczywistej"};

// An end function receives the message and the line and position (both from 1)
// of the next unread character. It must not return: it ends the process, or
// leaves by throwing an exception. If it returns anyway, the scanner ends the
// process with status 1, since its file is already closed.
typedef void (*EndFunction)(const char* message, int line, int position);

// endDefault prints "ERROR(line: L, position: P): M\n" on standard output and
// exits with status 1.
inline void endDefault(const char* message, int line, int position) {
  std::printf("ERROR(line: %d, position: %d): %s\n", line, position, message);
  std::exit(1);
}

// ---------------------------------------------------------------------------
// The character source.
//
// Reader runs up to 999 characters ahead of the reading position in a
// 1000-byte ring: head is the next unread character, tail the first free slot,
// and one slot always stays free so that full (tail + 1 == head, modulo the
// size) and empty (head == tail) differ. Every peek, consume and end-of-file
// test first tops the ring up; there is no end-of-file flag, so the end of the
// input is a ring still empty after topping up. Long reads go through
// takeWhile, and numbers are read in place (stretch and endStretch); both make
// the same refills in batches.
// ---------------------------------------------------------------------------

// The program is single-threaded: the stdio character function without the
// stream lock is several times cheaper per character.
#if defined(__GLIBC__) || defined(_POSIX_THREAD_SAFE_FUNCTIONS)
#define QEL_GETC getc_unlocked
#else
#define QEL_GETC std::getc
#endif

// glibc's getc_unlocked is a macro over two public pointers of the stream's
// buffer; a refill of many characters can copy between them in one step.
#if defined(__GLIBC__) && !defined(QEL_PORTABLE_STDIO)
#define QEL_COPY_STREAM_BUFFER 1
#else
#define QEL_COPY_STREAM_BUFFER 0
#endif

// saturated returns count as an int, INT_MAX for any larger count: the line,
// the position and the skip counts are reported so.
inline int saturated(long long count) {
  return count < INT_MAX ? static_cast<int>(count) : INT_MAX;
}

// What Reader::takeWhile does with the next character: leave it, take it and
// go on, or take it and stop.
enum Take { STOP, TAKE, TAKE_LAST };

class Reader {
 public:
  static const int SIZE = 1000;

  // Reader opens file for reading in text mode; a file that cannot be opened
  // fails the check "(input = fopen(file, \"r\")) != NULL".
  explicit Reader(const char* file) : head(0), tail(0), line(1), position(1), input(NULL) {
    QEL_CHECK((input = fopen(file, "r")) != NULL);
  }

  // Reader adopts an open stream and closes it when destroyed. A null stream
  // (a failed fopen handed on) fails the check "input != NULL".
  explicit Reader(FILE* stream) : head(0), tail(0), line(1), position(1), input(stream) {
    QEL_CHECK(input != NULL);
  }

  // ~Reader closes the file; a failed close fails the check "fclose(input) == 0".
  ~Reader() { QEL_CHECK(fclose(input) == 0); }

  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // fillBuffer tops the ring up from the file until it is full or the file
  // ends. A read error is not an end of file: it fails the check "!ferror(input)".
  void fillBuffer() {
    if (!isFull()) topUp();
  }

  // isEOF reports whether no unread character is left.
  bool isEOF() {
    fillBuffer();
    return head == tail;
  }

  // read returns the next unread character, or '\0' at the end of the input.
  // With move true it also takes the character; taking one at the end of the
  // input fails the check "(head != tail) || (!move)".
  char read(bool move) {
    fillBuffer();
    QEL_CHECK((head != tail) || (!move));
    if (head == tail) return '\0';
    char c = buffer[head];
    if (move) advance(c);
    return c;
  }

  // takeWhile consumes characters for as long as decide(next character) says
  // so, stops at the end of the input without consulting it, and returns how
  // many characters it took. It reads the same characters from the file into
  // the same slots as the loop
  //     while (!isEOF() && decide(read(false)) != STOP) read(true) ...
  // and leaves the ring, the file's position, the line and the position as
  // that loop does. Wherever the free slots lie in one piece before head, the
  // steady state of a long read, it runs in stretches (takeStretch).
  // Always inlined, so that the caller's decide keeps its state in registers.
  template <class Decide>
  __attribute__((always_inline)) long long takeWhile(Decide& decide) {
    long long taken = 0;
    for (;;) {
      if (tail < head) {
        if (takeStretch(decide, taken)) return taken;
        continue;
      }
      fillBuffer();  // the peek's top-up
      if (head == tail) return taken;
      const char c = buffer[head];
      const Take take = decide(c);
      if (take == STOP) return taken;
      advance(c);  // the consume's top-up has nothing to do right after the peek's
      ++taken;
      if (take == TAKE_LAST) return taken;
    }
  }

  // takeIf takes the next character if it is expected and says whether it
  // did: a peek, then a consume when the character matches. Always inlined:
  // it runs between every two numbers of a file.
  __attribute__((always_inline)) bool takeIf(char expected) {
    if (tail + 1 != head) {  // full without a wrap, the common case, needs no top-up
      fillBuffer();
      if (head == tail) return false;
    }
    if (buffer[head] != expected) return false;
    // The consume's top-up has nothing to do: the peek's left the ring full,
    // or the file at its end.
    advance(expected);
    return true;
  }

  // stretch gives the next characters in place. When the ring's free slots lie
  // in one piece just before head (tail < head), the characters from head to
  // the end of the buffer are unread, and they are what a run of peeks and
  // takes would see, whatever the refills between them: stretch returns them
  // and sets length to their count. Otherwise it sets length to 0. The caller
  // goes over them as peeks and takes would, and then hands the first
  // character it did not take to endStretch, before anything else uses the
  // reader.
  const char* stretch(int& length) {
    length = tail < head ? SIZE - head : 0;
    return buffer + head;
  }

  // endStretch takes the characters of the stretch before next, none of them
  // a line feed, and makes the refills that peeking and taking them one by one
  // would have made: the first peek's top-up, then one per character taken,
  // but for the last one when no peek followed it (refills is then one less
  // than the count).
  void endStretch(const char* next, int refills) { finishStretch(next, refills, 0, NULL); }

  // getLine and getPosition return the line and the position within it, both
  // from 1, of the next unread character. They are counted in 64 bits and
  // reported as at most INT_MAX.
  int getLine() const { return saturated(line); }
  int getPosition() const { return saturated(position); }

 private:
  static int wrap(int index) { return index == SIZE ? 0 : index; }
  bool isFull() const { return wrap(tail + 1) == head; }

  // topUp is fillBuffer on a ring that is not full. It works on copies of the
  // indices: every store into the character buffer may alias any object, so
  // members would be reloaded after each one.
  void topUp() {
    const int h = head;
    int t = tail;
    for (int next = wrap(t + 1); next != h; next = wrap(t + 1)) {
      const int c = nextChar();
      if (c == EOF) break;
      buffer[t] = static_cast<char>(c);
      t = next;
    }
    tail = t;
  }

  // nextChar returns the file's next character, or EOF at its end. A read
  // error is not an end of file: it fails the check "!ferror(input)".
  int nextChar() {
    const int c = QEL_GETC(input);
    if (c == EOF) QEL_CHECK(!ferror(input));
    return c;
  }

  // takeStretch runs takeWhile over the stretch (tail < head), adding to
  // taken. It returns true when decide stopped the read, false when the read
  // reached the end of the buffer (head wraps to 0; the ring is full again
  // unless the refills met the end of the input).
  //
  // Reading character by character would have made the first peek's top-up
  // into the free slots from tail, then refilled one slot after every
  // character taken but a last one (TAKE_LAST): the slot just before head,
  // then the next, so all of them in the run that starts at tail. Those
  // refills are made after the scan, in the same order and into the same
  // slots; between the two nothing can look at the file, so the calls to it
  // and the ring come out the same.
  template <class Decide>
  __attribute__((always_inline)) bool takeStretch(Decide& decide, long long& taken) {
    char* const start = buffer + head;
    char* const end = buffer + SIZE;
    char* p = start;
    const char* afterLineFeed = NULL;  // just past the last line feed taken
    int lineFeeds = 0;
    Take take = TAKE;
    while (p != end) {
      const char c = *p;
      take = decide(c);
      if (take == STOP) break;
      ++p;
      if (isEOLN(c)) {
        ++lineFeeds;
        afterLineFeed = p;
      }
      if (take == TAKE_LAST) break;
    }
    const int count = static_cast<int>(p - start);  // at most SIZE
    finishStretch(p, take == TAKE_LAST ? count - 1 : count, lineFeeds, afterLineFeed);
    taken += count;
    return take != TAKE;
  }

  // finishStretch takes the characters of the stretch before next, lineFeeds
  // of them line feeds, the last ending just before afterLineFeed. It makes
  // the top-up of the free slots before head and then refills more: the
  // freed slots follow them, so it is one run from tail. Always inlined, as it
  // runs once per number.
  __attribute__((always_inline)) void finishStretch(const char* next, int refills, int lineFeeds,
                                                    const char* afterLineFeed) {
    // The members are set before the refills: every store into the buffer may
    // alias them, so afterwards they would be loaded again.
    const int start = head;
    const int free = tail;
    const int count = static_cast<int>(next - (buffer + start));
    head = wrap(start + count);
    if (lineFeeds == 0) {
      position += count;
    } else {
      line += lineFeeds;
      position = 1 + static_cast<int>(next - afterLineFeed);
    }
    tail = free + readInto(buffer + free, start - 1 - free + refills);
  }

  // readInto stores up to n characters of the file from slot on, stopping at
  // the end of the file, and returns how many it stored: what n calls of
  // getc_unlocked do. With glibc it copies what the stream has buffered in one
  // step, through the same two pointers the getc_unlocked macro uses, and
  // leaves refilling the stream's buffer to getc. QEL_PORTABLE_STDIO turns
  // that off.
  int readInto(char* slot, int n) {
#if QEL_COPY_STREAM_BUFFER
    char* const from = input->_IO_read_ptr;
    if (n <= input->_IO_read_end - from) {  // the common case, all of it buffered
      input->_IO_read_ptr = from + n;
      copy(slot, from, n);
      return n;
    }
#endif
    return readIntoSlowly(slot, n);
  }

  // copy is memcpy made inline for the few bytes of a number's refills, with
  // two overlapping moves, so that the hot path of the integer readers makes
  // no call.
  static void copy(char* to, const char* from, int n) {
    if (n >= 8 && n <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0 && n < 4) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    } else if (n > 16) {
      std::memcpy(to, from, static_cast<size_t>(n));
    }
  }

  // readIntoSlowly is readInto when the stream's buffer runs out: copy what is
  // left of it, then getc refills it.
  __attribute__((noinline)) int readIntoSlowly(char* slot, int n) {
    int got = 0;
    while (got < n) {
#if QEL_COPY_STREAM_BUFFER
      const long buffered = input->_IO_read_end - input->_IO_read_ptr;
      if (buffered > 0) {
        const int k = buffered < n - got ? static_cast<int>(buffered) : n - got;
        std::memcpy(slot + got, input->_IO_read_ptr, static_cast<size_t>(k));
        input->_IO_read_ptr += k;
        got += k;
        continue;
      }
#endif
      const int c = nextChar();
      if (c == EOF) break;
      slot[got++] = static_cast<char>(c);
    }
    return got;
  }

  void advance(char c) {
    if (isEOLN(c)) {
      ++line;
      position = 1;
    } else {
      ++position;
    }
    head = wrap(head + 1);
  }

  char buffer[SIZE];
  int head;
  int tail;
  long long line;
  long long position;
  FILE* input;
};

// ---------------------------------------------------------------------------
// Integer helpers.
// ---------------------------------------------------------------------------

// spec_abs returns the magnitude of a; the most negative value gives 2^63.
inline ull spec_abs(ll a) { return a < 0 ? 0 - static_cast<ull>(a) : static_cast<ull>(a); }

// lower_equal tells whether the number with magnitude a and sign aNegative is
// at most the one with magnitude b and sign bNegative.
inline bool lower_equal(ull a, bool aNegative, ull b, bool bNegative) {
  if (aNegative != bNegative) return aNegative;
  return aNegative ? a >= b : a <= b;
}

// ---------------------------------------------------------------------------
// The scanner.
//
// Scanner reads one file strictly from front to back. The first deviation from
// the expected layout calls error(), which closes the file and hands the
// message, line and position to the end function. Nothing is read after that:
// a scanner whose end function threw can only be destroyed.
// ---------------------------------------------------------------------------

class Scanner {
 public:
  // The constructors open the file at a path, or adopt an open stream (which
  // the scanner then closes, standard input included). Without an end function
  // errors go to endDefault.
  Scanner(const char* file, Lang lang) : lang(lang), reader(new Reader(file)), end(endDefault) {}
  Scanner(const char* file, EndFunction end, Lang lang)
      : lang(lang), reader(new Reader(file)), end(end) {}
  Scanner(FILE* input, Lang lang) : lang(lang), reader(new Reader(input)), end(endDefault) {}
  Scanner(FILE* input, EndFunction end, Lang lang)
      : lang(lang), reader(new Reader(input)), end(end) {}

  // ~Scanner closes the file, unless an error already did.
  ~Scanner() { delete reader; }

  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // error closes the file and calls the end function with message and the line
  // and position of the next unread character. It does not return.
  [[noreturn]] void error(const char* message) {
    int line = reader->getLine();
    int position = reader->getPosition();
    delete reader;
    reader = NULL;
    end(message, line, position);
    std::exit(1);
  }

  // isEOF reports whether no unread character is left.
  bool isEOF() { return reader->isEOF(); }

  // --- Layout checks -------------------------------------------------------

  // skipWhitespaces takes spaces, tabs and line feeds and returns how many.
  // Out of line: a skip may run over megabytes, and its loop compiles tighter
  // on its own than inlined into a caller with more live values.
  __attribute__((noinline)) int skipWhitespaces() {
    auto decide = [](char c) -> Take { return isWhitespace(c) ? TAKE : STOP; };
    return saturated(reader->takeWhile(decide));
  }

  // skipWhitespacesUntilEOLN takes spaces and tabs, stops in front of a line
  // feed, and returns how many it took.
  int skipWhitespacesUntilEOLN() {
    auto decide = [](char c) -> Take { return isSpace(c) || isTab(c) ? TAKE : STOP; };
    return saturated(reader->takeWhile(decide));
  }

  // readEof accepts the end of the file; anything else is msgNotEof.
  void readEof() {
    if (!isEOF()) error(msgNotEof[lang]);
  }

  // readEoln takes a line feed; anything else is msgNotEoln.
  void readEoln() {
    if (!reader->takeIf('\n')) error(msgNotEoln[lang]);
  }

  // readEofOrEoln takes a line feed or accepts the end of the file; anything
  // else is msgNotEofOrEoln.
  void readEofOrEoln() {
    if (isEOLN(peek())) {
      consume();
    } else if (!isEOF()) {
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
    QEL_CHECK(len >= 1);
    int i = 0;
    auto decide = [buf, len, &i](char c) -> Take {
      if (isWhitespace(c)) return STOP;
      buf[i++] = c;
      return i < len - 1 ? TAKE : TAKE_LAST;
    };
    if (len > 1) reader->takeWhile(decide);
    buf[i] = '\0';
    return i;
  }

  // readLine stores at most len - 1 characters up to the next line feed or the
  // end of the file in buf, then '\0', takes the line feed if it is next, and
  // returns how many it stored. len below 1 fails the check "len >= 1".
  int readLine(char* buf, int len) {
    QEL_CHECK(len >= 1);
    int i = 0;
    auto decide = [buf, len, &i](char c) -> Take {
      if (isEOLN(c)) return STOP;
      buf[i++] = c;
      return i < len - 1 ? TAKE : TAKE_LAST;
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
  int readInt(int min_value, int max_value) {
    return static_cast<int>(readLL(min_value, max_value));
  }

  // readUInt returns an unsigned in [min_value, max_value]; any '-' is out of range.
  unsigned readUInt(unsigned min_value, unsigned max_value) {
    return static_cast<unsigned>(readULL(static_cast<ull>(min_value), static_cast<ull>(max_value)));
  }

  // readLL returns an ll in [min_value, max_value].
  ll readLL(ll min_value, ll max_value) {
    QEL_CHECK(min_value <= max_value);
    ull low = spec_abs(min_value);
    ull high = spec_abs(max_value);
    ull value;
    bool minus;
    readULL(low > high ? low : high, value, minus);
    if (!(lower_equal(low, min_value < 0, value, minus) &&
          lower_equal(value, minus, high, max_value < 0)))
      error(msgOutOfRangeInt[lang]);
    // Two's complement negation, so that the magnitude 2^63 gives the most
    // negative value.
    return minus ? static_cast<ll>(0 - value) : static_cast<ll>(value);
  }

  // readULL returns an ull in [min_value, max_value]; any '-' is out of range.
  ull readULL(ull min_value, ull max_value) {
    QEL_CHECK(min_value <= max_value);
    ull value;
    bool minus;
    readULL(max_value, value, minus);
    if (minus) error(msgOutOfRangeInt[lang]);
    if (value < min_value) error(msgOutOfRangeInt[lang]);
    return value;
  }

  // readULL is the digit parser under the four readers: it takes an optional
  // '-' and the digits, sets value to the magnitude (never above max) and minus
  // to whether a '-' was taken, and reports the format errors listed above. The
  // range is the caller's to check.
  //
  // The number is read where it lies in the ring when the ring holds all of
  // it before the wrap, and one character at a time otherwise.
  void readULL(ull max, ull& value, bool& minus) {
    if (max != bound.max) bound = Bound(max);
    int length;
    const char* const start = reader->stretch(length);
    if (length < bound.width + 2) return readOneByOne(value, minus);
    InPlace in = {start, start};
    const char* const* message = parseInteger(in, value, minus);
    reader->endStretch(in.next, static_cast<int>(in.peeked - start));
    if (message != NULL) error(message[lang]);
  }

  // Out of line, so that the in-place path needs fewer registers.
  __attribute__((noinline)) void readOneByOne(ull& value, bool& minus) {
    OneByOne in = {reader};
    const char* const* message = parseInteger(in, value, minus);
    if (message != NULL) error(message[lang]);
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
    return static_cast<float>(readLDouble(min_value, max_value));
  }

  // readDouble returns the value, rounded to double, of a number within the
  // bounds widened to long double.
  double readDouble(double min_value, double max_value) {
    return static_cast<double>(readLDouble(min_value, max_value));
  }

  // readLDouble returns a long double in [min_value, max_value].
  long double readLDouble(long double min_value, long double max_value) {
    QEL_CHECK(min_value <= max_value);
    long double value;
    bool minus;
    readLDB(value, minus);
    if (minus) value = -value;
    if (!(value >= min_value) || !(max_value >= value)) error(msgOutOfRangeReal[lang]);
    return value;
  }

  // readLDB is the real parser under the three readers: it takes an optional
  // '-' and the digits, sets value to the magnitude and minus to whether a '-'
  // was taken, and reports the format errors listed above. It has no bound.
  //
  // The order of the floating-point operations is part of the result: each
  // statement below is one rounding in extended precision, and regrouping them
  // changes the last bits of long numbers.
  void readLDB(long double& value, bool& minus) {
    value = 0;
    minus = false;
    if (isMinus(peek())) {
      minus = true;
      consume();
    }
    int zeros = 0;
    int digits = 0;
    while (peek() == '0') {
      ++zeros;
      ++digits;
      consume();
      if (zeros > 1) error(msgLeadingZeros[lang]);
    }
    if (zeros > 0 && isDigit(peek())) error(msgLeadingZeros[lang]);
    long double v = 0;
    auto integerDigit = [&v](char c) -> Take {
      if (!isDigit(c)) return STOP;
      v = v * 10;
      v = v + c;  // the character code, 48 to 57
      v = v - 48;
      return TAKE;
    };
    // Counted in 64 bits: the integer part has no length limit.
    const long long integerDigits = reader->takeWhile(integerDigit);
    value = v;
    if (digits == 0 && integerDigits == 0) error(msgNoNumber[lang]);
    if (!isDot(peek())) return;
    consume();
    long double scale = 1;
    int fraction = 0;
    auto fractionDigit = [&fraction, &scale, &v](char c) -> Take {
      if (!isDigit(c) || fraction == 20) return STOP;  // a 21st digit is reported, not taken
      ++fraction;
      const int digit = c - '0';
      scale = scale / 10;
      const long double term = digit * scale;
      v = v + term;
      return TAKE;
    };
    reader->takeWhile(fractionDigit);
    value = v;
    if (fraction == 20 && isDigit(peek())) error(msgRealNumberLimit[lang]);
    if (fraction == 0) error(msgBadRealNumberFormat[lang]);
  }

 private:
  char peek() { return reader->read(false); }
  char consume() { return reader->read(true); }

  // The integer parser goes over the characters with peek and take, through
  // one of two sources. InPlace reads them where they lie in a stretch of the
  // ring, which must hold all the parser can look at: a '-', the bound's width
  // in digits and the character after them. It remembers the last character
  // peeked, so that the refills come out as the reader's own would. OneByOne
  // asks the reader for each.
  struct InPlace {
    const char* next;
    const char* peeked;
    char peek() {
      peeked = next;
      return *next;
    }
    void take() { ++next; }
  };
  struct OneByOne {
    Reader* reader;
    char peek() { return reader->read(false); }
    void take() { reader->read(true); }
  };

  // parseInteger reads a number as readULL describes and returns its error
  // message, or NULL, after taking what the error's position needs. It takes a
  // character only after peeking it.
  // Always inlined, so that each source's peeks and takes compile into it.
  template <class Source>
  __attribute__((always_inline)) const char* const* parseInteger(Source& in, ull& value,
                                                                 bool& minus) const {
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
        return msgLeadingZeros;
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
        if (room < 0) return msgOutOfRangeInt;
        if (v > bound.tenth || (v == bound.tenth && digit > bound.last)) {
          in.take();
          return msgOutOfRangeInt;
        }
      }
      v = v * 10 + digit;
      ++digits;
      in.take();
      c = in.peek();
    }
    value = v;
    if (value != 0 && zeros > 0) return msgLeadingZeros;
    if (minus && zeros > 0) return msgMinusZero;
    if (digits == 0) return msgNoNumber;
    return NULL;
  }

  // decimalWidth returns the number of decimal digits of max; 0 has one. The
  // bit length times log10(2) (1233 / 4096) finds the power of ten to compare
  // with, instead of a division per digit.
  static int decimalWidth(ull max) {
    static const ull POWERS[20] = {1ull,
                                   10ull,
                                   100ull,
                                   1000ull,
                                   10000ull,
                                   100000ull,
                                   1000000ull,
                                   10000000ull,
                                   100000000ull,
                                   1000000000ull,
                                   10000000000ull,
                                   100000000000ull,
                                   1000000000000ull,
                                   10000000000000ull,
                                   100000000000000ull,
                                   1000000000000000ull,
                                   10000000000000000ull,
                                   100000000000000000ull,
                                   1000000000000000000ull,
                                   10000000000000000000ull};
    const ull x = max | 1;
    const int guess = ((64 - __builtin_clzll(x)) * 1233) >> 12;
    return guess + (x >= POWERS[guess] ? 1 : 0);
  }

  // A bound's width and its last digit split off, kept for the next number:
  // a file's numbers mostly share their bounds.
  struct Bound {
    explicit Bound(ull max)
        : max(max),
          width(decimalWidth(max)),
          tenth(max / 10),
          last(static_cast<unsigned>(max % 10)) {}
    ull max;
    int width;
    ull tenth;
    unsigned last;
  };

  Lang lang;
  Reader* reader;
  EndFunction end;
  Bound bound = Bound(0);
};

// ---------------------------------------------------------------------------
// Random numbers, for test generators: the same seed gives the same numbers on
// every machine and compiler.
// ---------------------------------------------------------------------------

// MultipleRecursiveGenerator produces x_n = (c_0 x_{n-k} + ... + c_{k-1} x_{n-1})
// mod m. state holds the last k values, oldest first.
class MultipleRecursiveGenerator {
 public:
  // The generator copies the coefficients (k of them, at least one; modulus at
  // least 1, else the check fails) and is seeded with 0.
  MultipleRecursiveGenerator(unsigned modulus, const std::vector<unsigned>& coefficients)
      : order(static_cast<int>(coefficients.size())),
        modulus(modulus),
        coefficients(coefficients),
        state(coefficients.size(), 0) {
    QEL_CHECK(order >= 1 && modulus >= 1);
    setSeed(0);
  }

  // setSeed restarts the sequence: the state becomes the k values following
  // seed (counting in 32 bits, then modulo m), and k steps are discarded.
  void setSeed(unsigned seed) {
    for (int i = 0; i < order; ++i) {
      seed = (seed + 1) % modulus;
      state[i] = seed;
    }
    for (int i = 0; i < order; ++i) next16Bits();
  }

  // next16Bits takes one step and returns the new value, in [0, m - 1]. Despite
  // the name it is the full remainder, up to 32 bits.
  unsigned next16Bits() {
    // Each product is reduced before the sum: the same remainder as summing
    // first, and no overflow for any 32-bit parameters.
    ull r = 0;
    for (int i = 0; i < order; ++i) {
      r = (r + static_cast<ull>(coefficients[i]) * state[i] % modulus) % modulus;
      if (i < order - 1) state[i] = state[i + 1];
    }
    state[order - 1] = static_cast<unsigned>(r);
    return static_cast<unsigned>(r);
  }

 private:
  int order;
  unsigned modulus;
  std::vector<unsigned> coefficients;
  std::vector<unsigned> state;
};

// Random draws 32- and 64-bit numbers from a multiple recursive generator of
// order 5 modulo 2^31 - 1.
class Random {
 public:
  // Random() is seeded with 0; Random(seed) with seed.
  Random() : generator(NULL) { init(); }
  explicit Random(unsigned seed) : generator(NULL) {
    init();
    setSeed(seed);
  }
  ~Random() { delete generator; }

  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

  // setSeed restarts the sequence: Random(s) and Random() then setSeed(s) agree.
  void setSeed(unsigned seed) { generator->setSeed(seed); }

  // randUInt returns 32 bits from two steps: the first value plus the second
  // shifted up by 16, wrapping.
  unsigned randUInt() {
    unsigned s = 0;
    for (int i = 0; i < 2; ++i) s += generator->next16Bits() << (16 * i);
    return s;
  }

  // randSInt returns randUInt's bits as a signed number.
  int randSInt() { return static_cast<int>(randUInt()); }

  // rand returns a number in [0, 2^31 - 1]: randSInt, complemented when negative.
  int rand() {
    const int x = randSInt();
    return x < 0 ? ~x : x;
  }

  // randULL returns 64 bits from four steps, the i-th shifted up by 16 i, wrapping.
  ull randULL() {
    ull s = 0;
    for (int i = 0; i < 4; ++i) s += static_cast<ull>(generator->next16Bits()) << (16 * i);
    return s;
  }

  // randSLL returns randULL's bits as a signed number.
  ll randSLL() { return static_cast<ll>(randULL()); }

 private:
  void init() {
    static const unsigned coefficients[] = {107374182, 0, 0, 0, 104480};
    generator = new MultipleRecursiveGenerator(
        2147483647u, std::vector<unsigned>(coefficients, coefficients + 5));
  }

  MultipleRecursiveGenerator* generator;
};

}  // namespace qel

// ---------------------------------------------------------------------------
// The rand guard. Every program that includes this header defines rand itself,
// so that a generator cannot silently draw from the C library's unseeded,
// platform-dependent sequence, directly or through std::random_shuffle.
//
// The definition is weak so that a program of several translation units, each
// including the header, links with one copy; "used" keeps it in every object
// file even where nothing calls it. An executable that defines a symbol the C
// library also defines exports it, so calls from shared libraries reach it too.
// It repeats the C library's own declaration: C linkage and, with glibc, the
// same noexcept (__THROW).
// ---------------------------------------------------------------------------

#ifdef __THROW
#define QEL_RAND_THROW __THROW
#else
#define QEL_RAND_THROW
#endif

extern "C" __attribute__((weak, used)) int rand(void) QEL_RAND_THROW {
  static const char message[] = "DONT USE rand or random_shuffle!\nUse qel::Random class.\n";
  std::fwrite(message, 1, sizeof message - 1, stderr);
  std::exit(1);
}

#endif  // QEL_H
