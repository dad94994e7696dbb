// qel/base.h: version, platforms, configuration macros, checks, integer helpers,
// character classes.
#ifndef QEL_BASE_H
#define QEL_BASE_H

// qel: strict reading of text files and reproducible random numbers, for the
// checkers, validators, interactors and test generators of programming-contest
// tasks.
//
// Headers only, nothing to link: include qel.h and build with
// `g++ -O2 -I lib file.cpp`. Everything lives in the namespace qel, except the
// global rand guard; internals live in qel::detail, and the macros of the
// library's own use are named QEL_DETAIL_*.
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
//   QEL_SOFT_EXTENDED   compute the real readers' extended steps in integers
//                       on every platform, also where long double is the
//                       x87 format (the tests compare the two); it changes
//                       the type Extended, so same in every unit;
//   QEL_DEBUG           check the invariants of the speed tricks (the
//                       project's Debug and sanitizer builds define it).
// The platform is worked out once, below: SSE2 (QEL_DETAIL_SSE2), words of
// eight characters (QEL_DETAIL_WORDS), fstat (QEL_DETAIL_HAS_FSTAT), a C
// library whose streams tell how far they have read ahead (QEL_DETAIL_STREAM_AHEAD),
// a target without fused multiply-adds (QEL_DETAIL_UNFUSED).
// Options that change floating-point semantics (-ffast-math and the like) stop
// the build: the real readers' results are defined step by step.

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
#include <cstddef>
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

#include "qel/process.h"

#if defined(__SSE2__) && !defined(QEL_NO_SIMD)
#define QEL_DETAIL_SSE2 1
#include <emmintrin.h>
#endif
#include <sys/stat.h>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <poll.h>
#endif
#define QEL_DETAIL_HAS_FSTAT 1
#endif
// glibc's FILE shows its read-ahead in two public fields; uClibc defines
// __GLIBC__ too, with other fields.
#if defined(__GLIBC__) && !defined(__UCLIBC__)
#define QEL_DETAIL_STREAM_AHEAD 1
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

namespace detail {

[[noreturn]] inline void checkFailed(const char* expression, const char* file, int line,
                                     const char* function) {
  abortWith(std::string(file) + ":" + std::to_string(line) + ": " + function + ": Assertion `" +
            expression + "' failed.");
}

}  // namespace detail

#define QEL_DETAIL_CHECK(expression) \
  ((expression) ? (void)0 : ::qel::detail::checkFailed(#expression, __FILE__, __LINE__, __func__))

// Invariants of the tricks for speed, checked when QEL_DEBUG is defined (the
// project's Debug and sanitizer builds do) and compiled out otherwise: a judge
// builds with plain -O2, and must not pay for them.
#ifdef QEL_DEBUG
#define QEL_DETAIL_DEBUG_CHECK(expression) QEL_DETAIL_CHECK(expression)
#else
#define QEL_DETAIL_DEBUG_CHECK(expression) ((void)0)
#endif

// Compiler-specific forms, with fallbacks: always or never inlined (for the
// reader's hot paths), a condition that is rarely true (its branch is laid
// out of the way, so that the common path falls through), and the bit
// length and trailing zeros of a nonzero 64-bit number.
#if defined(__GNUC__) || defined(__clang__)
#define QEL_DETAIL_ALWAYS_INLINE inline __attribute__((always_inline))
#define QEL_DETAIL_NOINLINE __attribute__((noinline))
#define QEL_DETAIL_UNLIKELY(condition) __builtin_expect(!!(condition), 0)
#elif defined(_MSC_VER)
#define QEL_DETAIL_ALWAYS_INLINE __forceinline
#define QEL_DETAIL_NOINLINE __declspec(noinline)
#define QEL_DETAIL_UNLIKELY(condition) (condition)
#else
#define QEL_DETAIL_ALWAYS_INLINE inline
#define QEL_DETAIL_NOINLINE
#define QEL_DETAIL_UNLIKELY(condition) (condition)
#endif

namespace detail {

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

}  // namespace detail

// The word-at-a-time scans load eight characters into a 64-bit integer, the
// first in its lowest byte: little-endian machines only. QEL_NO_SIMD turns
// them and the SSE2 scans off, for a character at a time everywhere.
#if !defined(QEL_NO_SIMD) && \
    ((defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) || defined(_WIN32))
#define QEL_DETAIL_WORDS 1
#else
#define QEL_DETAIL_WORDS 0
#endif

// printf-style functions have their formats checked by the compiler.
#if defined(__GNUC__) || defined(__clang__)
#define QEL_DETAIL_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(printf, format_index, first_argument)))
#else
#define QEL_DETAIL_PRINTF_FORMAT(format_index, first_argument)
#endif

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

namespace detail {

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

// shown15 is a double as the named reads show it: 15 significant digits.
inline std::string shown15(double d) { return numberText("%.15g", d); }

// bitsOf returns the bits of d.
inline ull bitsOf(double d) {
  ull bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// QEL_DETAIL_FORMAT_MESSAGE declares message, the text of a printf-style function's
// format and its variable arguments.
#define QEL_DETAIL_FORMAT_MESSAGE(message, format)                             \
  va_list qel_arguments;                                                       \
  va_start(qel_arguments, format);                                             \
  const std::string message = ::qel::detail::formatted(format, qel_arguments); \
  va_end(qel_arguments)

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

}  // namespace detail

// On 32-bit x86 the default floating-point unit is the x87, which keeps
// intermediate results in extended precision. The library's double arithmetic
// is compiled for SSE2 there, so that it rounds each step to double as every
// other platform does.
#if defined(__i386__) && !defined(__SSE2_MATH__) && defined(__clang__)
#define QEL_DETAIL_DOUBLE_STEPS __attribute__((target("sse2")))
#elif defined(__i386__) && !defined(__SSE2_MATH__) && defined(__GNUC__)
#define QEL_DETAIL_DOUBLE_STEPS __attribute__((target("sse2,fpmath=sse")))
#else
#define QEL_DETAIL_DOUBLE_STEPS
#endif

// QEL_DETAIL_UNFUSED marks a product that must be rounded on its own before
// the sum it enters: volatile wherever the target may have a fused
// multiply-add, nothing on x86-64 without one (its SSE2 steps are doubles).
#if defined(__x86_64__) && !defined(__FMA__) && !defined(__FMA4__) && !defined(__FP_FAST_FMA)
#define QEL_DETAIL_UNFUSED
#else
#define QEL_DETAIL_UNFUSED volatile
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

}  // namespace qel

#endif  // QEL_BASE_H
