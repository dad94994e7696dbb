// qel: strict reading of text files and reproducible random numbers, for the
// checkers, validators, interactors and test generators of programming-contest
// tasks.
//
// One header, nothing to link: include it and build with `g++ -O2 -I lib file.cpp`.
// Everything lives in the namespace qel, except the global rand guard at the end.
//
// Version: QEL_VERSION below (the CMake project's version is read from it).
//
// Platforms: Linux on x86-64, i686 and aarch64 with g++ or clang++, libstdc++
// or libc++; Windows with mingw-w64. Other C++11 compilers with the standard
// library should work (the compiler-specific attributes have fallbacks), but
// MSVC and macOS are untested.
//
// Configuration macros, each defined (or not) before the header is included.
// Those marked "same in every unit" change a class or a function shared by
// all translation units of a program, so every unit must see the same value:
//   QEL_JUDGE_POLYGON   fix the verdict protocol: Polygon-style judges;
//   QEL_JUDGE_KATTIS    ... DOMjudge and Kattis;
//   QEL_JUDGE_CMS       ... CMS (as does CMS, which CMS's importer defines);
//                       at most one of them, same in every unit. Without
//                       one, checkers and interactors take Polygon's or
//                       Kattis's from their call, validators Polygon's;
//   QEL_NO_SIMD         scan a character at a time: no SSE2, no eight
//                       characters in a word; same in every unit;
//   QEL_DEBUG           check the invariants of the speed tricks (the
//                       project's Debug and sanitizer builds define it).
// Options that change floating-point semantics (-ffast-math and the like) stop
// the build: the real readers' results are defined step by step.
#ifndef QEL_H
#define QEL_H

#define QEL_VERSION_MAJOR 0
#define QEL_VERSION_MINOR 3
#define QEL_VERSION_PATCH 0
#define QEL_VERSION "0.3.0"

#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__)
#error \
    "qel: -ffast-math and the like change floating-point results; the real readers need IEEE steps"
#endif

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__) && !defined(QEL_NO_SIMD)
#include <emmintrin.h>
#endif
#include <sys/stat.h>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <poll.h>
#endif
#define QEL_HAS_FSTAT 1
#endif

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

// Invariants of the tricks for speed, checked when QEL_DEBUG is defined (the
// project's Debug and sanitizer builds do) and compiled out otherwise: a judge
// builds with plain -O2, and must not pay for them.
#ifdef QEL_DEBUG
#define QEL_DEBUG_CHECK(expression) QEL_CHECK(expression)
#else
#define QEL_DEBUG_CHECK(expression) ((void)0)
#endif

// Compiler-specific forms, with fallbacks: always or never inlined (for the
// reader's hot paths), and the bit length and trailing zeros of a nonzero 64-bit number.
#if defined(__GNUC__) || defined(__clang__)
#define QEL_ALWAYS_INLINE inline __attribute__((always_inline))
#define QEL_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define QEL_ALWAYS_INLINE __forceinline
#define QEL_NOINLINE __declspec(noinline)
#else
#define QEL_ALWAYS_INLINE inline
#define QEL_NOINLINE
#endif

// bitLength returns the number of bits of x, which must not be 0.
inline int bitLength(unsigned long long x) {
#if defined(__GNUC__) || defined(__clang__)
  return 64 - __builtin_clzll(x);
#else
  int bits = 0;
  for (; x != 0; x >>= 1) ++bits;
  return bits;
#endif
}

// trailingZeros returns the number of zero bits below the lowest set bit of
// x, which must not be 0.
inline int trailingZeros(unsigned long long x) {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_ctzll(x);
#else
  int zeros = 0;
  for (; (x & 1) == 0; x >>= 1) ++zeros;
  return zeros;
#endif
}

// The word-at-a-time scans load eight characters into a 64-bit integer, the
// first in its lowest byte: little-endian machines only. QEL_NO_SIMD turns
// them and the SSE2 scans off, for a character at a time everywhere.
#if !defined(QEL_NO_SIMD) && \
    ((defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) || defined(_WIN32))
#define QEL_WORDS 1
#else
#define QEL_WORDS 0
#endif

// printf-style functions have their formats checked by the compiler.
#if defined(__GNUC__) || defined(__clang__)
#define QEL_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(printf, format_index, first_argument)))
#else
#define QEL_PRINTF_FORMAT(format_index, first_argument)
#endif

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

// The underlying type is fixed, so that any int converted to Lang is a value
// of it, which the scanner can check, rather than undefined behaviour.
enum Lang : int { ENGLISH = 0, POLISH = 1 };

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
const char* const msgNoToken[2] = {"No token - EOF", "Brak slowa - EOF"};
const char* const msgBadIntegerFormat[2] = {"Bad integer format",
                                            "Niepoprawny format liczby calkowitej"};
const char* const msgNoMatch[2] = {"does not match", "nie pasuje do"};

// requireWritten flushes standard output and ends the program abnormally,
// with a message on standard error, if what it printed could not be written
// (a full disk, a closed stream, a broken pipe): a verdict that nobody can
// read must not end as a success.
inline void requireWritten() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
  std::fprintf(stderr, "qel: standard output cannot be written: %s\n", std::strerror(errno));
  std::abort();
}

// An end function receives the message and the line and position (both from 1)
// of the next unread character. It must not return: it ends the process, or
// leaves by throwing an exception. If it returns anyway, the scanner ends the
// process with status 1, since its file is already closed.
typedef void (*EndFunction)(const char* message, int line, int position);

// endDefault prints "ERROR(line: L, position: P): M\n" on standard output and
// exits with status 1.
inline void endDefault(const char* message, int line, int position) {
  std::printf("ERROR(line: %d, position: %d): %s\n", line, position, message);
  requireWritten();
  std::exit(1);
}

// ---------------------------------------------------------------------------
// The character source.
//
// Reader keeps what it has read ahead in one 1000-byte buffer, the library's
// only one: buffer[head, tail) are the unread characters in order, at most
// 999 of them, and buffer[tail] always holds '\0', what a peek at the end of
// the input returns. That '\0' ends every in-place scan of digits or blanks
// at the end of the unread run without a bounds test of its own.
//
// A read that needs more than the run holds calls refill, which moves the run
// to the buffer's front (the ring's wrap) and reads behind it, in one fread,
// as much as fits: once per thousand characters or so, instead of a getc per
// character. Lazily (interaction) it takes only what the read must look at,
// one getc at a time.
//
// Lines are counted as they are taken; a position is computed only when it is
// reported, from the file offsets of the next character and of its line's
// start, so that taking a character other than a line feed is one increment.
// ---------------------------------------------------------------------------

// saturated returns count as an int, INT_MAX for any larger count: the line,
// the position and the skip counts are reported so.
inline int saturated(long long count) {
  return count < INT_MAX ? static_cast<int>(count) : INT_MAX;
}

// A read error function receives the name of the file that could not be
// read and the system's reason. It must not return.
typedef void (*ReadErrorFunction)(const char* source, const char* reason);

// What the decide function of Reader::takeWhile does with the next
// character: leave it, take it and go on, or take it and stop.
enum Take { STOP, TAKE, TAKE_LAST };

// wholeBlanks takes, from p on, whole blocks of blanks (spaces, tabs, line
// feeds when LINE_FEEDS, carriage returns when RETURNS) that end before
// limit, and returns the first block that is not all blank, for a character
// at a time to finish. It adds the line feeds taken to lines, and sets
// afterFeed just past the last of them. Long runs of whitespace, megabytes
// after an answer, then cost about one instruction per character, sixteen
// at a time with SSE2 where the compiler targets it; elsewhere, and with
// QEL_NO_SIMD, it takes none.
#if defined(__SSE2__) && !defined(QEL_NO_SIMD)
template <bool LINE_FEEDS, bool RETURNS>
inline __m128i blanksOf(__m128i x, __m128i feeds) {
  __m128i blank =
      _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\t')));
  if (LINE_FEEDS) blank = _mm_or_si128(blank, feeds);
  if (RETURNS) blank = _mm_or_si128(blank, _mm_cmpeq_epi8(x, _mm_set1_epi8('\r')));
  return blank;
}

// feedsOf marks the line feeds among p[0, 16), one bit each.
inline unsigned feedsOf(const char* p) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))));
}

template <bool LINE_FEEDS, bool RETURNS>
inline const char* wholeBlanks(const char* p, const char* limit, long long& lines,
                               const char*& afterFeed) {
  // Two blocks a turn. Each line feed subtracts -1 from its byte's counter:
  // at most 31 turns in a buffer of 1000, two a turn, cannot overflow it.
  __m128i count = _mm_setzero_si128();
  const char* lastWithFeed = NULL;
  for (; limit - p >= 32; p += 32) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i xFeeds = _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'));
    const __m128i yFeeds = _mm_cmpeq_epi8(y, _mm_set1_epi8('\n'));
    const __m128i blank = _mm_and_si128(blanksOf<LINE_FEEDS, RETURNS>(x, xFeeds),
                                        blanksOf<LINE_FEEDS, RETURNS>(y, yFeeds));
    if (_mm_movemask_epi8(blank) != 0xFFFF) break;
    if (!LINE_FEEDS) continue;
    count = _mm_sub_epi8(_mm_sub_epi8(count, xFeeds), yFeeds);
    if (_mm_movemask_epi8(_mm_or_si128(xFeeds, yFeeds)) != 0) lastWithFeed = p;
  }
  if (lastWithFeed != NULL) {
    const __m128i sums = _mm_sad_epu8(count, _mm_setzero_si128());
    lines += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    afterFeed = lastWithFeed + bitLength(feedsOf(lastWithFeed) | feedsOf(lastWithFeed + 16) << 16);
  }
  return p;
}
#else
template <bool LINE_FEEDS, bool RETURNS>
inline const char* wholeBlanks(const char* p, const char*, long long&, const char*&) {
  return p;
}
#endif

class Reader {
 public:
  static const int SIZE = 1000;
  // RUN is how many unread characters the in-place number parser needs in
  // one piece: a '-', up to 20 digits and the character after them.
  static const int RUN = 22;

  // Reader opens file for reading in text mode; a file that cannot be opened
  // fails the check "(input = fopen(file, \"r\")) != NULL". A pipe or a
  // terminal is read lazily (setLazy).
  // The file is read as bytes ("rb": on POSIX the same as "r"; elsewhere no
  // line-end translation and no end at byte 26), and a file that cannot be
  // opened is named, with the system's reason, before the check fails.
  explicit Reader(const char* file) : input(openBytes(file)), source(file) {
    if (input == NULL) {
      std::fprintf(stderr, "qel: cannot open %s: %s\n", file, std::strerror(errno));
      checkFailed("(input = fopen(file, \"r\")) != NULL", __FILE__, __LINE__, __func__);
    }
    lazy = isInteractive(input);
  }

  // Reader adopts an open stream and closes it when destroyed. A null stream
  // (a failed fopen handed on) fails the check "input != NULL". A pipe or a
  // terminal is read lazily (setLazy).
  // A wide-oriented stream fails the check "fwide(input, 0) <= 0": its bytes
  // cannot be read with getc.
  explicit Reader(FILE* stream) : input(stream), source("the stream") {
    QEL_CHECK(input != NULL);
    QEL_CHECK(fwide(input, 0) <= 0);
    lazy = isInteractive(input);
  }

  // setLazy chooses how far the reader runs ahead. Lazily, it takes from the
  // stream only the characters a read must look at, one at a time, so that a
  // read never waits for input it does not need: the mode of interaction with
  // another program. Otherwise it reads ahead up to 999 characters. Values,
  // messages, lines and positions are the same in both. Choose before the
  // first read: what was read ahead by then stays read.
  void setLazy(bool on) { lazy = on; }

  // setReadError gives the function that a read error is reported to, with
  // the file's name (source, or the path it was opened with) and the
  // system's reason; it must not return. Without one (NULL), a read error
  // fails the check "!ferror(input)".
  void setReadError(ReadErrorFunction function, const char* name = NULL) {
    onReadError = function;
    if (name != NULL) source = name;
  }

  // isInteractive tells whether a stream is a pipe, a socket or a terminal,
  // where that can be told (POSIX systems).
  static bool isInteractive(FILE* stream) {
#if defined(QEL_HAS_FSTAT)
    struct stat status;
    if (fstat(fileno(stream), &status) != 0) return false;
    return S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISSOCK(status.st_mode);
#else
    (void)stream;
    return false;
#endif
  }

  // ~Reader closes the file; a failed close fails the check "fclose(input) == 0".
  ~Reader() {
    if (fclose(input) == 0) return;
    std::fprintf(stderr, "qel: cannot close %s: %s\n", source.c_str(), std::strerror(errno));
    checkFailed("fclose(input) == 0", __FILE__, __LINE__, __func__);
  }

  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // fillBuffer reads ahead when no unread character is left, unless the file
  // has ended. A read error is not an end of file: it fails the check
  // "!ferror(input)".
  void fillBuffer() {
    if (head == tail) refill(1);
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
    if (buffer[head] == '\0') fillBuffer();  // only the '\0' at tail can end the run
    QEL_CHECK((head != tail) || (!move));
    const char c = buffer[head];
    if (move) take(c);
    return c;
  }

  // takeIf takes the next character if it is expected (not '\0') and says
  // whether it did. Always inlined: it runs between every two numbers. An
  // empty run holds only the '\0' at tail, which is not expected: the test
  // for a refill waits until the character does not match.
  QEL_ALWAYS_INLINE bool takeIf(char expected) {
    QEL_DEBUG_CHECK(expected != '\0');
    if (buffer[head] != expected) return takeAfterRefill(expected);
    take(expected);
    return true;
  }

  // peekSecond returns the character after the next one, or '\0' when there
  // is none.
  char peekSecond() {
    if (tail - head < 2) refill(2);
    return tail - head < 2 ? '\0' : buffer[head + 1];
  }

  // peekAt returns the unread character k places after the next one (k < RUN),
  // or '\0' when there is none.
  char peekAt(int k) {
    QEL_CHECK(k >= 0 && k < RUN);
    if (tail - head <= k) refill(k + 1);
    return tail - head <= k ? '\0' : buffer[head + k];
  }

  // takeWhile takes characters for as long as decide(next character) says
  // so, stops at the end of the input without consulting it, and returns how
  // many it took. Always inlined, so that the caller's decide keeps its state
  // in registers.
  template <class Decide>
  QEL_ALWAYS_INLINE long long takeWhile(Decide& decide) {
    auto step = [this, &decide](const char* p, Taken& taken) {
      for (const char* const end = buffer + tail; p != end;) {
        const char c = *p;
        const Take take = decide(c);
        if (take == STOP) break;
        ++p;
        if (isEOLN(c)) {
          ++taken.lines;
          taken.afterFeed = p;
        }
        if (take == TAKE_LAST) {
          taken.done = true;
          break;
        }
      }
      return p;
    };
    return scanRun(step);
  }

  // skipBlanks takes spaces and tabs, and line feeds too when LINE_FEEDS,
  // carriage returns when RETURNS, and returns how many it took.
  template <bool LINE_FEEDS, bool RETURNS>
  long long skipBlanks() {
    auto step = [this](const char* from, Taken& taken) {
      // Blocks may reach past tail, up to the buffer's end: the '\0' at tail
      // is no blank, so nothing after it is taken, and every byte of the
      // buffer is initialized.
      const char* p =
          wholeBlanks<LINE_FEEDS, RETURNS>(from, buffer + SIZE, taken.lines, taken.afterFeed);
#ifdef QEL_DEBUG
      for (const char* q = from; q != p; ++q)
        QEL_DEBUG_CHECK(*q == ' ' || *q == '\t' || (LINE_FEEDS && *q == '\n') ||
                        (RETURNS && *q == '\r'));
#endif
      for (;; ++p) {
        const char c = *p;
        if (LINE_FEEDS && isEOLN(c)) {
          ++taken.lines;
          taken.afterFeed = p + 1;
        } else if (!isSpace(c) && !isTab(c) && !(RETURNS && c == '\r')) {
          return p;
        }
      }
    };
    return scanRun(step);
  }

  // span tells whether the next n characters, or all that are left of the
  // input if fewer, lie unread in the buffer in one piece, reading ahead to
  // make it so; never lazily, where only the next character may be read.
  // The in-place parsers look at them through next() and the '\0' after.
  bool span(int n) {
    QEL_DEBUG_CHECK(n <= SIZE - 1);
    if (tail - head >= n) return true;
    if (!lazy) refill(n);
    return tail - head >= n || ended;
  }

  // holds tells whether the next n characters are unread in the buffer.
  bool holds(int n) const { return tail - head >= n; }

  // next is the next unread character in the buffer; the run it starts ends
  // with the '\0' at tail.
  const char* next() const {
    QEL_DEBUG_CHECK(head <= tail && tail < SIZE && buffer[tail] == '\0');
    return buffer + head;
  }

  // skip takes the next count characters, none of them a line feed, all
  // unread in the buffer.
  void skip(int count) {
    QEL_DEBUG_CHECK(count <= tail - head);
    QEL_DEBUG_CHECK(std::memchr(next(), '\n', static_cast<size_t>(count)) == NULL);
    head += count;
  }

  // Taken is what a step of scanRun tells of the characters it took: how
  // many line feeds, where the last one ends, and whether it is done though
  // it stopped at the end of the run.
  struct Taken {
    long long lines = 0;
    const char* afterFeed = NULL;
    bool done = false;
  };

  // scanRun hands the unread run to step(start, taken), which takes
  // characters from its start, tells of them in taken, and returns the first
  // it did not take (step may rely on the '\0' at the run's end). When step
  // stopped at that end, and is not done, scanRun reads on and hands it the
  // next run, until the input ends. It returns how many characters were
  // taken. Every long read of the scanner is such a step.
  template <class Step>
  QEL_ALWAYS_INLINE long long scanRun(Step& step) {
    long long count = 0;
    for (;;) {
      // An empty run is its '\0' alone: step stops at once, and the refill
      // follows.
      const char* const from = next();
      Taken taken;
      const char* const stop = step(from, taken);
      QEL_DEBUG_CHECK(std::count(from, stop, '\n') == taken.lines);
      QEL_DEBUG_CHECK(taken.lines == 0 || (taken.afterFeed[-1] == '\n' &&
                                           std::find(taken.afterFeed, stop, '\n') == stop));
      moveTo(stop, taken.lines, taken.afterFeed);
      count += stop - from;
      if (taken.done || head != tail) return count;
      fillBuffer();
      if (head == tail) return count;
    }
  }

  // getLine and getPosition return the line and the position within it, both
  // from 1, of the next unread character. They are counted in 64 bits and
  // reported as at most INT_MAX.
  int getLine() const { return saturated(line); }
  int getPosition() const { return saturated(base + head - lineStart + 1); }

 private:
  QEL_NOINLINE bool takeAfterRefill(char expected) {
    if (head != tail) return false;
    fillBuffer();
    return buffer[head] == expected && takeIf(expected);
  }

  void take(char c) {
    ++head;
    if (isEOLN(c)) {
      ++line;
      lineStart = base + head;
    }
  }

  // moveTo takes the characters up to p, lines of them line feeds, the last
  // one just before afterLast.
  void moveTo(const char* p, long long lines, const char* afterLast) {
    QEL_DEBUG_CHECK(p >= next() && p <= buffer + tail);
    head = static_cast<int>(p - buffer);
    if (lines == 0) return;
    line += lines;
    lineStart = base + (afterLast - buffer);
  }

  // refill keeps the unread run, moved to the buffer's front, and reads after
  // it: as much as fits (999 unread at most), or lazily up to n unread.
  QEL_NOINLINE void refill(int n) {
    if (ended) return;
    const int unread = tail - head;
    std::memmove(buffer, buffer + head, static_cast<size_t>(unread));
    base += head;
    head = 0;
    tail = unread;
    if (lazy) {
      for (int c; tail < n && (c = std::getc(input)) != EOF;) buffer[tail++] = static_cast<char>(c);
      if (tail < n) reachEnd();
    } else {
      const size_t wanted = static_cast<size_t>(SIZE - 1 - tail);
      const size_t got = std::fread(buffer + tail, 1, wanted, input);
      tail += static_cast<int>(got);
      if (got < wanted) reachEnd();
    }
    buffer[tail] = '\0';
    QEL_DEBUG_CHECK(head == 0 && tail <= SIZE - 1);
  }

  // reachEnd marks the end of the input, or reports a read error. After the
  // end the stream is not asked again: some C runtimes do not keep end of
  // file, and would read the descriptor once more.
  QEL_NOINLINE void reachEnd() {
    if (ferror(input)) {
      const char* const reason = std::strerror(errno);
      if (onReadError != NULL) onReadError(source.c_str(), reason);
      std::fprintf(stderr, "qel: cannot read %s: %s\n", source.c_str(), reason);
      checkFailed("!ferror(input)", __FILE__, __LINE__, __func__);
    }
    ended = true;
  }

  // openBytes opens a file for reading as bytes; a 32-bit glibc build opens
  // it for large files, so that 2 GiB and more can be read.
  static FILE* openBytes(const char* file) {
#if defined(__GLIBC__) && defined(_LARGEFILE64_SOURCE) && !defined(__LP64__)
    return fopen64(file, "rb");
#else
    return std::fopen(file, "rb");
#endif
  }

  char buffer[SIZE] = {};  // all initialized: blocks read past tail
  int head = 0;
  int tail = 0;
  long long line = 1;
  FILE* input;
  long long base = 0;  // the file offset of buffer[0]
  // The file offset of the line's first character. Not next to line: g++
  // would update the two with vector instructions, several times slower.
  long long lineStart = 0;
  bool lazy = false;
  bool ended = false;  // the stream has reported its end
  std::string source;  // the path, for messages
  ReadErrorFunction onReadError = NULL;
};

// On 32-bit x86 the default floating-point unit is the x87, which keeps
// intermediate results in extended precision. The library's double arithmetic
// is compiled for SSE2 there, so that it rounds each step to double as every
// other platform does.
#if defined(__i386__) && !defined(__SSE2_MATH__) && defined(__clang__)
#define QEL_DOUBLE_STEPS __attribute__((target("sse2")))
#elif defined(__i386__) && !defined(__SSE2_MATH__) && defined(__GNUC__)
#define QEL_DOUBLE_STEPS __attribute__((target("sse2,fpmath=sse")))
#else
#define QEL_DOUBLE_STEPS
#endif

// ---------------------------------------------------------------------------
// Extended precision everywhere. The real readers accumulate in the x87
// extended format: a 64-bit significand, round to nearest, ties to even, one
// rounding per step. Where long double is that format (x86) it is used as it
// is; elsewhere (binary128 on aarch64 Linux, plain double with MSVC or on ARM
// Macs) SoftExtended carries out the same steps in integers, so that every
// platform accepts, rejects and returns exactly what x86 does.
// QEL_SOFT_EXTENDED forces the software steps (the tests compare the two).
// ---------------------------------------------------------------------------

// A 128-bit unsigned number in two halves, for the exact intermediate results.
struct Wide {
  ull hi, lo;
};

// multiplyWide returns the exact product of a and b: one instruction where
// the compiler has 128-bit integers, four 32-bit products elsewhere.
inline Wide multiplyWide(ull a, ull b) {
#if defined(__SIZEOF_INT128__)
  __extension__ typedef unsigned __int128 Product;
  const Product p = static_cast<Product>(a) * b;
  const Wide w = {static_cast<ull>(p >> 64), static_cast<ull>(p)};
  return w;
#else
  const ull a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const ull p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const ull middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  Wide w = {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
  return w;
#endif
}

class SoftExtended {
 public:
  SoftExtended() : negative(false), kind(ZERO), exponent(0), significand(0) {}

  // From a small integer, exactly.
  SoftExtended(int n) : negative(n < 0), kind(ZERO), exponent(0), significand(0) {  // NOLINT
    const ull magnitude = n < 0 ? 0 - static_cast<ull>(static_cast<ll>(n)) : static_cast<ull>(n);
    *this = rounded(negative, Wide{0, magnitude}, 0);
  }

  // From a long double, rounded to the 64-bit significand where it has more.
  explicit SoftExtended(long double x)
      : negative(std::signbit(x)), kind(ZERO), exponent(0), significand(0) {
    if (x != x) {
      kind = NOT_A_NUMBER;
    } else if (x == 0) {
      kind = ZERO;
    } else if (x - x != 0) {
      kind = INFINITE;
    } else {
      int e = 0;
      const long double m = std::frexp(std::fabs(x), &e);  // in [1/2, 1)
      // Split into 64 bits and the rest, each exact: two steps of 32 bits.
      const long double top = std::ldexp(m, 64);
      const long double high = std::floor(std::ldexp(top, -32));
      const long double lowPart = top - std::ldexp(high, 32);
      const long double low = std::floor(lowPart);
      const ull sig = (static_cast<ull>(high) << 32) | static_cast<ull>(low);
      const long double rest = lowPart - low;  // in [0, 1): the bits beyond 64
      ull roundBits = rest == 0      ? 0
                      : rest < 0.5L  ? 1
                      : rest == 0.5L ? (1ull << 63)
                                     : (1ull << 63) | 1;
      *this = rounded(negative, Wide{sig, roundBits}, e - 128);
    }
  }

  // The four operations of the readers, each rounded once, as the x87's.
  SoftExtended operator*(const SoftExtended& b) const {
    if (kind == NOT_A_NUMBER || b.kind == NOT_A_NUMBER) return nan();
    const bool sign = negative != b.negative;
    if (kind == INFINITE || b.kind == INFINITE)
      return kind == ZERO || b.kind == ZERO ? nan() : infinity(sign);
    if (kind == ZERO || b.kind == ZERO) return zero(sign);
    return rounded(sign, multiplyWide(significand, b.significand), exponent + b.exponent);
  }

  SoftExtended operator/(const SoftExtended& b) const {
    if (kind == NOT_A_NUMBER || b.kind == NOT_A_NUMBER) return nan();
    const bool sign = negative != b.negative;
    if (kind == INFINITE) return b.kind == INFINITE ? nan() : infinity(sign);
    if (b.kind == INFINITE) return zero(sign);
    if (b.kind == ZERO) return kind == ZERO ? nan() : infinity(sign);
    if (kind == ZERO) return zero(sign);
    // Long division: 67 quotient bits of significand * 2^66 / b.significand,
    // the remainder's presence folded into the last as a sticky bit.
    Wide q = {0, 0};
    ull r = significand;
    bool carry = false;
    for (int i = 0; i <= 66; ++i) {
      const bool bit = carry || r >= b.significand;
      if (bit) r -= b.significand;
      q.hi = (q.hi << 1) | (q.lo >> 63);
      q.lo = (q.lo << 1) | (bit ? 1u : 0u);
      if (i < 66) {
        carry = (r >> 63) != 0;
        r <<= 1;
      }
    }
    if (r != 0) q.lo |= 1;
    return rounded(sign, q, exponent - b.exponent - 66);
  }

  SoftExtended operator+(const SoftExtended& b) const {
    if (kind == NOT_A_NUMBER || b.kind == NOT_A_NUMBER) return nan();
    if (kind == INFINITE || b.kind == INFINITE) {
      if (kind == INFINITE && b.kind == INFINITE && negative != b.negative) return nan();
      return kind == INFINITE ? *this : b;
    }
    if (b.kind == ZERO) return kind == ZERO ? zero(negative && b.negative) : *this;
    if (kind == ZERO) return b;
    // Both finite and nonzero: the larger exponent's significand at the top of
    // 128 bits, with one bit of headroom, the other shifted into place and
    // what falls off kept as a sticky bit.
    const SoftExtended& big = exponent >= b.exponent ? *this : b;
    const SoftExtended& small = exponent >= b.exponent ? b : *this;
    const Wide x = {big.significand >> 1, big.significand << 63};
    Wide y = {small.significand >> 1, small.significand << 63};
    shiftRightSticky(y, big.exponent - small.exponent);
    const int e = big.exponent - 63;
    if (big.negative == small.negative) {
      Wide sum = {x.hi + y.hi, x.lo + y.lo};
      if (sum.lo < x.lo) ++sum.hi;
      return rounded(big.negative, sum, e);
    }
    const bool xLarger = x.hi > y.hi || (x.hi == y.hi && x.lo >= y.lo);
    const Wide& p = xLarger ? x : y;
    const Wide& m = xLarger ? y : x;
    Wide difference = {p.hi - m.hi, p.lo - m.lo};
    if (p.lo < m.lo) --difference.hi;
    if (difference.hi == 0 && difference.lo == 0) return zero(false);
    return rounded(xLarger ? big.negative : small.negative, difference, e);
  }

  SoftExtended operator-(const SoftExtended& b) const { return *this + -b; }
  SoftExtended operator-() const {
    SoftExtended r = *this;
    r.negative = !negative;
    return r;
  }

  // Comparisons as IEEE ones: false with a NaN, and -0 equal to 0.
  bool operator>=(const SoftExtended& b) const {
    return kind != NOT_A_NUMBER && b.kind != NOT_A_NUMBER && compare(b) >= 0;
  }
  bool operator<=(const SoftExtended& b) const { return b >= *this; }

  // The conversions round once, to nearest, ties to even, as the x87's do.
  long double toLongDouble() const { return convert<long double>(LDBL_MANT_DIG); }
  double toDouble() const { return convert<double>(DBL_MANT_DIG); }
  float toFloat() const { return convert<float>(FLT_MANT_DIG); }

 private:
  enum Kind { ZERO, FINITE, INFINITE, NOT_A_NUMBER };

  static SoftExtended zero(bool sign) {
    SoftExtended r;
    r.negative = sign;
    return r;
  }
  static SoftExtended infinity(bool sign) {
    SoftExtended r;
    r.negative = sign;
    r.kind = INFINITE;
    return r;
  }
  static SoftExtended nan() {
    SoftExtended r;
    r.kind = NOT_A_NUMBER;
    return r;
  }

  // shiftRightSticky shifts w right by n, ORing what falls off into bit 0.
  static void shiftRightSticky(Wide& w, int n) {
    if (n == 0) return;
    if (n >= 128) {
      const bool any = w.hi != 0 || w.lo != 0;
      w.hi = 0;
      w.lo = any ? 1 : 0;
      return;
    }
    bool lost;
    if (n >= 64) {
      lost = w.lo != 0 || (n > 64 && (w.hi << (128 - n)) != 0);
      w.lo = w.hi >> (n - 64);
      w.hi = 0;
    } else {
      lost = (w.lo << (64 - n)) != 0;
      w.lo = (w.lo >> n) | (w.hi << (64 - n));
      w.hi >>= n;
    }
    if (lost) w.lo |= 1;
  }

  // rounded returns (-1)^sign * w * 2^e with 64 significant bits, rounded to
  // nearest, ties to even; infinity above the format's largest number.
  static SoftExtended rounded(bool sign, Wide w, int e) {
    if (w.hi == 0 && w.lo == 0) return zero(sign);
    if (w.hi == 0) {  // move the low half up: now the top 64 bits are all there is
      w.hi = w.lo;
      w.lo = 0;
      e -= 64;
    }
    int shift = 0;
    while ((w.hi >> (63 - shift)) == 0) ++shift;
    if (shift > 0) {
      w.hi = (w.hi << shift) | (w.lo >> (64 - shift));
      w.lo <<= shift;
      e -= shift;
    }
    // w.hi is the significand, w.lo the bits below it.
    const ull half = 1ull << 63;
    if (w.lo > half || (w.lo == half && (w.hi & 1) != 0)) {
      if (++w.hi == 0) {
        w.hi = half;
        ++e;
      }
    }
    // Now the value is w.hi * 2^(e + 64). The x87's largest number is just
    // below 2^16384, its smallest normal one 2^-16382.
    if (e + 64 + 63 > 16383) return infinity(sign);
    QEL_DEBUG_CHECK(e + 64 + 63 >= -16382);  // the readers' values never come near it
    SoftExtended r;
    r.negative = sign;
    r.kind = FINITE;
    r.exponent = e + 64;
    r.significand = w.hi;
    return r;
  }

  int compare(const SoftExtended& b) const {
    const int sa = kind == ZERO ? 0 : negative ? -1 : 1;
    const int sb = b.kind == ZERO ? 0 : b.negative ? -1 : 1;
    if (sa != sb) return sa < sb ? -1 : 1;
    if (sa == 0) return 0;
    int magnitude;  // the comparison of |this| and |b|
    if (kind == INFINITE || b.kind == INFINITE) {
      magnitude = kind == b.kind ? 0 : kind == INFINITE ? 1 : -1;
    } else if (exponent != b.exponent) {
      magnitude = exponent > b.exponent ? 1 : -1;
    } else {
      magnitude = significand == b.significand ? 0 : significand > b.significand ? 1 : -1;
    }
    return sa * magnitude;
  }

  // convert rounds to a binary format of digits significant bits; the
  // readers' values are never small enough to be subnormal there.
  template <class Float>
  Float convert(int digits) const {
    if (kind == NOT_A_NUMBER) return std::numeric_limits<Float>::quiet_NaN();
    if (kind == ZERO) return negative ? -static_cast<Float>(0) : static_cast<Float>(0);
    if (kind == INFINITE) {
      return negative ? -std::numeric_limits<Float>::infinity()
                      : std::numeric_limits<Float>::infinity();
    }
    ull sig = significand;
    int e = exponent;
    if (digits < 64) {
      const int drop = 64 - digits;
      const ull rest = sig & ((1ull << drop) - 1), half = 1ull << (drop - 1);
      sig >>= drop;
      e += drop;
      if (rest > half || (rest == half && (sig & 1) != 0))
        ++sig;  // may reach 2^digits: still exact
    }
    const Float magnitude = std::ldexp(static_cast<Float>(sig), e);  // exact, or infinity
    return negative ? -magnitude : magnitude;
  }

  bool negative;
  Kind kind;
  int exponent;     // the value is significand * 2^exponent
  ull significand;  // the top bit set when FINITE
};

// Extended is the type the real readers compute in.
#if LDBL_MANT_DIG == 64 && (defined(__i386__) || defined(__x86_64__)) && !defined(QEL_SOFT_EXTENDED)
typedef long double Extended;
inline Extended toExtended(long double x) { return x; }
inline long double toLongDouble(Extended x) { return x; }
inline double toDouble(Extended x) { return static_cast<double>(x); }
inline float toFloat(Extended x) { return static_cast<float>(x); }
// digitFactor returns the digit d, exactly, as a factor of a product: a
// float from a table, by which the x87 multiplies straight from memory, one
// instruction less than converting an int.
inline const float& digitFactor(unsigned d) {
  static const float DIGITS[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  QEL_DEBUG_CHECK(d <= 9);
  return DIGITS[d];
}
// digitCode returns the character code of the digit d, 48 to 57, likewise.
inline const float& digitCode(unsigned d) {
  static const float CODES[10] = {48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
  QEL_DEBUG_CHECK(d <= 9);
  return CODES[d];
}
#else
typedef SoftExtended Extended;
inline Extended toExtended(long double x) { return SoftExtended(x); }
inline long double toLongDouble(const Extended& x) { return x.toLongDouble(); }
inline double toDouble(const Extended& x) { return x.toDouble(); }
inline float toFloat(const Extended& x) { return x.toFloat(); }
inline int digitFactor(unsigned d) { return static_cast<int>(d); }
inline int digitCode(unsigned d) { return '0' + static_cast<int>(d); }
#endif

// ---------------------------------------------------------------------------
// Decimal conversion, for reals as contestants write them.
//
// parseDecimal turns the text of a number into the nearest double, ties to
// even, with the library's own arithmetic: the same bits on every platform
// and in every locale, which the C library's strtod does not promise.
// ---------------------------------------------------------------------------

// Natural is an unsigned number of any size, 32 bits a word, lowest first:
// the exact arithmetic behind parseDecimal's slow path.
class Natural {
 public:
  explicit Natural(unsigned value = 0) : words(1, value) { trim(); }

  // multiplyAdd sets the number to number * factor + addend.
  void multiplyAdd(unsigned factor, unsigned addend) {
    ull carry = addend;
    for (size_t i = 0; i < words.size(); ++i) {
      carry += static_cast<ull>(words[i]) * factor;
      words[i] = static_cast<unsigned>(carry);
      carry >>= 32;
    }
    if (carry != 0) words.push_back(static_cast<unsigned>(carry));
    trim();
  }
  // multiplyByPowerOf10 multiplies by 10^exponent (exponent >= 0).
  void multiplyByPowerOf10(int exponent) {
    for (; exponent >= 9; exponent -= 9) multiplyAdd(1000000000u, 0);
    static const unsigned POWERS[9] = {1,      10,      100,      1000,     10000,
                                       100000, 1000000, 10000000, 100000000};
    if (exponent > 0) multiplyAdd(POWERS[exponent], 0);
  }
  // shiftLeft multiplies by 2^bits, shiftRightOne divides by 2, rounding down.
  void shiftLeft(int bits) {
    if (isZero() || bits == 0) return;
    words.insert(words.begin(), static_cast<size_t>(bits / 32), 0u);
    const int rest = bits % 32;
    if (rest == 0) return;
    unsigned carry = 0;
    for (size_t i = 0; i < words.size(); ++i) {
      const unsigned next = words[i] >> (32 - rest);
      words[i] = (words[i] << rest) | carry;
      carry = next;
    }
    if (carry != 0) words.push_back(carry);
  }
  void shiftRightOne() {
    for (size_t i = 0; i < words.size(); ++i)
      words[i] = (words[i] >> 1) | (i + 1 < words.size() ? words[i + 1] << 31 : 0u);
    trim();
  }
  // subtract takes away b, which must not be larger.
  void subtract(const Natural& b) {
    ll borrow = 0;
    for (size_t i = 0; i < words.size(); ++i) {
      ll d = static_cast<ll>(words[i]) - borrow -
             (i < b.words.size() ? static_cast<ll>(b.words[i]) : 0);
      borrow = d < 0 ? 1 : 0;
      if (d < 0) d += 4294967296ll;
      words[i] = static_cast<unsigned>(d);
    }
    trim();
  }
  // compare returns -1, 0 or 1 as the number is below, equal to or above b.
  int compare(const Natural& b) const {
    if (words.size() != b.words.size()) return words.size() < b.words.size() ? -1 : 1;
    for (size_t i = words.size(); i-- > 0;)
      if (words[i] != b.words[i]) return words[i] < b.words[i] ? -1 : 1;
    return 0;
  }
  // bitLength returns the number of bits (0 for zero); isZero tells if it is 0.
  int bitLength() const {
    if (isZero()) return 0;
    int bits = static_cast<int>(words.size() - 1) * 32;
    for (unsigned top = words.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }
  bool isZero() const { return words.size() == 1 && words[0] == 0; }

 private:
  void trim() {
    while (words.size() > 1 && words.back() == 0) words.pop_back();
  }
  std::vector<unsigned> words;
};

// quotient returns floor(n 2^shift / m), which must be below 2^55, and sets
// half to the sign of (remainder - m / 2): where the rest lies against a half.
inline ull quotient(const Natural& n, const Natural& m, int shift, int& half) {
  Natural a = n, b = m;
  if (shift >= 0) {
    a.shiftLeft(shift);
  } else {
    b.shiftLeft(-shift);
  }
  Natural step = b;
  step.shiftLeft(54);
  ull q = 0;
  for (int bit = 54; bit >= 0; --bit) {  // long division, one bit at a time
    if (a.compare(step) >= 0) {
      a.subtract(step);
      q |= 1ull << bit;
    }
    step.shiftRightOne();
  }
  a.shiftLeft(1);
  half = a.compare(b);
  return q;
}

// roundedQuotient returns the double nearest to n / m (both positive), ties
// to even, with subnormals, and infinity above the largest double.
inline double roundedQuotient(const Natural& n, const Natural& m) {
  const int bits = n.bitLength() - m.bitLength();  // 2^(bits - 1) < n / m < 2^(bits + 1)
  if (bits > 1026) return HUGE_VAL;
  if (bits < -1080) return 0;
  int shift = 53 - bits;  // the quotient then has 53 or 54 bits
  int half;
  ull q = quotient(n, m, shift, half);
  if (q >= (1ull << 53)) q = quotient(n, m, --shift, half);
  if (shift > 1074) q = quotient(n, m, shift = 1074, half);  // subnormal: the finest scale
  if (half > 0 || (half == 0 && (q & 1) != 0)) ++q;
  if (q == (1ull << 53)) {
    q >>= 1;
    --shift;
  }
  if (52 - shift > 1023) return HUGE_VAL;
  return std::ldexp(static_cast<double>(q), -shift);
}

// exactProduct is digits times or over a power of ten when both are exact
// doubles: one rounding, so the nearest double.
QEL_DOUBLE_STEPS inline double exactProduct(ull digits, int exponent) {
  static const double POWERS[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double d = static_cast<double>(digits);
  return exponent >= 0 ? d * POWERS[exponent] : d / POWERS[-exponent];
}

// decimalToDouble returns the double nearest to digits x 10^exponent, where
// a dropped nonzero tail counts as a digit 1 after them.
inline double decimalToDouble(std::string digits, long long exponent, bool dropped) {
  if (digits.empty()) return 0;
  if (dropped) {
    digits.push_back('1');
    --exponent;
  }
  const long long magnitude =
      static_cast<long long>(digits.size()) + exponent;  // 10^(magnitude - 1) <= value
  if (magnitude > 310) return HUGE_VAL;
  if (magnitude < -325) return 0;
  if (digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
    ull d = 0;
    for (size_t i = 0; i < digits.size(); ++i) d = d * 10 + static_cast<ull>(digits[i] - '0');
    return exactProduct(d, static_cast<int>(exponent));
  }
  Natural n, m(1);
  for (size_t i = 0; i < digits.size(); ++i)
    n.multiplyAdd(10, static_cast<unsigned>(digits[i] - '0'));
  if (exponent > 0) n.multiplyByPowerOf10(static_cast<int>(exponent));
  if (exponent < 0) m.multiplyByPowerOf10(static_cast<int>(-exponent));
  return roundedQuotient(n, m);
}

// parseDecimal reads [+-]digits[.digits][(e|E)[+-]digits], with at least one
// digit before or after the dot, from text[0, length). On success it sets
// value and returns true; otherwise it sets bad to the offset of the first
// character that does not fit (length when the text ends too early). inf,
// nan, hexadecimal and a comma do not fit.
inline bool parseDecimal(const char* text, size_t length, double& value, size_t& bad) {
  size_t at = 0;
  const bool minus = at < length && text[at] == '-';
  if (at < length && (text[at] == '-' || text[at] == '+')) ++at;
  // The significant digits, at most KEPT of them. No midpoint between two
  // doubles has more than 767, so the digits beyond can only tell whether
  // the value lies just above the kept ones: one digit 1 stands for them.
  static const int KEPT = 800;
  std::string digits;
  long long pointShift = 0;  // the decimal exponent of digits' last digit, before the exponent part
  bool dropped = false;
  int mantissaDigits = 0;
  for (bool fraction = false;; ++at) {
    if (at < length && text[at] == '.' && !fraction) {
      fraction = true;
      continue;
    }
    if (at >= length || !isDigit(text[at])) break;
    ++mantissaDigits;
    const char c = text[at];
    if (digits.empty() && c == '0') {
      if (fraction) --pointShift;
      continue;
    }
    if (static_cast<int>(digits.size()) < KEPT) {
      digits.push_back(c);
      if (fraction) --pointShift;
    } else {
      dropped = dropped || c != '0';
      if (!fraction) ++pointShift;
    }
  }
  bad = at;
  if (mantissaDigits == 0) return false;
  long long exponent = 0;
  if (at < length && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    const bool negative = at < length && text[at] == '-';
    if (at < length && (text[at] == '-' || text[at] == '+')) ++at;
    bad = at;
    if (at >= length || !isDigit(text[at])) return false;
    for (; at < length && isDigit(text[at]); ++at)
      if (exponent < 1000000000) exponent = exponent * 10 + (text[at] - '0');
    if (negative) exponent = -exponent;
  }
  bad = at;
  if (at != length) return false;
  value = decimalToDouble(digits, pointShift + exponent, dropped);
  if (minus) value = -value;
  return true;
}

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

// formatted returns printf's text of format and arguments.
inline std::string formatted(const char* format, va_list arguments) {
  va_list again;
  va_copy(again, arguments);
  const int size = std::vsnprintf(NULL, 0, format, arguments);
  std::string text(size > 0 ? static_cast<size_t>(size) + 1 : 1, '\0');
  if (size > 0) std::vsnprintf(&text[0], text.size(), format, again);
  va_end(again);
  text.resize(size > 0 ? static_cast<size_t>(size) : 0);
  return text;
}

namespace detail {

// numberText formats one double with a printf format, with '.' as the decimal
// point whatever the locale: judges parse the C form only.
inline std::string numberText(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  std::string text = buf;
  const char* const point = std::localeconv()->decimal_point;
  const size_t at = point != NULL && *point != '\0' ? text.find(point) : std::string::npos;
  if (at != std::string::npos && std::strcmp(point, ".") != 0)
    text.replace(at, std::strlen(point), ".");
  return text;
}

}  // namespace detail

// QEL_FORMAT_MESSAGE declares message, the text of a printf-style function's
// format and its variable arguments.
#define QEL_FORMAT_MESSAGE(message, format)                            \
  va_list qel_arguments;                                               \
  va_start(qel_arguments, format);                                     \
  const std::string message = ::qel::formatted(format, qel_arguments); \
  va_end(qel_arguments)

// ---------------------------------------------------------------------------
// Constraint coverage. Named reads record, per name, the bounds asked and the
// smallest and largest value seen. When the environment variable
// QEL_COVERAGE names a file, or writeCoverage was called, the program writes
// there at its end one line per name, in the order first read:
//   NAME LO HI MIN MAX
// (LO and HI the widest bounds asked under the name), so that a script can
// tell which bounds no test of a task reaches (tools/coverage.py).
// ---------------------------------------------------------------------------

// A number of a coverage line: an integer of any sign and 64-bit magnitude,
// exact, or a real.
struct CoverageValue {
  bool real;
  bool negative;
  ull magnitude;
  double value;

  // integer and of make a value; atMost compares two; toDouble and text show one.
  static CoverageValue integer(bool negative, ull magnitude) {
    CoverageValue v = {false, negative && magnitude != 0, magnitude, 0};
    return v;
  }
  static CoverageValue of(double d) {
    CoverageValue v = {true, false, 0, d};
    return v;
  }
  bool atMost(const CoverageValue& b) const {
    if (real || b.real) return toDouble() <= b.toDouble();
    return lower_equal(magnitude, negative, b.magnitude, b.negative);
  }
  double toDouble() const {
    if (real) return value;
    const double m = static_cast<double>(magnitude);
    return negative ? -m : m;
  }
  std::string text() const {
    char buf[40];
    if (real) {
      return detail::numberText("%.17g", value);
    } else {
      std::snprintf(buf, sizeof buf, "%s%llu", negative ? "-" : "", magnitude);
    }
    return buf;
  }
};

class Coverage {
 public:
  // record notes that name was read as value within [lo, hi]; in constant
  // time, whatever the number of names.
  void record(const char* name, const CoverageValue& lo, const CoverageValue& hi,
              const CoverageValue& value) {
    Entry& e = entryOf(name, lo, hi, value);
    if (lo.atMost(e.lo)) e.lo = lo;
    if (e.hi.atMost(hi)) e.hi = hi;
    if (value.atMost(e.min)) e.min = value;
    if (e.max.atMost(value)) e.max = value;
  }

  // The report's path: writeCoverage's, else QEL_COVERAGE's, else none.
  std::string path;

  // At the program's end the report is written to path, if there is one.
  ~Coverage() {
    if (path.empty()) {
      const char* fromEnvironment = std::getenv("QEL_COVERAGE");
      if (fromEnvironment == NULL || *fromEnvironment == '\0') return;
      path = fromEnvironment;
    }
    writeTo(path);
  }

  // writeTo appends the report to the file at where, in one write, so that
  // programs writing one report at once lose nothing; a file that cannot be
  // written ends the program with status 3 and a message on standard error.
  void writeTo(const std::string& where) const {
    std::string report;
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      report += escaped(e.name) + " " + e.lo.text() + " " + e.hi.text() + " " + e.min.text() + " " +
                e.max.text() + "\n";
    }
    if (!append(where, report)) {
      std::fprintf(stderr, "qel: cannot write the coverage report %s: %s\n", where.c_str(),
                   std::strerror(errno));
      std::_Exit(3);
    }
  }

  // escaped shows a name as one word of the report: bytes outside printable
  // ASCII, the space and '%' as %HH; the empty name as "%".
  static std::string escaped(const std::string& name) {
    if (name.empty()) return "%";
    static const char* const HEX = "0123456789ABCDEF";
    std::string shown;
    for (size_t i = 0; i < name.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(name[i]);
      if (c > ' ' && c < 0x7f && c != '%') {
        shown += static_cast<char>(c);
      } else {
        shown += '%';
        shown += HEX[c >> 4];
        shown += HEX[c & 15];
      }
    }
    return shown;
  }

 private:
  struct Entry {
    std::string name;
    CoverageValue lo, hi, min, max;
  };
  std::vector<Entry> entries;
  std::unordered_map<std::string, size_t> index;
  const char* lastName = NULL;  // a loop names its reads alike: found without a lookup
  size_t last = 0;

  Entry& entryOf(const char* name, const CoverageValue& lo, const CoverageValue& hi,
                 const CoverageValue& value) {
    if (name == lastName && entries[last].name == name) return entries[last];
    const std::string key = name;
    const std::unordered_map<std::string, size_t>::const_iterator found = index.find(key);
    if (found != index.end()) {
      last = found->second;
    } else {
      last = entries.size();
      index[key] = last;
      Entry e = {key, lo, hi, value, value};
      entries.push_back(e);
    }
    lastName = name;
    return entries[last];
  }

  static bool append(const std::string& where, const std::string& text) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(where.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    if (fd < 0) return false;
    const ssize_t written = ::write(fd, text.data(), text.size());
    const bool whole = written >= 0 && static_cast<size_t>(written) == text.size();
    return (::close(fd) == 0) && whole;
#else
    FILE* f = std::fopen(where.c_str(), "ab");
    if (f == NULL) return false;
    const bool whole = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return (std::fclose(f) == 0) && whole;
#endif
  }
};

// coverage returns the program's one record of named reads.
inline Coverage& coverage() {
  static Coverage record;
  return record;
}

// writeCoverage makes the program write its coverage report to path at its end.
inline void writeCoverage(const std::string& path) { coverage().path = path; }

// excerpt returns text as a message shows it: bytes outside printable ASCII
// (and the backslash) escaped as \xHH (\\), and a text of more than 64
// characters shortened to its head and tail around "...".
inline std::string excerpt(const std::string& text) {
  static const size_t SHOWN = 64, PART = 30;
  std::string shown;
  const char* const hex = "0123456789abcdef";
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.size() > SHOWN && i == PART) {
      shown += "...";
      i = text.size() - PART;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      shown += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 15];
    }
  }
  return shown;
}

// ---------------------------------------------------------------------------
// Patterns: the small language that Random::pattern draws from and that
// Scanner::readWord and readLine check against, parsed once by one parser:
//   [a-z0-9_]     one character of the class (ranges and single characters)
//   (ab|c)        one of the alternatives
//   x{3} x{1,10}  the preceding item, that many times (at most 10^9)
//   \c            the character c itself; any other character stands for itself
// ---------------------------------------------------------------------------

namespace detail {

// One item of a parsed pattern, repeated lo to hi times: a character (a
// literal, or a class of members), or a group of alternatives, each a
// sequence of items.
struct PatternItem {
  bool group;
  bool literal;
  std::string members;                          // a class's, in the order written
  std::string inClass;                          // 256 flags: which bytes are members
  std::vector<std::vector<size_t> > sequences;  // a group's alternatives
  ll lo, hi;
};

struct Pattern {
  std::vector<PatternItem> items;
  size_t root;  // a group
};

// PatternParser reads a pattern left to right, once. A malformed one stops
// the program with what is wrong and where, in every build: it is the
// program's fault, not the data's.
class PatternParser {
 public:
  explicit PatternParser(const std::string& p) : text(p), at(0), depth(0), items(NULL) {}

  Pattern parse() {
    Pattern pattern;
    items = &pattern.items;
    pattern.root = alternatives();
    if (at < text.size()) fail("an unmatched ')'");
    return pattern;
  }

 private:
  // The deepest nesting taken: the parser recurses per level.
  static const int DEEPEST = 100;

  const std::string& text;
  size_t at;
  int depth;
  std::vector<PatternItem>* items;

  [[noreturn]] void fail(const char* what) const {
    std::fflush(stdout);
    std::fprintf(stderr, "qel: pattern \"%s\": %s at offset %llu\n", text.c_str(), what,
                 static_cast<ull>(at));
    std::abort();
  }
  bool more() const { return at < text.size(); }
  char next() const { return text[at]; }

  size_t add(const PatternItem& item) {
    items->push_back(item);
    return items->size() - 1;
  }

  // alternatives parses a|b|... up to an unmatched ')' or the end.
  size_t alternatives() {
    PatternItem group = {true, false, "", "", std::vector<std::vector<size_t> >(), 1, 1};
    group.sequences.push_back(sequence());
    while (more() && next() == '|') {
      ++at;
      group.sequences.push_back(sequence());
    }
    return add(group);
  }

  std::vector<size_t> sequence() {
    std::vector<size_t> sequence;
    while (more() && next() != '|' && next() != ')') {
      const size_t item = itemOnce();
      ll lo = 1, hi = 1;
      if (more() && next() == '{') repetition(lo, hi);
      (*items)[item].lo = lo;
      (*items)[item].hi = hi;
      sequence.push_back(item);
    }
    return sequence;
  }

  size_t itemOnce() {
    const char c = next();
    if (c == '(') {
      if (++depth > DEEPEST) fail("a nesting deeper than 100");
      ++at;
      const size_t group = alternatives();
      if (!more() || next() != ')') fail("an unclosed '('");
      ++at;
      --depth;
      return group;
    }
    if (c == '[') return characterClass();
    if (c == '{' || c == '}' || c == ']') fail("a misplaced bracket");
    const char literal = escaped();
    return add(character(std::string(1, literal), true));
  }

  static PatternItem character(const std::string& members, bool literal) {
    PatternItem item = {
        false, literal, members, std::string(256, '\0'), std::vector<std::vector<size_t> >(), 1, 1};
    for (size_t i = 0; i < members.size(); ++i)
      item.inClass[static_cast<unsigned char>(members[i])] = 1;
    return item;
  }

  char escaped() {
    if (next() == '\\') {
      ++at;
      if (!more()) fail("a '\\' at the end");
    }
    return text[at++];
  }

  size_t characterClass() {
    ++at;  // '['
    std::string members;
    while (more() && next() != ']') {
      const char first = escaped();
      char last = first;
      if (at + 1 < text.size() && next() == '-' && text[at + 1] != ']') {
        ++at;
        last = escaped();
        if (static_cast<unsigned char>(last) < static_cast<unsigned char>(first))
          fail("a reversed range");
      }
      for (int ch = static_cast<unsigned char>(first); ch <= static_cast<unsigned char>(last); ++ch)
        members.push_back(static_cast<char>(ch));
    }
    if (!more()) fail("an unclosed '['");
    if (members.empty()) fail("an empty class");
    ++at;  // ']'
    return add(character(members, false));
  }

  void repetition(ll& lo, ll& hi) {
    ++at;  // '{'
    lo = hi = number();
    if (more() && next() == ',') {
      ++at;
      hi = number();
    }
    if (!more() || next() != '}') fail("a malformed repetition");
    ++at;
    if (lo > hi) fail("a repetition with its bounds reversed");
  }

  ll number() {
    if (!more() || !isDigit(next())) fail("a repetition without a number");
    ll value = 0;
    while (more() && isDigit(next())) {
      value = value * 10 + (next() - '0');
      if (value > 1000000000) fail("a repetition above 10^9");
      ++at;
    }
    return value;
  }
};

// PatternMatcher tells whether a text matches a pattern whole. It follows
// the sets of positions where a match can stand: one pass per repetition,
// which stops when the set empties or stays the same (a set that can grow
// only grows), so that at most |text| + 2 passes serve any bound.
class PatternMatcher {
 public:
  PatternMatcher(const Pattern& p, const std::string& t) : pattern(p), text(t) {}

  bool matches() const {
    const std::vector<size_t> ends = once(pattern.root, std::vector<size_t>(1, 0));
    return !ends.empty() && ends.back() == text.size();
  }

 private:
  typedef std::vector<size_t> Positions;  // sorted, distinct

  const Pattern& pattern;
  const std::string& text;

  static Positions united(const Positions& a, const Positions& b) {
    Positions both;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
  }

  Positions once(size_t index, const Positions& from) const {
    const PatternItem& item = pattern.items[index];
    Positions to;
    if (!item.group) {
      for (size_t i = 0; i < from.size(); ++i) {
        const size_t p = from[i];
        if (p < text.size() && item.inClass[static_cast<unsigned char>(text[p])])
          to.push_back(p + 1);
      }
      return to;
    }
    for (size_t a = 0; a < item.sequences.size(); ++a) {
      Positions here = from;
      for (size_t i = 0; i < item.sequences[a].size() && !here.empty(); ++i)
        here = repeated(item.sequences[a][i], here);
      to = united(to, here);
    }
    return to;
  }

  Positions repeated(size_t index, const Positions& from) const {
    const PatternItem& item = pattern.items[index];
    Positions all = item.lo == 0 ? from : Positions(), current = from;
    for (ll times = 1; times <= item.hi; ++times) {
      const Positions next = once(index, current);
      if (next.empty()) break;
      if (times >= item.lo || next == current) all = united(all, next);
      if (next == current) break;
      current = next;
    }
    return all;
  }
};

// patternLengths returns the shortest and longest text a pattern item
// allows, the longest saturated at LLONG_MAX.
inline void patternLengths(const Pattern& p, size_t index, ll& shortest, ll& longest) {
  const PatternItem& item = p.items[index];
  ll low = 1, high = 1;
  if (item.group) {
    low = LLONG_MAX;
    high = 0;
    for (size_t a = 0; a < item.sequences.size(); ++a) {
      ll sumLow = 0, sumHigh = 0;
      for (size_t i = 0; i < item.sequences[a].size(); ++i) {
        ll l = 0, h = 0;
        patternLengths(p, item.sequences[a][i], l, h);
        sumLow = sumLow > LLONG_MAX - l ? LLONG_MAX : sumLow + l;
        sumHigh = sumHigh > LLONG_MAX - h ? LLONG_MAX : sumHigh + h;
      }
      low = std::min(low, sumLow);
      high = std::max(high, sumHigh);
    }
  }
  const auto times = [](ll a, ll b) { return a != 0 && b > LLONG_MAX / a ? LLONG_MAX : a * b; };
  shortest = times(low, item.lo);
  longest = times(high, item.hi);
}

}  // namespace detail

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

  // error closes the file and calls the end function with message and the line
  // and position of the next unread character. It does not return.
  [[noreturn]] void error(const char* message) {
    if (naming != NULL) {  // inside a named read: say which variable
      // By text: each unit has its own copy of the message arrays, and the
      // strings need not be merged.
      const bool integerRange = std::strcmp(message, msgOutOfRangeInt[lang]) == 0;
      const bool range = integerRange || std::strcmp(message, msgOutOfRangeReal[lang]) == 0;
      std::string shown = naming->name;
      if (integerRange && overflow.known) {
        // The digits up to the one that made the number too large, and "..."
        // if more follow.
        shown += std::string(" = ") + (overflow.minus ? "-" : "") +
                 (overflow.head != 0 ? std::to_string(overflow.head) : "") +
                 static_cast<char>('0' + overflow.digit) + (isDigit(peek()) ? "..." : "");
      }
      named =
          range ? shown + (lang == POLISH ? " jest poza zakresem " : " is outside ") + naming->range
                : shown + ": " + message;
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
    return saturated(crlf ? reader->skipBlanks<true, true>() : reader->skipBlanks<true, false>());
  }

  // skipWhitespacesUntilEOLN takes spaces and tabs, stops in front of a line
  // feed, and returns how many it took. With setCrlf it takes a carriage
  // return too, unless a line feed follows it.
  int skipWhitespacesUntilEOLN() {
    long long taken = reader->skipBlanks<false, false>();
    while (crlf && peek() == '\r' && reader->peekSecond() != '\n') {
      consume();
      taken += 1 + reader->skipBlanks<false, false>();
    }
    return saturated(taken);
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
    QEL_CHECK(len >= 1);
    int i = 0;
    const bool stopAtCr = crlf;
    auto decide = [buf, len, &i, stopAtCr](char c) -> Take {
      if (isWhitespace(c) || (stopAtCr && c == '\r')) return STOP;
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
    if (crlf) return readCrlfLine(buf, len);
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

  // --- Options, tokens and lines of any length ---------------------------------

  // setCrlf makes "\r\n" a line end and a lone '\r' whitespace for the
  // layout checks, the skips and the text readers; positions still count
  // every character. Off by default: an input file must be exact.
  void setCrlf(bool on) { crlf = on; }

  // setInteractive reads lazily (Reader::setLazy): a read takes from the
  // stream only what it must look at. Call it before the first read; pipes
  // and terminals are read so from the start.
  void setInteractive(bool on) { reader->setLazy(on); }

  // setReadError reports a read error to function (Reader::setReadError),
  // naming the file name when it is given.
  void setReadError(ReadErrorFunction function, const char* name = NULL) {
    reader->setReadError(function, name);
  }

  // seekEof skips whitespace and tells whether the end of the file follows.
  bool seekEof() {
    skipWhitespaces();
    return isEOF();
  }

  // readWhitespaces takes whitespace, as skipWhitespaces does, and returns it.
  std::string readWhitespaces() {
    std::string taken;
    const bool cr = crlf;
    auto decide = [&taken, cr](char c) -> Take {
      if (!isWhitespace(c) && !(cr && c == '\r')) return STOP;
      taken.push_back(c);
      return TAKE;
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
    std::string token;
    const bool stopAtCr = crlf;
    auto decide = [&token, stopAtCr](char c) -> Take {
      if (isWhitespace(c) || (stopAtCr && c == '\r')) return STOP;
      token.push_back(c);
      return TAKE;
    };
    reader->takeWhile(decide);
    return token;
  }

  // readLine stores the characters up to the next line feed or the end of the
  // file in line, however many, takes the line feed, and tells whether there
  // was one. With setCrlf the '\r' of a "\r\n" is not stored.
  bool readLine(std::string& line) {
    line.clear();
    auto decide = [&line](char c) -> Take {
      if (isEOLN(c)) return STOP;
      line.push_back(c);
      return TAKE;
    };
    reader->takeWhile(decide);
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
    const std::string token = readToken();
    double value = 0;
    size_t bad = 0;
    if (!parseDecimal(token.data(), token.size(), value, bad)) {
      errorAt(msgBadRealNumberFormat[lang], line,
              saturated(position + static_cast<long long>(bad)));
    }
    return value;
  }

  // readTokenLL skips whitespace and reads one token that must be one integer
  // in [min_value, max_value], as readLL reads it, with whitespace or the end
  // of the file right after it: "1-2", "12a" and "+1" are msgBadIntegerFormat
  // at the first character that does not fit. At the end of the file it is
  // msgNoNumber; the other faults are readLL's. With a name, the messages name
  // the variable as the named reads do.
  ll readTokenLL(ll min_value, ll max_value, const char* name = NULL) {
    QEL_CHECK(min_value <= max_value);
    if (seekEof()) failNamed(msgNoNumber, name);
    const char first = peek();
    if (!isDigit(first) && !isMinus(first)) failNamed(msgBadIntegerFormat, name);
    const ll value =
        name != NULL ? readLL(min_value, max_value, name) : readLL(min_value, max_value);
    if (!atTokenEnd()) failNamed(msgBadIntegerFormat, name);
    return value;
  }

  // readTokenInt is readTokenLL for an int.
  int readTokenInt(int min_value, int max_value, const char* name = NULL) {
    return static_cast<int>(readTokenLL(min_value, max_value, name));
  }

  // readTokenDouble reads a token as readLenientDouble does and requires its
  // value in [min_value, max_value]: outside is msgOutOfRangeReal after the
  // token ("x = 5 is outside [0, 1]" with a name). A value beyond the doubles
  // is infinity, so finite bounds refuse it.
  double readTokenDouble(double min_value, double max_value, const char* name = NULL) {
    QEL_CHECK(min_value <= max_value);
    if (name != NULL && seekEof()) failNamed(msgNoNumber, name);
    const double value = readLenientDouble();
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
  // (the language of Random::pattern) whole; otherwise it is
  // "name = 'TOKEN' does not match PATTERN" (msgNoMatch, the token as
  // qel::excerpt shows it) at the token's first character, so that a space
  // before a word is an empty token there. The token's length goes into the
  // coverage report under name, within the lengths the pattern allows. A
  // malformed pattern stops the program, as Random::pattern does.
  std::string readWord(const char* pattern, const char* name) {
    const int line = getLine(), position = getPosition();
    std::string token;
    const bool stopAtCr = crlf;
    auto decide = [&token, stopAtCr](char c) -> Take {
      if (isWhitespace(c) || (stopAtCr && c == '\r')) return STOP;
      token.push_back(c);
      return TAKE;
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
    auto decide = [&text](char c) -> Take {
      if (isEOLN(c)) return STOP;
      text.push_back(c);
      return TAKE;
    };
    reader->takeWhile(decide);
    if (crlf && !text.empty() && text[text.size() - 1] == '\r' && isEOLN(peek()))
      text.erase(text.size() - 1);
    requireMatch(text, pattern, name, line, position);
    readEoln();
    return text;
  }

  // errorAt is error with the line and position given instead of the
  // current ones. It does not return.
  [[noreturn]] void errorAt(const char* message, int line, int position) {
    delete reader;
    reader = NULL;
    end(message, line, position);
    std::exit(1);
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
  QEL_ALWAYS_INLINE int readInt(int min_value, int max_value) {
    return static_cast<int>(readLL(min_value, max_value));
  }

  // readUInt returns an unsigned in [min_value, max_value]; any '-' is out of range.
  unsigned readUInt(unsigned min_value, unsigned max_value) {
    return static_cast<unsigned>(readULL(static_cast<ull>(min_value), static_cast<ull>(max_value)));
  }

  // readLL returns an ll in [min_value, max_value].
  // Always inlined: constant bounds then fold the range checks.
  QEL_ALWAYS_INLINE ll readLL(ll min_value, ll max_value) {
    QEL_CHECK(min_value <= max_value);
    ull value;
    bool minus;
    readULL(magnitudeBound(min_value, max_value), value, minus);
    if (!inRange(min_value, max_value, value, minus)) error(msgOutOfRangeInt[lang]);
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
  // The number is read where it lies in the buffer, which holds all of it
  // but when the reader is lazy; then one character at a time. Always
  // inlined, and the rare paths out of line, so that a common number is
  // read without a call.
  QEL_ALWAYS_INLINE void readULL(ull max, ull& value, bool& minus) {
#if QEL_WORDS
    if (reader->holds(Reader::RUN) && readShort(max, shortDigits(max), value, minus)) return;
#endif
    readLong(max, value, minus);
  }

  // readLong is readULL for the numbers readShort leaves.
  QEL_NOINLINE void readLong(ull max, ull& value, bool& minus) {
    if (max != bound.max) setBound(max);
    if (!reader->span(Reader::RUN)) return readOneByOne(value, minus);
    InPlace in = {reader->next()};
    const char* const* message = parseInteger(in, value, minus);
    QEL_DEBUG_CHECK(in.next - reader->next() < Reader::RUN);
    reader->skip(static_cast<int>(in.next - reader->next()));
    if (message != NULL) error(message[lang]);
  }

#if QEL_WORDS
  // readShort takes, where it lies, a number that needs none of the checks:
  // one to fifteen digits, no leading zero, and fewer digits than the bound
  // or as many and at most the bound. Otherwise it takes nothing and returns
  // false. The common numbers of a file are such; eight characters at once
  // tell how many digits there are and give their value (digitRun and
  // eightDigits), where a digit at a time costs about ten instructions.
  // The bound is max; digits is the most digits it allows, at most 15.
  QEL_ALWAYS_INLINE bool readShort(ull max, unsigned digits, ull& value, bool& minus) {
    const char* const p = reader->next();
    // A branch, not arithmetic on the sign: it is the same for most numbers.
    return isMinus(*p) ? readShortAt<true>(p + 1, max, digits, value, minus)
                       : readShortAt<false>(p, max, digits, value, minus);
  }

  // shortDigits is the bound's width, at most 15: computed where max is a
  // constant (g++ folds it then), taken from the bound kept for the last
  // number otherwise.
  QEL_ALWAYS_INLINE unsigned shortDigits(ull max) {
#if defined(__GNUC__) && !defined(__clang__)
    if (__builtin_constant_p(max)) return Bound(max).shortDigits;
#endif
    if (max != bound.max) setBound(max);
    return bound.shortDigits;
  }

  // readShortAt is readShort after the sign, with the digits at p.
  template <bool negative>
  QEL_ALWAYS_INLINE bool readShortAt(const char* p, ull max, unsigned digits, ull& value,
                                     bool& minus) {
    // In the buffer: holds(RUN) covers a '-' and sixteen characters.
    const ull first = wordAt(p) ^ 0x3030303030303030ull;  // a digit's byte becomes its value
    int n = digitRun(first);
    if ((first & 0xFF) == 0 && (n > 1 || negative)) return false;  // a leading '0'
    ull v;
    if (n < 8) {
      if (static_cast<unsigned>(n - 1) >= digits) return false;  // none, or too many
      v = eightDigits(first << (64 - 8 * n));
    } else {
      const ull second = wordAt(p + 8) ^ 0x3030303030303030ull;
      const int more = digitRun(second);
      n += more;
      if (static_cast<unsigned>(n) > digits) return false;
      v = eightDigits(first);
      if (more > 0) v = v * powerOfTen(more) + eightDigits(second << (64 - 8 * more));
    }
    if (v > max) return false;  // only at the bound's width: fewer digits are less
#ifdef QEL_DEBUG
    ull plain = 0;
    for (int i = 0; i < n; ++i) plain = plain * 10 + static_cast<ull>(p[i] - '0');
    QEL_DEBUG_CHECK(plain == v);
#endif
    value = v;
    minus = negative;
    reader->skip(negative + n);
    return true;
  }

  // wordAt returns the eight characters from p in a 64-bit word, the first in
  // its lowest byte.
  QEL_ALWAYS_INLINE static ull wordAt(const char* p) {
    ull x;
    std::memcpy(&x, p, sizeof x);
    return x;
  }

  // digitRun returns how many of the eight bytes of digits (characters xor
  // '0', the first in the lowest byte) are digit values, 0 to 9, before the
  // first that is not. Adding 0x76 sets a byte's top bit from 10 on; it
  // carries into the next byte only from a byte that is no digit, so the
  // lowest byte marked is exact, and the bytes after it do not matter.
  QEL_ALWAYS_INLINE static int digitRun(ull digits) {
    const ull others = ((digits + 0x7676767676767676ull) | digits) & 0x8080808080808080ull;
    const int run = others == 0 ? 8 : trailingZeros(others) >> 3;
#ifdef QEL_DEBUG
    int plain = 0;
    while (plain < 8 && ((digits >> (8 * plain)) & 0xFF) <= 9) ++plain;
    QEL_DEBUG_CHECK(run == plain);
#endif
    return run;
  }

  // eightDigits returns the value of eight digit values, one per byte, the
  // most significant in the lowest: pairs, then quads, in three multiplications.
  QEL_ALWAYS_INLINE static ull eightDigits(ull t) {
    t = t * 10 + (t >> 8);
    const ull mask = 0x000000FF000000FFull;
    const ull quads =
        (t & mask) * (100 + (1000000ull << 32)) + ((t >> 16) & mask) * (1 + (10000ull << 32));
    return quads >> 32;
  }
#endif

  // Out of line, so that the in-place path needs fewer registers.
  QEL_NOINLINE void readOneByOne(ull& value, bool& minus) {
    OneByOne in = {reader};
    const char* const* message = parseInteger(in, value, minus);
    if (message != NULL) error(message[lang]);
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
    QEL_CHECK(min_value <= max_value);
    const Naming scope(*this, name,
                       "[" + std::to_string(min_value) + ", " + std::to_string(max_value) + "]");
    ull value;
    bool minus;
    readULL(max_value, value, minus);
    if (minus || value < min_value)
      valueOutside(name, (minus && value != 0 ? "-" : "") + std::to_string(value), scope.range());
    coverage().record(name, CoverageValue::integer(false, min_value),
                      CoverageValue::integer(false, max_value),
                      CoverageValue::integer(false, value));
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
  std::vector<int> readInts(int n, int min_value, int max_value, const char* name) {
    std::vector<int> values;
    for (int i = 1; i <= n; ++i) {
      if (i > 1) readSpace();
      const std::string item = std::string(name) + "[" + std::to_string(i) + "]";
      values.push_back(static_cast<int>(namedLL(min_value, max_value, item.c_str(), name)));
    }
    return values;
  }
  std::vector<ll> readLLs(int n, ll min_value, ll max_value, const char* name) {
    std::vector<ll> values;
    for (int i = 1; i <= n; ++i) {
      if (i > 1) readSpace();
      const std::string item = std::string(name) + "[" + std::to_string(i) + "]";
      values.push_back(namedLL(min_value, max_value, item.c_str(), name));
    }
    return values;
  }

  // ensure reports the printf-formatted message through the end function, at
  // the current line and position, when the property does not hold: for
  // "the graph is a tree", "the values are distinct" and the like.
  QEL_PRINTF_FORMAT(3, 4) void ensure(bool property, const char* format, ...) {
    if (property) return;
    QEL_FORMAT_MESSAGE(message, format);
    named = message;
    error(named.c_str());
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

  // readReal is readLDouble in extended precision, native or in software.
  Extended readReal(const Extended& min_value, const Extended& max_value) {
    QEL_CHECK(min_value <= max_value);
    Extended value;
    bool minus;
    readExtended(value, minus);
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
    Extended v;
    readExtended(v, minus);
    value = toLongDouble(v);
  }

  // readExtended is readLDB in extended precision, native or in software.
  void readExtended(Extended& value, bool& minus) {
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
        v = v * 10;
        v = v + digitCode(digit);  // the character code, 48 to 57
        v = v - 48;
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
        scale = scale / 10;
        const Extended term = scale * digitFactor(digit);  // exact in either order
        v = v + term;
      }
      fraction += k;
      return p + k;
    };
    reader->scanRun(fractionPart);
    if (fraction == 20 && isDigit(peek())) error(msgRealNumberLimit[lang]);
    if (fraction == 0) error(msgBadRealNumberFormat[lang]);
    value = v;
  }

 private:
  char peek() { return reader->read(false); }
  char consume() { return reader->read(true); }

  // Naming marks a named read for error(): while it lasts, messages name the
  // variable and its range.
  struct Named {
    std::string name;
    std::string range;
  };
  class Naming {
   public:
    Naming(Scanner& s, const char* name, const std::string& range) : scanner(s) {
      scanner.current.name = name;
      scanner.current.range = range;
      scanner.naming = &scanner.current;
      scanner.overflow.known = false;
    }
    ~Naming() { scanner.naming = NULL; }
    Naming(const Naming&) = delete;
    Naming& operator=(const Naming&) = delete;
    const std::string& range() const { return scanner.current.range; }

   private:
    Scanner& scanner;
  };

  Extended namedReal(const Extended& min_value, const Extended& max_value, const char* name) {
    QEL_CHECK(min_value <= max_value);
    const double lo = toDouble(min_value), hi = toDouble(max_value);
    const Naming scope(*this, name, "[" + shortest(lo) + ", " + shortest(hi) + "]");
    Extended value;
    bool minus;
    readExtended(value, minus);
    if (minus) value = -value;
    if (!(value >= min_value) || !(max_value >= value))
      valueOutside(name, shortest(toDouble(value)), scope.range());
    coverage().record(name, CoverageValue::of(lo), CoverageValue::of(hi),
                      CoverageValue::of(toDouble(value)));
    return value;
  }

  ll namedLL(ll min_value, ll max_value, const char* name, const char* recordedAs) {
    QEL_CHECK(min_value <= max_value);
    const Naming scope(*this, name,
                       "[" + std::to_string(min_value) + ", " + std::to_string(max_value) + "]");
    ull value;
    bool minus;
    readULL(magnitudeBound(min_value, max_value), value, minus);
    if (!inRange(min_value, max_value, value, minus))
      valueOutside(name, (minus ? "-" : "") + std::to_string(value), scope.range());
    coverage().record(recordedAs, CoverageValue::integer(min_value < 0, spec_abs(min_value)),
                      CoverageValue::integer(max_value < 0, spec_abs(max_value)),
                      CoverageValue::integer(minus, value));
    return minus ? static_cast<ll>(0 - value) : static_cast<ll>(value);
  }

  // requireMatch checks text against pattern (parsed once per pattern in a
  // row) and records its length.
  void requireMatch(const std::string& text, const char* pattern, const char* name, int line,
                    int position) {
    if (pattern != patternText || patternSource != pattern) {
      parsedPattern = detail::PatternParser(pattern).parse();
      patternText = pattern;
      patternSource = pattern;
    }
    if (!detail::PatternMatcher(parsedPattern, text).matches()) {
      named = std::string(name) + " = '" + excerpt(text) + "' " + msgNoMatch[lang] + " " + pattern;
      errorAt(named.c_str(), line, position);
    }
    ll shortest = 0, longest = 0;
    detail::patternLengths(parsedPattern, parsedPattern.root, shortest, longest);
    coverage().record(name, CoverageValue::integer(false, static_cast<ull>(shortest)),
                      CoverageValue::integer(false, static_cast<ull>(longest)),
                      CoverageValue::integer(false, text.size()));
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
    naming = NULL;
    named =
        name + " = " + value + (lang == POLISH ? " jest poza zakresem " : " is outside ") + range;
    error(named.c_str());
  }

  static std::string shortest(double d) { return detail::numberText("%.15g", d); }

  static Lang checkedLang(Lang language) {
    QEL_CHECK(language == ENGLISH || language == POLISH);
    return language;
  }
  static EndFunction checkedEnd(EndFunction endFunction) {
    QEL_CHECK(endFunction != NULL);
    return endFunction;
  }

  // takeCrlf takes "\r\n" when setCrlf is on and it is next.
  bool takeCrlf() {
    if (!crlf || peek() != '\r' || reader->peekSecond() != '\n') return false;
    consume();
    consume();
    return true;
  }

  // readCrlfLine is readLine(buf, len) under setCrlf: a "\r\n" ends the line
  // like a line feed, and its '\r' is not stored.
  int readCrlfLine(char* buf, int len) {
    int i = 0;
    while (i < len - 1 && !isEOF() && !isEOLN(peek()) &&
           !(peek() == '\r' && reader->peekSecond() == '\n'))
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

  // parseInteger reads a number as readULL describes and returns its error
  // message, or NULL, after taking what the error's position needs. It takes a
  // character only after peeking it.
  // Always inlined, so that each source's peeks and takes compile into it.
  template <class Source>
  QEL_ALWAYS_INLINE const char* const* parseInteger(Source& in, ull& value, bool& minus) const {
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
          overflow.head = v;  // for a named read's message: the digits taken
          overflow.digit = static_cast<unsigned>(digit);
          overflow.minus = minus;
          overflow.known = true;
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
    const ull x = max | 1;
    const int guess = (bitLength(x) * 1233) >> 12;
    return guess + (x >= powerOfTen(guess) ? 1 : 0);
  }

  // powerOfTen returns 10 to the power k, for k from 0 to 19.
  static ull powerOfTen(int k) {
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
    QEL_DEBUG_CHECK(k >= 0 && k < 20);
    return POWERS[k];
  }

  QEL_NOINLINE void setBound(ull max) { bound = Bound(max); }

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
    QEL_DEBUG_CHECK(value <= magnitudeBound(min_value, max_value) && !(minus && value == 0));
    QEL_DEBUG_CHECK(fits == (lower_equal(low, min_value < 0, value, minus) &&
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
  Named current;         // the named read under way
  Named* naming = NULL;  // &current while a named read runs
  // The number so far where the bound's last digit stopped a read.
  struct Overflow {
    ull head;
    unsigned digit;
    bool minus;
    bool known;
  };
  mutable Overflow overflow = Overflow();
  std::string named;  // the last composed message, alive for the end function
  // The pattern of the last readWord or readLine, parsed.
  const char* patternText = NULL;
  std::string patternSource;
  detail::Pattern parsedPattern;
};

// ---------------------------------------------------------------------------
// Verdicts and judging protocols.
//
// A checker, an interactor or a validator states its verdict, and the library
// speaks the judge's protocol: which argument is which file, and how a verdict
// is reported (standard streams, files, exit status). Each protocol is one
// unit in detail below: its call (callOf*) and its verdict (quit*).
//
// The protocol is fixed by a definition when the program is built:
//   QEL_JUDGE_POLYGON  Polygon, Codeforces and the judges that share their
//                      protocol (testlib-style exit codes and result files);
//   QEL_JUDGE_KATTIS   DOMjudge and Kattis (the problem package format);
//   QEL_JUDGE_CMS      CMS; so is CMS, which CMS's importer defines.
// Without one, checkers and interactors tell the first two apart by their
// call: a directory where Polygon passes its third file is the feedback
// directory of DOMjudge and Kattis. Validators are called alike everywhere and
// take Polygon's protocol unless one is defined.
// ---------------------------------------------------------------------------

#if defined(QEL_JUDGE_KATTIS) + defined(QEL_JUDGE_CMS) + defined(QEL_JUDGE_POLYGON) > 1
#error "Define at most one of QEL_JUDGE_POLYGON, QEL_JUDGE_KATTIS and QEL_JUDGE_CMS"
#endif

enum Verdict { ACCEPTED, WRONG_ANSWER, PRESENTATION_ERROR, JUDGE_FAILURE, PARTIAL };

namespace detail {

enum Protocol { JUDGE_POLYGON, JUDGE_KATTIS, JUDGE_CMS };

// The protocol the build fixed, if it did.
#if defined(QEL_JUDGE_KATTIS)
const Protocol BUILT_PROTOCOL = JUDGE_KATTIS;
const bool PROTOCOL_FIXED = true;
#elif defined(QEL_JUDGE_CMS) || (defined(CMS) && !defined(QEL_JUDGE_POLYGON))
const Protocol BUILT_PROTOCOL = JUDGE_CMS;
const bool PROTOCOL_FIXED = true;
#else
const Protocol BUILT_PROTOCOL = JUDGE_POLYGON;
#if defined(QEL_JUDGE_POLYGON)
const bool PROTOCOL_FIXED = true;
#else
const bool PROTOCOL_FIXED = false;
#endif
#endif

// The program's one judging state: the protocol in force and where it writes
// beside the standard streams.
struct Judging {
  Protocol protocol;
  std::string result;    // Polygon: the RESULT file, or ""
  bool xml;              // Polygon: RESULT as XML (-appes)
  std::string feedback;  // DOMjudge and Kattis: the feedback directory
  bool leftToChecker;    // the interactor wrote for a checker (report)
};

inline Judging& judging() {
  static Judging state = {BUILT_PROTOCOL, "", false, "", false};
  return state;
}

// How the program ends; with nothing to destroy, so that the handlers that
// run at exit can read it after every destructor.
struct Ending {
  const char* program;  // "checker" or "interactor" once a front end runs, else NULL
  bool verdictGiven;    // quit has begun
  bool exiting;         // the program is already ending (exit): leave with _Exit
  bool stdoutClosed;    // the interactor closed its channel on standard output
};

inline Ending& ending() {
  static Ending state = {NULL, false, false, false};
  return state;
}

// checkStandardOutput ends a program other than a checker or an interactor
// (a generator, a validator) whose standard output could not all be written
// with status 1 and a message, whatever status it chose: a test that was not
// written must not pass as written.
inline void checkStandardOutput() {
  const Ending& state = ending();
  if (state.program != NULL || state.stdoutClosed) return;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
  std::fprintf(stderr, "qel: standard output cannot be written: %s\n", std::strerror(errno));
  std::_Exit(1);
}

// watchStandardOutput registers the check once, as the program starts, so
// that it runs after everything that main and later destructors wrote.
inline bool watchStandardOutput() {
  static const bool registered = std::atexit(checkStandardOutput) == 0;
  return registered;
}
static const bool standardOutputWatched = watchStandardOutput();

inline bool isDirectory(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == S_IFDIR;
}

// sameFile tells whether two paths name one existing file.
inline bool sameFile(const std::string& a, const std::string& b) {
  struct stat x, y;
  if (stat(a.c_str(), &x) != 0 || stat(b.c_str(), &y) != 0) return false;
#if defined(_WIN32)
  return a == b;
#else
  return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
#endif
}

// pointsText shows a score with ten decimals, trailing zeros (and a bare
// point) removed: 0.3333333333, 0.5, 1.
inline std::string pointsText(double score) {
  std::string text = numberText("%.10f", score);
  while (!text.empty() && text[text.size() - 1] == '0') text.erase(text.size() - 1);
  if (!text.empty() && text[text.size() - 1] == '.') text.erase(text.size() - 1);
  return text.empty() || text == "-" ? "0" : text;
}

inline std::string xmlEscaped(const std::string& text) {
  std::string escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += text[i];
    }
  }
  return escaped;
}

// oneLine replaces line ends, so that a message stays on the line the
// protocol gives it.
inline std::string oneLine(std::string text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || text[i] == '\r') text[i] = ' ';
  return text;
}

// writeFile replaces the file at path with text and tells whether it could.
inline bool writeFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == NULL) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return (std::fclose(f) == 0) && written;
}

// leave ends the program with status; inside exit's own handlers, where
// exit may not be called again, with _Exit after flushing standard output.
[[noreturn]] inline void leave(int status) {
  if (!ending().exiting) std::exit(status);
  if (!ending().stdoutClosed) std::fflush(stdout);
  std::_Exit(status);
}

// Polygon and the testlib-style judges: exit status 0 accepted, 1 wrong
// answer, 2 presentation error, 3 judge failure, 7 points. Without RESULT the
// verdict line goes to standard error; with it RESULT holds the bare message
// (a score before it), or with -appes an XML document, and standard error
// only points there.
[[noreturn]] inline void quitPolygon(Verdict verdict, double score, const std::string& message) {
  static const char* const WORD[5] = {"ok", "wrong answer", "wrong output format", "FAIL",
                                      "points"};
  static const char* const OUTCOME[5] = {"accepted", "wrong-answer", "presentation-error", "fail",
                                         "points"};
  static const int STATUS[5] = {0, 1, 2, 3, 7};
  const Judging& state = judging();
  const std::string text = verdict == PARTIAL ? pointsText(score) + " " + message : message;
  if (state.result.empty()) {
    std::fprintf(stderr, "%s %s\n", WORD[verdict], text.c_str());
    leave(STATUS[verdict]);
  }
  std::string content = text;
  if (state.xml) {
    content = std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"") +
              OUTCOME[verdict] + "\"";
    if (verdict == PARTIAL) content += " points = \"" + pointsText(score) + "\"";
    content += ">" + xmlEscaped(message) + "</result>";
  }
  if (!writeFile(state.result, content)) {
    const std::string reason = std::strerror(errno);
    std::fprintf(stderr, "FAIL cannot write the result file %s: %s (the verdict: %s %s)\n",
                 state.result.c_str(), reason.c_str(), WORD[verdict], text.c_str());
    leave(3);
  }
  std::fputs("See file to check exit message\n", stderr);
  leave(STATUS[verdict]);
}

// DOMjudge and Kattis: exit status 42 accepted (points too, with score.txt),
// 43 wrong, 1 judge failure; the message in FEEDBACK_DIR/judgemessage.txt
// only, since DOMjudge shows the jury that file and standard error together.
// Standard error carries it only when the feedback cannot be written.
[[noreturn]] inline void quitKattis(Verdict verdict, double score, const std::string& message) {
  const std::string& dir = judging().feedback;
  bool written = !dir.empty() && writeFile(dir + "/judgemessage.txt", message + "\n");
  if (written && verdict == PARTIAL)
    written = writeFile(dir + "/score.txt", numberText("%.17g", score) + "\n");
  if (!written) {
    if (!dir.empty()) {
      std::fprintf(stderr, "cannot write the feedback files in %s: %s; ", dir.c_str(),
                   std::strerror(errno));
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    leave(1);
  }
  if (verdict == JUDGE_FAILURE) leave(1);
  leave(verdict == ACCEPTED || verdict == PARTIAL ? 42 : 43);
}

// CMS: the score alone on standard output line 1, as many digits as read back
// the same double; on standard error translate:success, translate:partial or
// translate:wrong, then ADMIN_MESSAGE: and the message; exit status 0. A
// judge failure exits with 1, its message on standard error.
[[noreturn]] inline void quitCms(Verdict verdict, double score, const std::string& message) {
  if (verdict == JUDGE_FAILURE) {
    std::fprintf(stderr, "%s\n", oneLine(message).c_str());
    leave(1);
  }
  const char* const word = verdict == ACCEPTED  ? "success"
                           : verdict == PARTIAL ? "partial"
                                                : "wrong";
  const double points = verdict == ACCEPTED ? 1 : verdict == PARTIAL ? score : 0;
  const std::string shown = numberText("%.17g", points);
  if (std::printf("%s\n", shown.c_str()) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "the score cannot be written: %s\n", std::strerror(errno));
    leave(1);
  }
  std::fprintf(stderr, "translate:%s\nADMIN_MESSAGE: %s\n", word, oneLine(message).c_str());
  leave(0);
}

}  // namespace detail

// quit ends the program with the verdict, the score (for PARTIAL, in [0, 1])
// and the message, in the protocol's form. A verdict that cannot be written
// ends with the protocol's judge failure instead, never as accepted; so does
// an acceptance by an interactor that left judging to a checker (report) on
// a judge that runs none after it.
[[noreturn]] inline void quit(Verdict verdict, double score, const std::string& message) {
  detail::Judging& state = detail::judging();
  detail::ending().verdictGiven = true;
  if (!detail::ending().stdoutClosed) std::fflush(stdout);
  if (verdict == PARTIAL && !(score >= 0 && score <= 1)) {
    quit(JUDGE_FAILURE, 0,
         "partial score " + detail::numberText("%f", score) + " outside [0, 1]: " + message);
  }
  if ((verdict == ACCEPTED || verdict == PARTIAL) && state.leftToChecker &&
      state.protocol != detail::JUDGE_POLYGON) {
    quit(JUDGE_FAILURE, 0,
         "the interactor left judging to a checker (report), but this judge runs none after it; "
         "judge the answer in the interactor (" +
             message + ")");
  }
  switch (state.protocol) {
    case detail::JUDGE_KATTIS:
      detail::quitKattis(verdict, score, message);
    case detail::JUDGE_CMS:
      detail::quitCms(verdict, score, message);
    default:
      detail::quitPolygon(verdict, score, message);
  }
}

// accept ends the program: the answer is right. The message is printf's.
[[noreturn]] QEL_PRINTF_FORMAT(1, 2) inline void accept(const char* format, ...) {
  QEL_FORMAT_MESSAGE(message, format);
  quit(ACCEPTED, 1, message);
}

// wrongAnswer ends the program: the contestant's answer is wrong.
[[noreturn]] QEL_PRINTF_FORMAT(1, 2) inline void wrongAnswer(const char* format, ...) {
  QEL_FORMAT_MESSAGE(message, format);
  quit(WRONG_ANSWER, 0, message);
}

// presentationError ends the program: the contestant's output is malformed
// (a wrong answer on judges without the verdict).
[[noreturn]] QEL_PRINTF_FORMAT(1, 2) inline void presentationError(const char* format, ...) {
  QEL_FORMAT_MESSAGE(message, format);
  quit(PRESENTATION_ERROR, 0, message);
}

// judgeFailure ends the program: the input, the answer or the checker is at
// fault, not the contestant.
[[noreturn]] QEL_PRINTF_FORMAT(1, 2) inline void judgeFailure(const char* format, ...) {
  QEL_FORMAT_MESSAGE(message, format);
  quit(JUDGE_FAILURE, 0, message);
}

// partial ends the program with a score in [0, 1] (outside it is a judge failure).
[[noreturn]] QEL_PRINTF_FORMAT(2, 3) inline void partial(double score, const char* format, ...) {
  QEL_FORMAT_MESSAGE(message, format);
  quit(PARTIAL, score, message);
}

// The end functions of the checker's three scanners: a format fault is the
// fault of the file's owner, and its message names the file.
inline void endOutput(const char* message, int line, int position) {
  presentationError("output, line %d, position %d: %s", line, position, message);
}
inline void endAnswer(const char* message, int line, int position) {
  judgeFailure("answer, line %d, position %d: %s", line, position, message);
}
inline void endInput(const char* message, int line, int position) {
  judgeFailure("input, line %d, position %d: %s", line, position, message);
}

namespace detail {

// verdictMissing ends a checker or interactor that is ending (exit) without a
// verdict as a judge failure, not with the status it chose.
inline void verdictMissing() {
  Ending& state = ending();
  if (state.verdictGiven || state.program == NULL) return;
  state.exiting = true;
  judgeFailure("the %s ended without a verdict", state.program);
}

// readFailure is the read error function of the front ends' files: a file
// that stops being readable is the judge's failure, not a crash.
inline void readFailure(const char* source, const char* reason) {
  judgeFailure("%s cannot be read: %s", source, reason);
}

// The file roles of a front end: a fault of each is its owner's.
enum Role { INPUT_FILE, OUTPUT_FILE, ANSWER_FILE };

// openToRead returns the stream of the file at path ("": standard input),
// after making sure it can be read at all (a directory cannot). A missing
// contestant's output is a presentation error; any other file that cannot
// be read is a judge failure naming the path and the system's reason.
inline FILE* openToRead(const std::string& path, Role role) {
  static const char* const NAME[3] = {"input", "output", "answer"};
  const char* const shown = path.empty() ? "standard input" : path.c_str();
  FILE* file = path.empty() ? stdin : std::fopen(path.c_str(), "rb");
  if (file != NULL) {
    const int c = std::getc(file);
    if (c != EOF) std::ungetc(c, file);
  }
  if (file == NULL || std::ferror(file)) {
    const int reason = errno;
    if (role == OUTPUT_FILE && reason == ENOENT)
      presentationError("output %s cannot be read: %s", shown, std::strerror(reason));
    judgeFailure("%s %s cannot be read: %s", NAME[role], shown, std::strerror(reason));
  }
  return file;
}

// guardDescriptors holds each standard descriptor closed at the start with
// /dev/null, since a file opened next would take its number and be read or
// written as the stream; one the protocol needs is a judge failure.
inline void guardDescriptors(bool input, bool output, bool error) {
#if defined(__unix__) || defined(__APPLE__)
  static const char* const NAME[3] = {"input", "output", "error"};
  const bool needed[3] = {input, output, error};
  int missing = -1;
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
    if (needed[fd] && missing < 0) missing = fd;
  }
  if (missing >= 0) judgeFailure("standard %s is closed", NAME[missing]);
#else
  (void)input;
  (void)output;
  (void)error;
#endif
}

}  // namespace detail

// equalsIgnoreCase compares two strings with ASCII letters folded to lower case.
inline bool equalsIgnoreCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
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

namespace detail {

// The judge's call of a checker or an interactor: which path is which file.
// "" stands for a standard stream (DOMjudge's and Kattis's output on standard
// input, CMS's input to its manager).
struct Call {
  Protocol protocol;
  std::string input, output, answer;
  std::string toContestant;        // CMS's FIFO to the contestant
  std::vector<std::string> flags;  // the arguments after the files (Kattis)
  std::string testset, group;      // Polygon's --testset and --group
};

enum Program { CHECKER, INTERACTOR };

inline std::string programName(int argc, char* argv[], Program program) {
  return argc > 0 && argv[0] != NULL ? argv[0] : program == CHECKER ? "checker" : "interactor";
}

// polygonArguments returns the arguments without Polygon's --testset NAME and
// --group NAME, which it keeps in call.
inline std::vector<std::string> polygonArguments(int argc, char* argv[], Call& call) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i] != NULL ? argv[i] : "";
    if ((a == "--testset" || a == "--group") && i + 1 < argc) {
      (a == "--testset" ? call.testset : call.group) = argv[++i];
    } else {
      rest.push_back(a);
    }
  }
  return rest;
}

// detectProtocol returns the protocol fixed by the build, or tells it by the
// call: the third file is a directory only on DOMjudge and Kattis.
inline Protocol detectProtocol(int argc, char* argv[]) {
  if (PROTOCOL_FIXED) return BUILT_PROTOCOL;
  Call ignored;
  const std::vector<std::string> arguments = polygonArguments(argc, argv, ignored);
  return arguments.size() >= 3 && isDirectory(arguments[2]) ? JUDGE_KATTIS : JUDGE_POLYGON;
}

inline void requirePath(const std::string& path, const char* what) {
  if (path.empty()) judgeFailure("the %s was given as an empty path", what);
}

// checker INPUT OUTPUT ANSWER [RESULT [-appes]], interactor INPUT OUTPUT
// [ANSWER [RESULT [-appes]]] (OUTPUT the file for the checker); RESULT is
// set before any fault is reported, so that the judge finds the report.
inline Call callOfPolygon(int argc, char* argv[], Program program) {
  Call call;
  call.protocol = JUDGE_POLYGON;
  const std::vector<std::string> a = polygonArguments(argc, argv, call);
  const size_t RESULT = 3;  // after INPUT OUTPUT ANSWER in both calls
  if (a.size() > RESULT && !a[RESULT].empty()) judging().result = a[RESULT];
  if (a.size() > RESULT + 1 && a[RESULT + 1] == "-appes") judging().xml = true;
  const size_t least = program == CHECKER ? 3 : 2;
  if (a.size() < least || a.size() > RESULT + 2) {
    judging().result.clear();
    judgeFailure("usage: %s %s", programName(argc, argv, program).c_str(),
                 program == CHECKER ? "INPUT OUTPUT ANSWER [RESULT [-appes]]"
                                    : "INPUT OUTPUT [ANSWER [RESULT [-appes]]]");
  }
  if (a.size() == RESULT + 2 && a[RESULT + 1] != "-appes")
    judgeFailure("unexpected argument '%s' after the result file", a[RESULT + 1].c_str());
  call.input = a[0];
  call.output = a[1];
  if (a.size() > 2) call.answer = a[2];
  requirePath(call.input, "input");
  requirePath(call.output, "output");
  if (program == CHECKER || a.size() > 2) requirePath(call.answer, "answer");
  // What is written (the result file; the interactor's output for the
  // checker) must not be a file the judge gave to be read.
  std::vector<std::string> read, written;
  read.push_back(call.input);
  read.push_back(call.answer);
  (program == CHECKER ? read : written).push_back(call.output);
  written.push_back(judging().result);
  for (size_t w = 0; w < written.size(); ++w) {
    for (size_t r = 0; r < read.size(); ++r) {
      if (written[w].empty() || !sameFile(written[w], read[r])) continue;
      judging().result.clear();
      judgeFailure("%s is given to be read and written", written[w].c_str());
    }
  }
  if (program == INTERACTOR && sameFile(call.output, judging().result)) {
    judging().result.clear();
    judgeFailure("%s is given as the output and as the result file", call.output.c_str());
  }
  return call;
}

// checker INPUT ANSWER FEEDBACK_DIR [ARGS...] < OUTPUT, interactor INPUT
// ANSWER FEEDBACK_DIR: only the feedback directory is written.
inline Call callOfKattis(int argc, char* argv[], Program program) {
  Call call;
  call.protocol = JUDGE_KATTIS;
  if (argc >= 4 && argv[3] != NULL && isDirectory(argv[3])) judging().feedback = argv[3];
  if (argc < 4) {
    judgeFailure("usage: %s INPUT ANSWER FEEDBACK_DIR%s", programName(argc, argv, program).c_str(),
                 program == CHECKER ? " [ARGS...] < OUTPUT" : "");
  }
  if (judging().feedback.empty()) {
    judgeFailure("the feedback directory '%s' is not a directory", argv[3] != NULL ? argv[3] : "");
  }
  call.input = argv[1] != NULL ? argv[1] : "";
  call.answer = argv[2] != NULL ? argv[2] : "";
  for (int i = 4; i < argc; ++i) call.flags.push_back(argv[i] != NULL ? argv[i] : "");
  requirePath(call.input, "input");
  requirePath(call.answer, "answer");
  return call;
}

// checker INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT; manager FIFO_FROM_USER
// FIFO_TO_USER with the input on standard input.
inline Call callOfCms(int argc, char* argv[], Program program) {
  Call call;
  call.protocol = JUDGE_CMS;
  if (argc < (program == CHECKER ? 4 : 3)) {
    judgeFailure("usage: %s %s", programName(argc, argv, program).c_str(),
                 program == CHECKER ? "INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT"
                                    : "FIFO_FROM_USER FIFO_TO_USER < INPUT");
  }
  if (program == CHECKER) {
    call.input = argv[1];
    call.answer = argv[2];
    call.output = argv[3];
    requirePath(call.input, "input");
    requirePath(call.answer, "answer");
    requirePath(call.output, "output");
  } else {
    call.output = argv[1];
    call.toContestant = argv[2];
    requirePath(call.output, "FIFO from the contestant");
    requirePath(call.toContestant, "FIFO to the contestant");
  }
  return call;
}

// callOf reads the judge's call of a program in the protocol in force and
// makes that protocol the program's.
inline Call callOf(int argc, char* argv[], Program program) {
  Judging& state = judging();
  if (ending().program == NULL) std::atexit(verdictMissing);
  ending().program = program == CHECKER ? "checker" : "interactor";
  state.protocol = detectProtocol(argc, argv);
  Call call;
  if (state.protocol == JUDGE_KATTIS) {
    call = callOfKattis(argc, argv, program);
  } else if (state.protocol == JUDGE_CMS) {
    call = callOfCms(argc, argv, program);
  } else {
    call = callOfPolygon(argc, argv, program);
  }
  // The streams the protocol reads or writes: the contestant's output on
  // DOMjudge and Kattis, an interactor's channel, CMS's score and text.
  const bool cms = state.protocol == JUDGE_CMS, kattis = state.protocol == JUDGE_KATTIS;
  if (program == CHECKER) {
    guardDescriptors(kattis, cms, cms);
  } else {
    guardDescriptors(true, true, cms);
  }
  return call;
}

}  // namespace detail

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
        caseSensitive(call.protocol != detail::JUDGE_KATTIS),
        spaceChangeSensitive(false),
        absoluteTolerance(-1),
        relativeTolerance(-1),
        input(detail::openToRead(call.input, detail::INPUT_FILE), endInput, lang),
        output(detail::openToRead(call.output, detail::OUTPUT_FILE), endOutput, lang),
        answer(detail::openToRead(call.answer, detail::ANSWER_FILE), endAnswer, lang) {
    output.setCrlf(true);
    answer.setCrlf(true);
    // A file that stops being readable is the judge's failure, not a crash.
    input.setReadError(detail::readFailure, call.input.c_str());
    output.setReadError(detail::readFailure,
                        call.output.empty() ? "standard input" : call.output.c_str());
    answer.setReadError(detail::readFailure, call.answer.c_str());
    output.skipBom();
    answer.skipBom();
    if (call.protocol == detail::JUDGE_KATTIS) readValidatorArguments();
  }

  // A checker that returns from main without a verdict has not judged:
  // that is a judge failure, not an acceptance by exit status 0. (The verdict
  // functions end the program without destroying the checker.)
  ~Checker() { judgeFailure("the checker ended without a verdict"); }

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

 private:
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

// ---------------------------------------------------------------------------
// Interaction. An interactor talks with the contestant's program and ends
// with a verdict as a checker does. Its calls:
//   Polygon   interactor INPUT OUTPUT [ANSWER [RESULT [-appes]]], the
//             contestant on standard input and output; OUTPUT is the file
//             for the checker that runs afterwards (report);
//   Kattis    interactor INPUT ANSWER FEEDBACK_DIR, wired the same way;
//   CMS       manager FIFO_FROM_USER FIFO_TO_USER < INPUT, a Communication
//             task with one contestant process.
// ---------------------------------------------------------------------------

namespace detail {

// The two streams to and from the contestant.
struct Channel {
  FILE* in;
  FILE* out;
};

#if defined(__GLIBC__)
// A FIFO read end opened before any writer reads as ended until one comes;
// waiting in poll first, which reports the end only once a writer has come
// and gone, reads it as a pipe: the contestant's output, whenever it starts.
inline ssize_t readWhenWritten(void* cookie, char* buffer, size_t size) {
  const int fd = *static_cast<int*>(cookie);
  for (;;) {
    struct pollfd ready = {fd, POLLIN, 0};
    if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return -1;
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || (errno != EAGAIN && errno != EINTR)) return got;
  }
}
inline int closeDescriptor(void* cookie) { return ::close(*static_cast<int*>(cookie)); }

// fifoDescriptor holds the FIFO's descriptor for its stream: one channel per
// program, and nothing allocated that a verdict's exit would leave behind.
inline int& fifoDescriptor() {
  static int fd = -1;
  return fd;
}
#endif

// openFifos opens CMS's FIFOs without depending on the order in which the
// contestant opens its ends: the reading end is opened first without
// waiting, so that a contestant opening its output first does not block;
// then the writing end, which waits for the contestant's reading end. The
// reading end is read through poll (readWhenWritten), so that no read sees
// an end of file before the contestant's output is there, and none is
// missed when the contestant has written and gone before the manager reads.
inline Channel openFifos(const std::string& fromUser, const std::string& toUser) {
  Channel channel = {NULL, NULL};
#if defined(__unix__) || defined(__APPLE__)
  const int early = ::open(fromUser.c_str(), O_RDONLY | O_NONBLOCK);
  if (early < 0)
    judgeFailure("the FIFO %s cannot be opened: %s", fromUser.c_str(), std::strerror(errno));
#endif
  channel.out = std::fopen(toUser.c_str(), "wb");
  if (channel.out == NULL)
    judgeFailure("the FIFO %s cannot be opened: %s", toUser.c_str(), std::strerror(errno));
#if defined(__GLIBC__)
  cookie_io_functions_t io = {readWhenWritten, NULL, NULL, closeDescriptor};
  fifoDescriptor() = early;
  channel.in = fopencookie(&fifoDescriptor(), "rb", io);
#elif defined(__unix__) || defined(__APPLE__)
  // Elsewhere the end is opened again, waiting for the contestant's writer.
  channel.in = std::fopen(fromUser.c_str(), "rb");
  ::close(early);
#else
  channel.in = std::fopen(fromUser.c_str(), "rb");
#endif
  if (channel.in == NULL)
    judgeFailure("the FIFO %s cannot be opened: %s", fromUser.c_str(), std::strerror(errno));
  return channel;
}

inline Channel channelOf(const Call& call) {
#if defined(SIGPIPE)
  // A contestant that stops reading makes a write fail with EPIPE instead of
  // ending the interactor.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  if (call.protocol == JUDGE_CMS) return openFifos(call.output, call.toContestant);
  Channel channel = {stdin, stdout};
  return channel;
}

}  // namespace detail

// Interactor opens the test's input (strict, a fault there is a judge
// failure) and reads the contestant lazily, so that no read waits for more
// than it needs, with "\r\n" taken as a line end; a malformed line from the
// contestant is a presentation error (a wrong answer on DOMjudge and Kattis)
// with its line and position. A contestant that stops reading is judged by
// what it wrote, not a crash: SIGPIPE is ignored where it exists, and send() checks
// every write.
class Interactor {
 public:
  Interactor(int argc, char* argv[], Lang lang = ENGLISH)
      : call(detail::callOf(argc, argv, detail::INTERACTOR)),
        input(detail::openToRead(call.input, detail::INPUT_FILE), endInput, lang),
        channel(detail::channelOf(call)),
        contestant(channel.in, endOutput, lang),
        answerPath(call.answer),
        forChecker(NULL),
        answerLang(lang),
        stoppedReading(false) {
    input.setReadError(detail::readFailure,
                       call.input.empty() ? "standard input" : call.input.c_str());
    contestant.setInteractive(true);
    contestant.setCrlf(true);
    contestant.setReadError(detail::readFailure, "the contestant's output");
    if (call.protocol == detail::JUDGE_POLYGON) {
      forChecker = std::fopen(call.output.c_str(), "wb");
      if (forChecker == NULL)
        judgeFailure("output %s cannot be written: %s", call.output.c_str(), std::strerror(errno));
    }
  }

  // An interactor that returns from main without a verdict has not judged: a
  // judge failure, as for a checker.
  ~Interactor() {
    if (forChecker != NULL) std::fclose(forChecker);
    judgeFailure("the interactor ended without a verdict");
  }

  Interactor(const Interactor&) = delete;
  Interactor& operator=(const Interactor&) = delete;

 private:
  const detail::Call call;  // read first: a fault in it is reported where the judge looks

 public:
  Scanner input;  // the test's input

 private:
  detail::Channel channel;  // opened before the contestant's scanner adopts its input

 public:
  Scanner contestant;      // what the contestant writes
  std::string answerPath;  // the answer file's path, or "" (CMS passes none; Polygon may not)

  // answer returns a scanner over the answer file (opened at the first call,
  // "\r\n" a line end, a fault in it a judge failure), for an interactor that
  // judges by itself; on a call without an answer file it is a judge failure.
  Scanner& answer() {
    if (answerScanner.get() != NULL) return *answerScanner;
    if (answerPath.empty()) judgeFailure("the judge gave the interactor no answer file");
    FILE* file = detail::openToRead(answerPath, detail::ANSWER_FILE);
    answerScanner.reset(new Scanner(file, endAnswer, answerLang));
    answerScanner->setCrlf(true);
    answerScanner->setReadError(detail::readFailure, answerPath.c_str());
    return *answerScanner;
  }

  // checkerFollows tells whether the judge runs a checker on the file that
  // report writes (Polygon's protocol); elsewhere the interactor judges alone.
  bool checkerFollows() const { return call.protocol == detail::JUDGE_POLYGON; }

  // send writes printf's text to the contestant and flushes it. A
  // contestant that no longer reads (a broken pipe) gets nothing more: the
  // interactor reads on, and what the contestant wrote decides, so that the
  // verdict does not depend on when it stopped. Any other write error, and a
  // send after closeChannel, is a judge failure.
  QEL_PRINTF_FORMAT(2, 3) void send(const char* format, ...) {
    if (stoppedReading) return;
    QEL_FORMAT_MESSAGE(text, format);
    if (channel.out == NULL) judgeFailure("the interactor sent after closing the channel");
    if (std::fwrite(text.data(), 1, text.size(), channel.out) == text.size() &&
        std::fflush(channel.out) == 0)
      return;
    writeFailed(errno);
  }

  // closeChannel closes the stream to the contestant, which then sees the
  // end of its input: the dialogue is over. No verdict touches it afterwards.
  void closeChannel() {
    if (channel.out == NULL) return;
    const bool flushed = stoppedReading || std::fflush(channel.out) == 0;
    const int reason = errno;
    if (channel.out == stdout) detail::ending().stdoutClosed = true;
    std::fclose(channel.out);
    channel.out = NULL;
    if (!flushed) writeFailed(reason);
  }

  // report writes printf's text to the file for the checker (Polygon's
  // OUTPUT); a failed write is a judge failure. Where no checker follows
  // (DOMjudge, Kattis, CMS) nothing is written, and an acceptance afterwards
  // is a judge failure: the answer would go unjudged.
  QEL_PRINTF_FORMAT(2, 3) void report(const char* format, ...) {
    if (forChecker == NULL) {
      detail::judging().leftToChecker = true;
      return;
    }
    QEL_FORMAT_MESSAGE(text, format);
    if (std::fwrite(text.data(), 1, text.size(), forChecker) != text.size() ||
        std::fflush(forChecker) != 0)
      judgeFailure("the output for the checker cannot be written: %s", std::strerror(errno));
  }

 private:
  // writeFailed: a broken pipe is the contestant's doing, and stops the
  // writing; anything else (a full disk, a closed descriptor) the judge's.
  void writeFailed(int reason) {
    if (reason != EPIPE)
      judgeFailure("the interactor cannot write to the contestant: %s", std::strerror(reason));
    stoppedReading = true;
    if (channel.out != NULL) std::clearerr(channel.out);
  }

  FILE* forChecker;
  Lang answerLang;
  bool stoppedReading;
  std::unique_ptr<Scanner> answerScanner;
};

// ---------------------------------------------------------------------------
// Validation. A validator reads a test's input on standard input and says
// whether it is valid:
//   Polygon (and without a definition)  validator [--testset NAME] [--group
//       NAME] < INPUT; exit status 0 valid, 3 invalid with the message on
//       standard error;
//   Kattis (QEL_JUDGE_KATTIS)  validator [input_validator_flags] < INPUT;
//       exit status 42 valid, 43 invalid, the message on standard error.
// ---------------------------------------------------------------------------

// Validator reads the test's input on standard input, strictly, as
// `input`: every read, named read, ensure and coverage record of a Scanner
// works on it. The first fault ends the program as invalid, with
// "input, line L, position P: MESSAGE" on standard error. When the
// validator is destroyed (main returns) the input must be at its end
// (msgNotEof otherwise); then the program ends as valid.
class Validator {
 public:
  Validator(int argc, char* argv[], Lang lang = ENGLISH)
      : call(), input(stdin, endInvalid, lang), arguments(argumentsOf(argc, argv)) {}

  ~Validator() {
    input.readEof();
    std::fflush(stdout);
    std::exit(detail::BUILT_PROTOCOL == detail::JUDGE_KATTIS ? 42 : 0);
  }

  Validator(const Validator&) = delete;
  Validator& operator=(const Validator&) = delete;

 private:
  detail::Call call;  // Polygon's --testset and --group

 public:
  Scanner input;  // the test's input

  // testset and group return Polygon's --testset and --group, or "".
  const std::string& testset() const { return call.testset; }
  const std::string& group() const { return call.group; }

  // arguments holds the other arguments: DOMjudge's and Kattis's
  // input_validator_flags.
  const std::vector<std::string> arguments;

 private:
  std::vector<std::string> argumentsOf(int argc, char* argv[]) {
    if (detail::BUILT_PROTOCOL == detail::JUDGE_KATTIS) {
      std::vector<std::string> all;
      for (int i = 1; i < argc; ++i) all.push_back(argv[i] != NULL ? argv[i] : "");
      return all;
    }
    return detail::polygonArguments(argc, argv, call);
  }

  static void endInvalid(const char* message, int line, int position) {
    std::fflush(stdout);
    std::fprintf(stderr, "input, line %d, position %d: %s\n", line, position, message);
    std::exit(detail::BUILT_PROTOCOL == detail::JUDGE_KATTIS ? 43 : 3);
  }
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
  MultipleRecursiveGenerator(unsigned m, const std::vector<unsigned>& c)
      : order(static_cast<int>(c.size())), modulus(m), coefficients(c), state(c.size(), 0) {
    QEL_CHECK(order >= 1 && modulus >= 1);
    setSeed(0);
  }

  // setSeed restarts the sequence: the state becomes the k values following
  // seed (counting in 32 bits, then modulo m), and k steps are discarded.
  void setSeed(unsigned seed) {
    for (size_t i = 0; i < state.size(); ++i) {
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
    const size_t k = state.size();
    for (size_t i = 0; i < k; ++i) {
      r = (r + static_cast<ull>(coefficients[i]) * state[i] % modulus) % modulus;
      if (i < k - 1) state[i] = state[i + 1];
    }
    state[k - 1] = static_cast<unsigned>(r);
    return static_cast<unsigned>(r);
  }

 private:
  int order;
  unsigned modulus;
  std::vector<unsigned> coefficients;
  std::vector<unsigned> state;
};

// A request that no draw can meet (k values from a smaller range, a partition
// below its minimum, a malformed pattern) stops the program with what was
// asked, in every build.
[[noreturn]] QEL_PRINTF_FORMAT(1, 2) inline void requestFailed(const char* format, ...) {
  QEL_FORMAT_MESSAGE(message, format);
  std::fflush(stdout);
  std::fprintf(stderr, "qel: %s\n", message.c_str());
  std::abort();
}

// toSigned returns the ll with the bits of x, without the implementation-defined
// conversion of values above LLONG_MAX.
inline ll toSigned(ull x) {
  return x <= static_cast<ull>(LLONG_MAX) ? static_cast<ll>(x) : -static_cast<ll>(~x) - 1;
}

namespace detail {

// The weighted draws' closed form. The largest of k uniform values in [0, 1)
// has the law of U^(1/k) for one uniform U; it is computed as 2^(log2(U) / k)
// in fixed point, in integers only, because a C library's pow or log may
// differ in the last bit between platforms and the draws must not.

// Fractional bits of the logarithm and of the exponent.
const int LOG_BITS = 57;

// minusLog2 returns -log2(r / 2^64) for r > 0, in (0, 64], with LOG_BITS
// fractional bits (truncated): the leading bit gives the integer part, then
// each squaring of the rest, in [1, 2), gives one bit of the fraction.
inline ull minusLog2(ull r) {
  int e = 63;
  while ((r >> e) == 0) --e;
  ull x = r << (63 - e);  // r / 2^e with 63 fractional bits
  ull fraction = 0;
  for (int i = 0; i < LOG_BITS; ++i) {
    const Wide square = multiplyWide(x, x);  // in [1, 4), 126 fractional bits
    const bool twoOrMore = (square.hi >> 63) != 0;
    fraction = (fraction << 1) | (twoOrMore ? 1u : 0u);
    x = twoOrMore ? square.hi : (square.hi << 1) | (square.lo >> 63);
  }
  return (static_cast<ull>(64 - e) << LOG_BITS) - fraction;
}

// twoToMinus returns 2^(-f / 2^LOG_BITS) for f < 2^LOG_BITS as a fraction of
// 2^64, below 1: a product of the roots 2^(-2^-i) of the set bits of f.
inline ull twoToMinus(ull f) {
  // 2^(-2^-i) for i = 1..LOG_BITS, times 2^64, rounded down.
  static const ull ROOTS[LOG_BITS] = {
      0xB504F333F9DE6484ull, 0xD744FCCAD69D6AF4ull, 0xEAC0C6E7DD24392Eull, 0xF5257D152486CC2Cull,
      0xFA83B2DB722A033Aull, 0xFD3E0C0CF486C174ull, 0xFE9E115C7B8F884Bull, 0xFF4ECB59511EC8A5ull,
      0xFFA756521C8DAED1ull, 0xFFD3A751C0F7E10Bull, 0xFFE9D2B2F7DB2755ull, 0xFFF4E91BFF1B8C3Dull,
      0xFFFA747EA0040664ull, 0xFFFD3A3B7814EB53ull, 0xFFFE9D1CC60DDAB1ull, 0xFFFF4E8E25879BFAull,
      0xFFFFA7470363F451ull, 0xFFFFD3A37DDA0313ull, 0xFFFFE9D1BDF703AEull, 0xFFFFF4E8DEBE025Eull,
      0xFFFFFA746F4FA150ull, 0xFFFFFD3A37A3F8B0ull, 0xFFFFFE9D1BD1065Aull, 0xFFFFFF4E8DE845ADull,
      0xFFFFFFA746F41376ull, 0xFFFFFFD3A37A05E3ull, 0xFFFFFFE9D1BD01FBull, 0xFFFFFFF4E8DE80C0ull,
      0xFFFFFFFA746F4050ull, 0xFFFFFFFD3A37A024ull, 0xFFFFFFFE9D1BD011ull, 0xFFFFFFFF4E8DE808ull,
      0xFFFFFFFFA746F404ull, 0xFFFFFFFFD3A37A02ull, 0xFFFFFFFFE9D1BD01ull, 0xFFFFFFFFF4E8DE80ull,
      0xFFFFFFFFFA746F40ull, 0xFFFFFFFFFD3A37A0ull, 0xFFFFFFFFFE9D1BD0ull, 0xFFFFFFFFFF4E8DE8ull,
      0xFFFFFFFFFFA746F4ull, 0xFFFFFFFFFFD3A37Aull, 0xFFFFFFFFFFE9D1BDull, 0xFFFFFFFFFFF4E8DEull,
      0xFFFFFFFFFFFA746Full, 0xFFFFFFFFFFFD3A37ull, 0xFFFFFFFFFFFE9D1Bull, 0xFFFFFFFFFFFF4E8Dull,
      0xFFFFFFFFFFFFA746ull, 0xFFFFFFFFFFFFD3A3ull, 0xFFFFFFFFFFFFE9D1ull, 0xFFFFFFFFFFFFF4E8ull,
      0xFFFFFFFFFFFFFA74ull, 0xFFFFFFFFFFFFFD3Aull, 0xFFFFFFFFFFFFFE9Dull, 0xFFFFFFFFFFFFFF4Eull,
      0xFFFFFFFFFFFFFFA7ull,
  };
  ull y = ~0ull;
  for (int i = 0; i < LOG_BITS; ++i) {
    if ((f >> (LOG_BITS - 1 - i)) & 1) y = multiplyWide(y, ROOTS[i]).hi;
  }
  return y;
}

// largestOf returns floor((span + 1) (r / 2^64)^(1/k)) for k >= 2, which is
// distributed as the largest of k uniform values of [0, span] when r is
// uniform.
inline ull largestOf(ull r, ull k, ull span) {
  if (r == 0) return 0;
  const ull exponent = minusLog2(r) / k;
  const int whole = static_cast<int>(exponent >> LOG_BITS);  // at most 32 for k >= 2
  const ull y = twoToMinus(exponent & ((1ull << LOG_BITS) - 1)) >> whole;
  return span == ULLONG_MAX ? y : multiplyWide(y, span + 1).hi;
}

// sortValues sorts v in increasing order. Large arrays take a radix sort, 11
// bits a pass and only as many passes as the largest value needs, three or
// four for the values a generator draws, where a comparison sort takes about
// log2(n) passes; the order is the same.
inline void sortValues(std::vector<ull>& v) {
  if (v.size() < 1024) {
    std::sort(v.begin(), v.end());
    return;
  }
  ull largest = 0;
  for (size_t i = 0; i < v.size(); ++i) largest = std::max(largest, v[i]);
  std::vector<ull> other(v.size());
  for (int shift = 0; shift < 64 && (largest >> shift) != 0; shift += 11) {
    size_t start[2049] = {0};
    for (size_t i = 0; i < v.size(); ++i) ++start[((v[i] >> shift) & 2047) + 1];
    for (size_t d = 1; d < 2049; ++d) start[d] += start[d - 1];
    for (size_t i = 0; i < v.size(); ++i) other[start[(v[i] >> shift) & 2047]++] = v[i];
    v.swap(other);
  }
  QEL_DEBUG_CHECK(std::is_sorted(v.begin(), v.end()));
}

// FlatSet keeps distinct 64-bit values in one array by open addressing, for
// distinct(): linear memory and no allocation per value, where a tree costs
// both and most of the time of drawing a large graph.
class FlatSet {
 public:
  // FlatSet makes room for most values, at a load of at most one half.
  explicit FlatSet(size_t most) : bits(3) {
    while ((size_t(1) << bits) < 2 * most + 1) ++bits;
    slots.resize(size_t(1) << bits);
    used.resize(slots.size());
    values.reserve(most);
  }

  // insert adds v and tells whether it was new.
  bool insert(ull v) {
    const size_t mask = slots.size() - 1;
    for (size_t i = slot(v);; i = (i + 1) & mask) {
      if (!used[i]) {
        used[i] = 1;
        slots[i] = v;
        values.push_back(v);
        return true;
      }
      if (slots[i] == v) return false;
    }
  }

  std::vector<ull> values;  // in the order inserted

 private:
  // slot spreads the values by Fibonacci hashing: the high bits of a product.
  size_t slot(ull v) const {
    return static_cast<size_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - bits));
  }

  int bits;
  std::vector<ull> slots;
  std::vector<unsigned char> used;
};

}  // namespace detail

// Random draws 32- and 64-bit numbers from a multiple recursive generator of
// order 5 modulo 2^31 - 1, and everything a test generator builds on them.
//
// Every draw beyond the raw bits is a stated construction on randUInt and
// randULL, written out below, so that it gives the same values with every
// compiler, standard library and word size. The standard library's
// distributions and std::shuffle accept a Random (it is a uniform random bit
// generator) but are not reproducible: libstdc++ and libc++ draw differently.
class Random {
 public:
  // The uniform random bit generator interface: operator() is randUInt.
  typedef unsigned result_type;

  // Random() is seeded with 0; Random(seed) with seed.
  Random() { setSeed(0); }
  explicit Random(unsigned seed) { setSeed(seed); }
  // Random(argc, argv) is seeded with seedOf(argc, argv): the same arguments
  // give the same numbers, any other arguments other numbers.
  Random(int argc, char* argv[]) { setSeed(seedOf(argc, argv)); }

  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

  // seedOf hashes argv[1] to argv[argc - 1] (64-bit FNV-1a over each argument
  // and a zero byte after it, the halves folded together by xor).
  static unsigned seedOf(int argc, char* argv[]) {
    ull hash = 14695981039346656037ull;
    for (int i = 1; i < argc; ++i) {
      for (const char* p = argv[i];; ++p) {
        hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
        if (*p == '\0') break;
      }
    }
    return static_cast<unsigned>(hash ^ (hash >> 32));
  }

  // setSeed restarts the sequence: Random(s) and Random() then setSeed(s) agree.
  void setSeed(unsigned seed) {
    // As MultipleRecursiveGenerator::setSeed: seed + 1, seed + 2, ... modulo
    // 2^31 - 1 as the state, then five steps discarded.
    for (int i = 0; i < HISTORY; ++i) {
      seed = (seed + 1) % MODULUS;
      sequence[BLOCK + i] = seed;
    }
    next = HISTORY + BLOCK;
    for (int i = 0; i < HISTORY; ++i) step();
  }

  // randUInt returns 32 bits from two steps: the first value plus the second
  // shifted up by 16, wrapping.
  unsigned randUInt() {
    if (next > HISTORY + BLOCK - 2) return randUIntAcross();
    // Both steps from the block at once: one test of its end.
    const unsigned s = sequence[next] + (sequence[next + 1] << 16);
    next += 2;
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
    if (next > HISTORY + BLOCK - 4) return randULLAcross();
    // The four steps from the block at once: one test of its end.
    const unsigned* v = sequence + next;
    next += 4;
    return v[0] + (static_cast<ull>(v[1]) << 16) + (static_cast<ull>(v[2]) << 32) +
           (static_cast<ull>(v[3]) << 48);
  }

  // randSLL returns randULL's bits as a signed number.
  ll randSLL() { return static_cast<ll>(randULL()); }

  // min, max and operator() make Random a uniform random bit generator.
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return UINT_MAX; }
  result_type operator()() { return randUInt(); }

  // --- Ranges ----------------------------------------------------------------
  //
  // upTo(span) is uniform in [0, span]. With n = span + 1 values, it draws x
  // until x is at least 2^w mod n and returns x mod n, where x is randUInt
  // (w = 32) when span < 2^32 and randULL (w = 64) otherwise; the full ranges
  // take one draw as it is. The ranges below are lo + upTo(hi - lo).

  // upTo returns a number uniform in [0, span].
  ull upTo(ull span) {
    if (span <= UINT_MAX) return upTo32(static_cast<unsigned>(span));
    return upTo64(span);
  }

  // randInt returns an int uniform in [lo, hi]; lo > hi stops the program.
  int randInt(int lo, int hi) { return static_cast<int>(randLL(lo, hi)); }

  // randLL returns an ll uniform in [lo, hi]; lo > hi stops the program.
  ll randLL(ll lo, ll hi) {
    if (lo > hi) requestFailed("randLL(%lld, %lld): lo > hi", lo, hi);
    return toSigned(static_cast<ull>(lo) + upTo(static_cast<ull>(hi) - static_cast<ull>(lo)));
  }

  // randULL returns an ull uniform in [lo, hi]; lo > hi stops the program.
  ull randULL(ull lo, ull hi) {
    if (lo > hi) requestFailed("randULL(%llu, %llu): lo > hi", lo, hi);
    return lo + upTo(hi - lo);
  }

  // randDouble returns lo + (hi - lo) u, each step rounded to double and
  // drawn again while it rounds to hi, where u = (randULL() >> 11) / 2^53;
  // lo == hi gives lo. Where hi - lo exceeds the doubles, it is computed in
  // halves, 2 (lo / 2 + (hi / 2 - lo / 2) u). Bounds in the wrong order or not
  // finite stop the program.
  double randDouble(double lo, double hi) {
    if (!(lo <= hi) || !(lo >= -DBL_MAX) || !(hi <= DBL_MAX))
      requestFailed("randDouble(%g, %g): needs finite lo <= hi", lo, hi);
    if (lo == hi) return lo;
    const bool halves = !(hi - lo <= DBL_MAX);
    for (;;) {
      const ull bits = randULL() >> 11;
      const double x = halves ? scaledHalves(lo, hi, bits) : scaledUnit(lo, hi, bits);
      if (x < hi) return x;
    }
  }

  // randInt(lo, hi, t) and randLL(lo, hi, t) are weighted draws: the largest
  // of t + 1 draws of randLL(lo, hi) for t > 0, the smallest of |t| + 1 for
  // t < 0, one draw for 0. For |t| < 25 they are that many draws; from
  // |t| = 25 on, one randULL r gives the same law in closed form, m =
  // floor((hi - lo + 1) (r / 2^64)^(1 / (|t| + 1))) computed in integers
  // (lo + m for t > 0, hi - m for t < 0). lo > hi stops the program.
  int randInt(int lo, int hi, int t) { return static_cast<int>(randLL(lo, hi, t)); }
  ll randLL(ll lo, ll hi, int t) {
    if (t >= WEIGHTED_CLOSED_FORM || t <= -WEIGHTED_CLOSED_FORM) {
      if (lo > hi) requestFailed("randLL(%lld, %lld): lo > hi", lo, hi);
      const ull span = static_cast<ull>(hi) - static_cast<ull>(lo);
      const ull k = (t < 0 ? 0 - static_cast<ull>(static_cast<ll>(t)) : static_cast<ull>(t)) + 1;
      const ull m = detail::largestOf(randULL(), k, span);
      QEL_DEBUG_CHECK(m <= span);
      return toSigned(static_cast<ull>(lo) + (t > 0 ? m : span - m));
    }
    ll best = randLL(lo, hi);
    const ll more = t < 0 ? -static_cast<ll>(t) : t;
    for (ll i = 0; i < more; ++i) {
      const ll x = randLL(lo, hi);
      if (t > 0 ? x > best : x < best) best = x;
    }
    return best;
  }

  // --- Draws on sequences ----------------------------------------------------

  // shuffle permutes [first, last) uniformly: for i = n - 1 down to 1, swap
  // element i with element upTo(i).
  template <class RandomAccessIterator>
  void shuffle(RandomAccessIterator first, RandomAccessIterator last) {
    typedef typename std::iterator_traits<RandomAccessIterator>::difference_type Index;
    using std::swap;
    for (Index i = (last - first) - 1; i > 0; --i)
      swap(first[i], first[static_cast<Index>(upTo(static_cast<ull>(i)))]);
  }

  // permutation returns first, first + 1, ..., first + n - 1, shuffled.
  std::vector<int> permutation(int n, int first = 0) {
    if (n < 0) requestFailed("permutation(%d): n < 0", n);
    std::vector<int> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) p[static_cast<size_t>(i)] = first + i;
    shuffle(p.begin(), p.end());
    return p;
  }

  // pick returns a uniformly chosen element of a random-access container (the
  // one at upTo(size - 1)); an empty one stops the program.
  template <class Container>
  const typename Container::value_type& pick(const Container& c) {
    if (c.empty()) requestFailed("pick: the container is empty");
    typedef
        typename std::iterator_traits<typename Container::const_iterator>::difference_type Index;
    return c.begin()[static_cast<Index>(upTo(static_cast<ull>(c.size()) - 1))];
  }

  // distinct returns k distinct values of [lo, hi], in increasing order, each
  // set of k equally likely (Floyd's sampling: for j over the last k offsets
  // of the range, t = upTo(j), keep t, or j if t is already kept). It needs
  // memory for k values, whatever the width of the range; k < 0 or more
  // values than the range holds stop the program.
  std::vector<ll> distinct(ll k, ll lo, ll hi) {
    if (lo > hi) requestFailed("distinct(%lld, %lld, %lld): lo > hi", k, lo, hi);
    const ull span = static_cast<ull>(hi) - static_cast<ull>(lo);
    if (k < 0 || (span != ULLONG_MAX && span + 1 < static_cast<ull>(k))) {
      requestFailed("distinct(%lld, %lld, %lld): %lld distinct values asked from a range of %llu",
                    k, lo, hi, k, span + 1);
    }
    detail::FlatSet kept(static_cast<size_t>(k));
    for (ull j = span - static_cast<ull>(k) + 1, i = 0; i < static_cast<ull>(k); ++i, ++j) {
      const ull t = upTo(j);
      if (!kept.insert(t)) kept.insert(j);
    }
    detail::sortValues(kept.values);
    std::vector<ll> values;
    values.reserve(static_cast<size_t>(k));
    for (size_t i = 0; i < kept.values.size(); ++i)
      values.push_back(toSigned(static_cast<ull>(lo) + kept.values[i]));
    return values;
  }

  // partition returns k parts, each at least min, that add up to sum, every
  // such sequence equally likely: k - 1 bars among sum - k min stars, the bars
  // placed by distinct(k - 1, 0, sum - k min + k - 2). k < 1, min < 0 or
  // sum < k min stop the program.
  std::vector<ll> partition(ll sum, ll k, ll min = 1) {
    if (k < 1 || min < 0 || sum < 0 || (min > 0 && k > sum / min)) {
      requestFailed(
          "partition(%lld, %lld, %lld): %lld parts of at least %lld cannot add up to %lld", sum, k,
          min, k, min, sum);
    }
    const ll stars = sum - k * min;
    if (k == 1) return std::vector<ll>(1, sum);
    // The bars' range ends at stars + k - 2, which must be a long long.
    if (stars > 2 && stars - 2 > LLONG_MAX - k)
      requestFailed("partition(%lld, %lld, %lld): too many parts", sum, k, min);
    const ll last = (k - 2) + stars;  // k >= 2 here: no sum beyond the bound
    const std::vector<ll> bars = distinct(k - 1, 0, last);
    std::vector<ll> parts;
    parts.reserve(static_cast<size_t>(k));
    ll previous = -1;
    for (size_t i = 0; i < bars.size(); ++i) {
      parts.push_back(bars[i] - previous - 1 + min);
      previous = bars[i];
    }
    parts.push_back(last - previous + min);
    return parts;
  }

  // distinct<T>(k, lo, hi) and partition<T>(sum, k, min) return the same
  // values as vectors of the signed integer type T (distinct<int>: the same
  // draws, no long long vectors in an all-int program); a range or sum beyond
  // T stops the program.
  template <class T>
  std::vector<T> distinct(ll k, ll lo, ll hi) {
    if (lo < lowest<T>() || hi > highest<T>())
      requestFailed("distinct(%lld, %lld, %lld): the range exceeds the values' type", k, lo, hi);
    return narrowed<T>(distinct(k, lo, hi));
  }
  template <class T>
  std::vector<T> partition(ll sum, ll k, ll min = 1) {
    if (sum > highest<T>())
      requestFailed("partition(%lld, %lld, %lld): the sum exceeds the parts' type", sum, k, min);
    return narrowed<T>(partition(sum, k, min));
  }

  // --- Structures --------------------------------------------------------------

  typedef std::pair<int, int> Edge;

  // tree returns the n - 1 edges of a labelled tree on vertices 1..n, every
  // tree equally likely: a Pruefer code of n - 2 draws of randInt(1, n),
  // decoded smallest leaf first, then the edges shuffled and each turned round
  // when randInt(0, 1) is 1. n < 1 stops the program.
  std::vector<Edge> tree(int n) {
    if (n < 1) requestFailed("tree(%d): n < 1", n);
    std::vector<int> code(static_cast<size_t>(n > 2 ? n - 2 : 0));
    for (size_t i = 0; i < code.size(); ++i) code[i] = randInt(1, n);
    std::vector<Edge> edges = decodePruefer(n, code);
    scramble(edges);
    return edges;
  }

  // tree(n, t) grows a tree: vertex i = 2..n hangs from randInt(1, i - 1, t),
  // so a large t makes long paths and a very negative t stars (t = 0 is a
  // random recursive tree); then the vertices get the labels of
  // permutation(n, 1) and the edges are scrambled as in tree(n). It takes
  // time linear in n whatever t.
  std::vector<Edge> tree(int n, int t) {
    if (n < 1) requestFailed("tree(%d, %d): n < 1", n, t);
    std::vector<Edge> edges;
    edges.reserve(static_cast<size_t>(n - 1));
    for (int i = 2; i <= n; ++i) edges.push_back(Edge(randInt(1, i - 1, t), i));
    const std::vector<int> label = permutation(n, 1);
    for (size_t i = 0; i < edges.size(); ++i) {
      edges[i] = Edge(label[static_cast<size_t>(edges[i].first - 1)],
                      label[static_cast<size_t>(edges[i].second - 1)]);
    }
    scramble(edges);
    return edges;
  }

  // graph returns the m edges of a simple connected graph on vertices 1..n:
  // the edges of tree(n), then m - n + 1 further pairs chosen by distinct()
  // among the pairs u < v that the tree lacks (in the order (1,2), (1,3), ...,
  // (2,3), ...), the whole scrambled as in tree(n). An m outside
  // [n - 1, n (n - 1) / 2] stops the program.
  std::vector<Edge> graph(int n, ll m) {
    const ll pairs = n < 1 ? 0 : static_cast<ll>(n) * (n - 1) / 2;
    if (n < 1 || m < n - 1 || m > pairs) {
      requestFailed("graph(%d, %lld): a simple connected graph on %d vertices has %d to %lld edges",
                    n, m, n, n - 1, pairs);
    }
    std::vector<Edge> edges = tree(n);
    std::vector<ll> taken;
    for (size_t i = 0; i < edges.size(); ++i) {
      taken.push_back(pairIndex(n, std::min(edges[i].first, edges[i].second),
                                std::max(edges[i].first, edges[i].second)));
    }
    std::sort(taken.begin(), taken.end());
    const std::vector<ll> extra =
        m > n - 1 ? distinct(m - (n - 1), 0, pairs - n) : std::vector<ll>();
    size_t skipped = 0;  // tree pairs at or below the current one
    int u = 1;
    ll rowStart = 0;  // pairIndex(n, u, u + 1)
    for (size_t i = 0; i < extra.size(); ++i) {
      while (skipped < taken.size() && taken[skipped] <= extra[i] + static_cast<ll>(skipped))
        ++skipped;
      const ll index = extra[i] + static_cast<ll>(skipped);
      while (index >= rowStart + (n - u)) rowStart += n - u++;
      edges.push_back(Edge(u, u + 1 + static_cast<int>(index - rowStart)));
    }
    scramble(edges);
    return edges;
  }

  // randString returns length characters, each alphabet[upTo(size - 1)]; an
  // empty alphabet stops the program.
  std::string randString(ll length, const std::string& alphabet) {
    if (alphabet.empty() || length < 0) {
      requestFailed("randString(%lld, \"%s\"): needs length >= 0 and a letter", length,
                    alphabet.c_str());
    }
    std::string s(static_cast<size_t>(length), ' ');
    for (size_t i = 0; i < s.size(); ++i) s[i] = pick(alphabet);
    return s;
  }

  // pattern returns a string of the small language
  //   [a-z0-9_]  one character of the class (ranges and single characters)
  //   (ab|c)     one of the alternatives, upTo(count - 1)
  //   x{3} x{1,10}  the preceding item, randLL(lo, hi) times
  //   \c         the character c itself; any other character stands for itself
  // drawing left to right, a repetition's count before its items. A malformed
  // pattern stops the program with the place of the fault.
  std::string pattern(const std::string& p) {
    const detail::Pattern parsed = detail::PatternParser(p).parse();
    std::string out;
    drawGroup(parsed, parsed.root, out);
    return out;
  }

 private:
  // From this |t| on a weighted draw takes the closed form.
  static const int WEIGHTED_CLOSED_FORM = 25;

  template <class T>
  static ll lowest() {
    static_assert(std::is_integral<T>::value && std::is_signed<T>::value, "a signed integer type");
    return static_cast<ll>(std::numeric_limits<T>::min());
  }
  template <class T>
  static ll highest() {
    static_assert(std::is_integral<T>::value && std::is_signed<T>::value, "a signed integer type");
    return static_cast<ll>(std::numeric_limits<T>::max());
  }
  template <class T>
  static std::vector<T> narrowed(const std::vector<ll>& wide) {
    std::vector<T> out(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) out[i] = static_cast<T>(wide[i]);
    return out;
  }

  // Random's generator is a MultipleRecursiveGenerator of modulus 2^31 - 1
  // and coefficients {107374182, 0, 0, 0, 104480}: x_i = 107374182 x_(i-5) +
  // 104480 x_(i-1). Its values are computed a block at a time into one array,
  // the five before the block first, so that a step is a load and no state
  // shifts (the generic class shifts its state on every step).
  static const unsigned MODULUS = 2147483647u;
  static const int HISTORY = 5;
  static const int BLOCK = 260;  // a multiple of five

  // step returns the generator's next value, as next16Bits would.
  unsigned step() {
    if (next == HISTORY + BLOCK) refill();
    return sequence[next++];
  }

  // refill computes the next block after the last five values. The reduction
  // needs no division: 2^31 = 1 modulo 2^31 - 1, so the high bits fold onto
  // the low. The coefficients are below 2^27 and 2^17, so the sum stays below
  // 2^59 and one fold leaves it below 2 (2^31 - 1).
  void refill() {
    for (int i = 0; i < HISTORY; ++i) sequence[i] = sequence[BLOCK + i];
    // Five values a round: the newest stays in a register from one to the next.
    ull last = sequence[HISTORY - 1];
    for (int i = HISTORY; i < HISTORY + BLOCK; i += 5) {
      last = sequence[i] = stepped(sequence[i - 5], last);
      last = sequence[i + 1] = stepped(sequence[i - 4], last);
      last = sequence[i + 2] = stepped(sequence[i - 3], last);
      last = sequence[i + 3] = stepped(sequence[i - 2], last);
      last = sequence[i + 4] = stepped(sequence[i - 1], last);
    }
    next = HISTORY;
  }

  // randUIntAcross and randULLAcross are randUInt and randULL step by step,
  // where the steps reach past the block.
  QEL_NOINLINE unsigned randUIntAcross() {
    unsigned s = step();
    s += step() << 16;
    return s;
  }
  QEL_NOINLINE ull randULLAcross() {
    ull s = 0;
    for (int i = 0; i < 4; ++i) s += static_cast<ull>(step()) << (16 * i);
    return s;
  }

  // stepped returns the value after oldest (five back) and newest.
  static unsigned stepped(ull oldest, ull newest) {
    const ull x = 107374182ull * oldest + 104480ull * newest;
    ull r = (x & MODULUS) + (x >> 31);
    if (r >= MODULUS) r -= MODULUS;
    QEL_DEBUG_CHECK(r == x % MODULUS);
    return static_cast<unsigned>(r);
  }

  // scaledUnit is randDouble's arithmetic on 53 random bits, two roundings:
  // the product is stored before the sum, so that no compiler fuses the two
  // into one multiply-add (aarch64 has one, and clang and g++ use it).
  QEL_DOUBLE_STEPS static double scaledHalves(double lo, double hi, ull bits) {
    const double u = static_cast<double>(bits) / 9007199254740992.0;  // exact
    const volatile double half = hi / 2 - lo / 2;
    const volatile double product = half * u;
    const volatile double sum = lo / 2 + product;
    return sum * 2;
  }

  QEL_DOUBLE_STEPS static double scaledUnit(double lo, double hi, ull bits) {
    const double u = static_cast<double>(bits) / 9007199254740992.0;  // exact
    const volatile double product = (hi - lo) * u;
    return lo + product;
  }

  // upTo32 is upTo for spans below 2^32. Its usual case, one draw from the
  // block and accepted, calls nothing; the rest continues in a function of
  // its own, entered by a tail call, so that the usual case saves no
  // registers for a call.
  unsigned upTo32(unsigned span) {
    if (span == UINT_MAX) return randUInt();
    const unsigned n = span + 1;
    const unsigned low = (0u - n) % n;  // 2^32 mod n: below it the values would repeat unevenly
    if (next <= HISTORY + BLOCK - 2) {
      const unsigned x = sequence[next] + (sequence[next + 1] << 16);  // randUInt
      next += 2;
      if (x >= low) return x % n;
    }
    return upTo32Rest(n, low);
  }

  // upTo32Rest draws until a value is at least low, and returns it mod n.
  QEL_NOINLINE unsigned upTo32Rest(unsigned n, unsigned low) {
    for (;;) {
      const unsigned x = randUInt();
      if (x >= low) return x % n;
    }
  }

  // upTo64 is upTo for spans of 2^32 and more.
  QEL_NOINLINE ull upTo64(ull span) {
    if (span == ULLONG_MAX) return randULL();
    const ull n = span + 1;
    const ull low = (0 - n) % n;  // 2^64 mod n: below it the values would repeat unevenly
    for (;;) {
      const ull x = randULL();
      if (x >= low) return x % n;
    }
  }

  // scramble shuffles the edges, then turns each round when randInt(0, 1) is 1.
  void scramble(std::vector<Edge>& edges) {
    shuffle(edges.begin(), edges.end());
    for (size_t i = 0; i < edges.size(); ++i)
      if (randInt(0, 1) == 1) std::swap(edges[i].first, edges[i].second);
  }

  // decodePruefer returns the tree of a Pruefer code, one edge (leaf, parent)
  // per code value and the last edge (leaf, n), the leaf always the smallest.
  static std::vector<Edge> decodePruefer(int n, const std::vector<int>& code) {
    std::vector<Edge> edges;
    if (n < 2) return edges;
    std::vector<int> degree(static_cast<size_t>(n) + 1, 1);
    for (size_t i = 0; i < code.size(); ++i) ++degree[static_cast<size_t>(code[i])];
    int next = 1;
    while (degree[static_cast<size_t>(next)] != 1) ++next;
    int leaf = next;
    for (size_t i = 0; i < code.size(); ++i) {
      const int v = code[i];
      edges.push_back(Edge(leaf, v));
      if (--degree[static_cast<size_t>(v)] == 1 && v < next) {
        leaf = v;
      } else {
        do ++next;
        while (degree[static_cast<size_t>(next)] != 1);
        leaf = next;
      }
    }
    edges.push_back(Edge(leaf, n));
    return edges;
  }

  // pairIndex numbers the pairs u < v of 1..n as (1,2), (1,3), ..., (2,3), ...
  static ll pairIndex(int n, int u, int v) {
    const ll before = static_cast<ll>(u - 1) * n - static_cast<ll>(u - 1) * u / 2;
    return before + (v - u - 1);
  }

  // drawGroup draws one of a group's alternatives, upTo(count - 1), then
  // each item of it: a repetition's count first, randLL(lo, hi), then the
  // item that many times, a class's character by pick.
  void drawGroup(const detail::Pattern& p, size_t index, std::string& out) {
    const detail::PatternItem& group = p.items[index];
    const std::vector<size_t>& chosen =
        group.sequences[static_cast<size_t>(upTo(group.sequences.size() - 1))];
    for (size_t i = 0; i < chosen.size(); ++i) {
      const detail::PatternItem& item = p.items[chosen[i]];
      const ll times = item.lo == item.hi ? item.lo : randLL(item.lo, item.hi);
      for (ll t = 0; t < times; ++t) {
        if (item.group) {
          drawGroup(p, chosen[i], out);
        } else if (item.literal) {
          out.push_back(item.members[0]);
        } else {
          out.push_back(pick(item.members));
        }
      }
    }
  }

  unsigned sequence[HISTORY + BLOCK];  // the five before the block, then the block
  int next;                            // the next value's index; the end: refill
};

// ---------------------------------------------------------------------------
// Writing tests. Writer formats numbers and text itself, without printf, into
// a buffer of its own, for generators that write millions of values.
// ---------------------------------------------------------------------------

namespace detail {

// shiftedLeft returns the 32-bit limbs (low first) of value 2^bits.
inline std::vector<unsigned> shiftedLeft(ull value, int bits) {
  std::vector<unsigned> limbs(static_cast<size_t>(bits / 32) + 3, 0u);
  const size_t low = static_cast<size_t>(bits / 32);
  const int at = bits % 32;
  // value << at spans up to 96 bits: three limbs.
  limbs[low] = static_cast<unsigned>(value << at);
  limbs[low + 1] = static_cast<unsigned>(at == 0 ? value >> 32 : value >> (32 - at));
  limbs[low + 2] = at == 0 ? 0u : static_cast<unsigned>(value >> (64 - at));
  while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
  return limbs;
}

// decimalOf returns the decimal digits of the number in limbs (low first).
inline std::string decimalOf(std::vector<unsigned> limbs) {
  std::string digits;
  while (!limbs.empty()) {
    ull rest = 0;
    for (size_t i = limbs.size(); i-- > 0;) {
      const ull current = (rest << 32) | limbs[i];
      limbs[i] = static_cast<unsigned>(current / 1000000000u);
      rest = current % 1000000000u;
    }
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    int count = 0;
    do {
      digits += static_cast<char>('0' + rest % 10);
      rest /= 10;
      ++count;
    } while (limbs.empty() ? rest != 0 : count < 9);
  }
  if (digits.empty()) digits = "0";
  std::reverse(digits.begin(), digits.end());
  return digits;
}

// roundedUp adds one unit in the last place of a string of digits and '.'.
inline std::string roundedUp(std::string text) {
  for (size_t i = text.size(); i-- > 0;) {
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      return text;
    }
    text[i] = '0';
  }
  return "1" + text;
}

// fixedDecimal returns x with exactly decimals digits after the point (0 to
// 1100), rounded to nearest from its exact binary value, ties to even, as
// C99's printf("%.*f") does: the same bytes on every platform and in any
// locale. Infinities and NaN are "inf" and "nan", after a '-' when the sign
// bit is set.
inline std::string fixedDecimal(double x, int decimals) {
  QEL_CHECK(decimals >= 0 && decimals <= 1100);
  const std::string sign = std::signbit(x) ? "-" : "";
  if (x != x) return sign + "nan";
  if (std::isinf(x)) return sign + "inf";
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &exponent);
  const ull mantissa =
      static_cast<ull>(std::ldexp(fraction, 53));  // |x| = mantissa 2^(exponent - 53)
  exponent -= 53;
  if (exponent >= 0) {
    const std::string whole = decimalOf(shiftedLeft(mantissa, exponent));
    return sign + whole +
           (decimals > 0 ? "." + std::string(static_cast<size_t>(decimals), '0') : "");
  }
  // The fraction's numerator over 2^k, in limbs with room for four more bits;
  // each digit is the part at or above 2^k after a multiplication by 10.
  const int k = -exponent;
  std::string text = decimalOf(shiftedLeft(k < 64 ? mantissa >> k : 0, 0));
  std::vector<unsigned> f(static_cast<size_t>(k / 32) + 2, 0u);
  const ull numerator = k < 64 ? mantissa & ((1ull << k) - 1) : mantissa;
  f[0] = static_cast<unsigned>(numerator);
  if (f.size() > 1) f[1] = static_cast<unsigned>(numerator >> 32);
  const size_t top = static_cast<size_t>(k / 32);
  const int at = k % 32;
  if (decimals > 0) text += '.';
  for (int digit = 0; digit < decimals; ++digit) {
    ull carry = 0;
    for (size_t i = 0; i < f.size(); ++i) {
      const ull product = static_cast<ull>(f[i]) * 10 + carry;
      f[i] = static_cast<unsigned>(product);
      carry = product >> 32;
    }
    const ull above = (static_cast<ull>(top + 1 < f.size() ? f[top + 1] : 0) << 32 | f[top]) >> at;
    text += static_cast<char>('0' + above);
    f[top] &= at == 0 ? 0u : (1u << at) - 1;
    if (top + 1 < f.size()) f[top + 1] = 0;
  }
  // The rest against one half: bit k - 1, and whether any bit below it is set.
  const size_t halfLimb = static_cast<size_t>((k - 1) / 32);
  const unsigned halfBit = 1u << ((k - 1) % 32);
  const bool half = (f[halfLimb] & halfBit) != 0;
  bool below = (f[halfLimb] & (halfBit - 1)) != 0;
  for (size_t i = 0; i < halfLimb && !below; ++i) below = f[i] != 0;
  const bool odd = (text[text.size() - 1] - '0') % 2 == 1;
  if (half && (below || odd)) text = roundedUp(text);
  return sign + text;
}

}  // namespace detail

// Writer writes numbers, characters, strings, vectors and pairs to a stream
// through a buffer of its own, formatting them without printf; the items of
// one print or println are separated by the separator (" " by default), and
// println ends the line. A write that fails is reported when the writer is
// flushed or destroyed: "qel: cannot write the output: REASON" on standard
// error, exit status 1, so that no lost test passes as written.
class Writer {
 public:
  // Writer writes to stream (stdout, or a file of the caller's, which stays
  // the caller's to close).
  explicit Writer(FILE* stream, const std::string& separator = " ")
      : out(stream), between(separator), used(0) {
    QEL_CHECK(stream != NULL);
  }

  ~Writer() { flush(); }

  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // setSeparator chooses what stands between the items of a print.
  void setSeparator(const std::string& separator) { between = separator; }

  // setDecimals chooses how many digits after the point reals get (6 by
  // default, as printf's %f).
  void setDecimals(int count) {
    QEL_CHECK(count >= 0 && count <= 1100);
    decimals = count;
  }

  // print writes its items, separated; println also ends the line.
  template <class... Items>
  Writer& print(const Items&... items) {
    bool first = true;
    const int all[] = {0, (item(items, first), 0)...};
    (void)all;
    (void)first;
    return *this;
  }
  template <class... Items>
  Writer& println(const Items&... items) {
    print(items...);
    put('\n');
    return *this;
  }

  // fixed writes x with exactly count digits after the point (see
  // setDecimals), the same on every platform.
  Writer& fixed(double x, int count) {
    text(detail::fixedDecimal(x, count));
    return *this;
  }

  // flush writes out what the buffer holds; a failed write ends the program
  // as said above.
  void flush() {
    if (used > 0 && std::fwrite(buffer, 1, used, out) != used) failed();
    used = 0;
    if (std::fflush(out) != 0 || std::ferror(out)) failed();
  }

 private:
  static const size_t SIZE = 1 << 16;

  void put(char c) {
    if (used == SIZE) spill();
    buffer[used++] = c;
  }

  void text(const char* s, size_t n) {
    if (n > SIZE - used) {
      spill();
      if (n > SIZE) {
        if (std::fwrite(s, 1, n, out) != n) failed();
        return;
      }
    }
    std::memcpy(buffer + used, s, n);
    used += n;
  }
  void text(const std::string& s) { text(s.data(), s.size()); }

  void spill() {
    if (used > 0 && std::fwrite(buffer, 1, used, out) != used) failed();
    used = 0;
  }

  [[noreturn]] void failed() const {
    std::fprintf(stderr, "qel: cannot write the output: %s\n", std::strerror(errno));
    std::exit(1);
  }

  // Unsigned magnitudes are written backwards into a small array, two digits
  // at a time.
  void magnitude(ull value, bool negative) {
    static const char PAIRS[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char digits[24];
    char* p = digits + sizeof digits;
    while (value >= 100) {
      const unsigned two = static_cast<unsigned>(value % 100) * 2;
      value /= 100;
      *--p = PAIRS[two + 1];
      *--p = PAIRS[two];
    }
    if (value >= 10) {
      const unsigned two = static_cast<unsigned>(value) * 2;
      *--p = PAIRS[two + 1];
      *--p = PAIRS[two];
    } else {
      *--p = static_cast<char>('0' + value);
    }
    if (negative) *--p = '-';
    text(p, static_cast<size_t>(digits + sizeof digits - p));
  }

  void separate(bool& first) {
    if (!first) text(between);
    first = false;
  }

  void item(long long v, bool& first) {
    separate(first);
    magnitude(v < 0 ? 0 - static_cast<ull>(v) : static_cast<ull>(v), v < 0);
  }
  void item(unsigned long long v, bool& first) {
    separate(first);
    magnitude(v, false);
  }
  void item(int v, bool& first) { item(static_cast<long long>(v), first); }
  void item(long v, bool& first) { item(static_cast<long long>(v), first); }
  void item(short v, bool& first) { item(static_cast<long long>(v), first); }
  void item(unsigned v, bool& first) { item(static_cast<unsigned long long>(v), first); }
  void item(unsigned long v, bool& first) { item(static_cast<unsigned long long>(v), first); }
  void item(unsigned short v, bool& first) { item(static_cast<unsigned long long>(v), first); }
  void item(char c, bool& first) {
    separate(first);
    put(c);
  }
  void item(bool b, bool& first) { item(static_cast<int>(b), first); }
  void item(double x, bool& first) {
    separate(first);
    text(detail::fixedDecimal(x, decimals));
  }
  void item(float x, bool& first) { item(static_cast<double>(x), first); }
  void item(const char* s, bool& first) {
    separate(first);
    text(s, std::strlen(s));
  }
  void item(const std::string& s, bool& first) {
    separate(first);
    text(s);
  }
  template <class A, class B>
  void item(const std::pair<A, B>& p, bool& first) {
    item(p.first, first);
    item(p.second, first);
  }
  template <class T>
  void item(const std::vector<T>& values, bool& first) {
    for (size_t i = 0; i < values.size(); ++i) item(values[i], first);
  }

  FILE* out;
  std::string between;
  int decimals = 6;
  char buffer[SIZE];
  size_t used;
};

// Options reads a generator's command line: "-name value" and "-name=value"
// options and positional arguments, each positional taking the next of the
// names given to the constructor that no option gave, so that "gen 7 100",
// "gen -seed 7 -n 100" and "gen -n=100 7" mean the same. An argument is an
// option name when it is '-' followed by a letter; the argument after it is
// its value, whatever it looks like ("-d -5"). Positionals beyond the names
// are the extras: a generator that takes them (extras()) gets another test
// for each, since the seed hashes every argument.
//
// A fault (a malformed or missing value, a value out of range, a name given
// twice, an unknown option or a surplus argument nothing took) prints
// "PROGRAM: what" on standard error and exits with status 2. Ask for every
// value, then call finish(), which reports what nothing asked for.
class Options {
 public:
  // Options takes argv[1] to argv[argc - 1]; positional names the positional
  // arguments in order.
  Options(int argc, char* argv[], const std::vector<std::string>& positional = {})
      : program(argc > 0 ? argv[0] : "generator"), seedValue(Random::seedOf(argc, argv)) {
    std::vector<const char*> loose;  // the positional arguments, in order
    for (int i = 1; i < argc; ++i) {
      const char* arg = argv[i];
      if (arg[0] == '-' && isLetter(arg[1])) {
        const char* const equals = std::strchr(arg, '=');
        const std::string name =
            equals != NULL ? std::string(arg + 1, equals) : std::string(arg + 1);
        if (equals == NULL && i + 1 == argc) fail("-" + name + " has no value");
        add(name, equals != NULL ? equals + 1 : argv[++i]);
      } else {
        loose.push_back(arg);
      }
    }
    size_t next = 0;
    for (size_t i = 0; i < loose.size(); ++i) {
      while (next < positional.size() && isGiven(positional[next])) ++next;
      if (next == positional.size()) {
        surplus.push_back(loose[i]);
      } else {
        add(positional[next++], loose[i]);
      }
    }
  }

  // getInt returns the integer given for name, in [lo, hi]; without the
  // fallback the option is required.
  int getInt(const char* name, int lo, int hi) { return static_cast<int>(getLL(name, lo, hi)); }
  int getInt(const char* name, int lo, int hi, int fallback) {
    return static_cast<int>(getLL(name, lo, hi, fallback));
  }

  // getLL returns the integer given for name, in [lo, hi]: an optional '-'
  // and decimal digits.
  ll getLL(const char* name, ll lo, ll hi) { return parseLL(name, required(name), lo, hi); }
  ll getLL(const char* name, ll lo, ll hi, ll fallback) {
    const char* text = find(name);
    return text == NULL ? fallback : parseLL(name, text, lo, hi);
  }

  // getDouble returns the decimal number given for name, in [lo, hi]: digits
  // with an optional sign, dot and exponent; no inf, nan or hexadecimal.
  double getDouble(const char* name, double lo, double hi) {
    return parseDouble(name, required(name), lo, hi);
  }
  double getDouble(const char* name, double lo, double hi, double fallback) {
    const char* text = find(name);
    return text == NULL ? fallback : parseDouble(name, text, lo, hi);
  }

  // getString returns the text given for name.
  std::string getString(const char* name) { return required(name); }
  std::string getString(const char* name, const std::string& fallback) {
    const char* text = find(name);
    return text == NULL ? fallback : std::string(text);
  }

  // has tells whether name was given.
  bool has(const char* name) {
    const char* text = find(name);
    return text != NULL;
  }

  // seed returns Random::seedOf of the whole command line.
  unsigned seed() const { return seedValue; }

  // extras returns the positional arguments beyond the names, in order, and
  // takes them: they only vary the test (through the seed).
  const std::vector<std::string>& extras() {
    extrasTaken = true;
    return surplus;
  }

  // finish reports the first option that was given but never asked for, or
  // the first extra argument when extras() was not called.
  void finish() {
    for (size_t i = 0; i < given.size(); ++i)
      if (!given[i].used) fail("unknown option " + given[i].name);
    if (!extrasTaken && !surplus.empty()) fail("unexpected argument '" + surplus[0] + "'");
  }

 private:
  struct Given {
    std::string name;
    const char* text;
    bool used;
  };

  bool isGiven(const std::string& name) const {
    for (size_t j = 0; j < given.size(); ++j)
      if (given[j].name == name) return true;
    return false;
  }

  void add(const std::string& name, const char* text) {
    if (isGiven(name)) fail(name + " is given twice");
    Given g = {name, text, false};
    given.push_back(g);
  }

  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  [[noreturn]] void fail(const std::string& what) const {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", program, what.c_str());
    std::exit(2);
  }

  const char* find(const char* name) {
    for (size_t i = 0; i < given.size(); ++i) {
      if (given[i].name == name) {
        given[i].used = true;
        return given[i].text;
      }
    }
    return NULL;
  }

  const char* required(const char* name) {
    const char* text = find(name);
    if (text == NULL) fail(std::string(name) + " is required");
    return text;
  }

  ll parseLL(const char* name, const char* text, ll lo, ll hi) const {
    const bool minus = text[0] == '-';
    const char* p = text + (minus ? 1 : 0);
    ull magnitude = 0;
    bool fits = *p != '\0';
    for (; *p != '\0' && fits; ++p) {
      fits = isDigit(*p) && magnitude <= (ULLONG_MAX - static_cast<ull>(*p - '0')) / 10;
      magnitude = magnitude * 10 + static_cast<ull>(*p - '0');
    }
    const ull limit = minus ? static_cast<ull>(LLONG_MAX) + 1 : static_cast<ull>(LLONG_MAX);
    const ll value = minus ? toSigned(0 - magnitude) : static_cast<ll>(magnitude);
    char range[64];
    std::snprintf(range, sizeof range, "[%lld, %lld]", lo, hi);
    if (!fits || magnitude > limit || value < lo || value > hi)
      fail(std::string(name) + ": '" + text + "' is not an integer in " + range);
    return value;
  }

  // parseDouble reads the text as the lenient readers do (the library's own
  // exact conversion: the same in any locale and on every platform).
  double parseDouble(const char* name, const char* text, double lo, double hi) const {
    double value = 0;
    size_t bad = 0;
    const bool ok = parseDecimal(text, std::strlen(text), value, bad);
    const std::string range =
        "[" + detail::numberText("%g", lo) + ", " + detail::numberText("%g", hi) + "]";
    if (!ok || !(value >= lo && value <= hi))
      fail(std::string(name) + ": '" + text + "' is not a number in " + range);
    return value;
  }

  const char* program;
  unsigned seedValue;
  std::vector<Given> given;
  std::vector<std::string> surplus;
  bool extrasTaken = false;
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

// On Windows (PE-COFF) a weak definition gets a strong alias in every object
// file, named after another symbol of that file, and two files whose aliases
// share a name do not link; an inline function is one COMDAT copy for the
// whole program instead. Other compilers than g++ and
// clang++ get the inline form too.
#if defined(_WIN32) || !(defined(__GNUC__) || defined(__clang__))
#if defined(__GNUC__) || defined(__clang__)
#define QEL_RAND_DEFINITION inline __attribute__((used))
#else
#define QEL_RAND_DEFINITION inline
#endif
#else
#define QEL_RAND_DEFINITION __attribute__((weak, used))
#endif

extern "C" QEL_RAND_DEFINITION int rand(void) QEL_RAND_THROW {
  static const char message[] = "DONT USE rand or random_shuffle!\nUse qel::Random class.\n";
  std::fwrite(message, 1, sizeof message - 1, stderr);
  std::exit(1);
}

#endif  // QEL_H
