// qel/detail/swar.h: eight characters at a time in a 64-bit word: digits, blanks, copies.
#ifndef QEL_DETAIL_SWAR_H
#define QEL_DETAIL_SWAR_H

#include "qel/base.h"

namespace qel {
namespace detail {

// powerOfTen returns 10 to the power k, for k from 0 to 19.
inline ull powerOfTen(int k) {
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
  QEL_DETAIL_DEBUG_CHECK(k >= 0 && k < 20);
  return POWERS[k];
}

#if QEL_DETAIL_WORDS
// wordAt returns the eight characters from p in a 64-bit word, the first in
// its lowest byte.
QEL_DETAIL_ALWAYS_INLINE ull wordAt(const char* p) {
  ull x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// nonDigits marks, in its top bit, each of the eight bytes of digits
// (characters xor '0') that is no digit value, exactly up to the first such
// byte (see digitRun); zero when all eight are digits.
QEL_DETAIL_ALWAYS_INLINE ull nonDigits(ull digits) {
  return ((digits + 0x7676767676767676ull) | digits) & 0x8080808080808080ull;
}

// digitRun returns how many of the eight bytes of digits (characters xor
// '0', the first in the lowest byte) are digit values, 0 to 9, before the
// first that is not. Adding 0x76 sets a byte's top bit from 10 on; it
// carries into the next byte only from a byte that is no digit, so the
// lowest byte marked is exact, and the bytes after it do not matter.
QEL_DETAIL_ALWAYS_INLINE int digitRun(ull digits) {
  const ull others = nonDigits(digits);
  const int run = others == 0 ? 8 : trailingZeros(others) >> 3;
#ifdef QEL_DEBUG
  int plain = 0;
  while (plain < 8 && ((digits >> (8 * plain)) & 0xFF) <= 9) ++plain;
  QEL_DETAIL_DEBUG_CHECK(run == plain);
#endif
  return run;
}

// eightDigits returns the value of eight digit values, one per byte, the
// most significant in the lowest: pairs, then quads, in three multiplications.
QEL_DETAIL_ALWAYS_INLINE ull eightDigits(ull t) {
  t = t * 10 + (t >> 8);
  const ull mask = 0x000000FF000000FFull;
  const ull quads =
      (t & mask) * (100 + (1000000ull << 32)) + ((t >> 16) & mask) * (1 + (10000ull << 32));
  return quads >> 32;
}

// pairedDigits is eightDigits with the quads and the eight taken by one
// masked multiplication each: an instruction fewer, for the integer
// parser's short numbers, where the masks' registers are to be had. In the
// real parser's frame its second mask cost more than it saved.
QEL_DETAIL_ALWAYS_INLINE ull pairedDigits(ull digits) {
  const ull pairs = digits * 10 + (digits >> 8);
  const ull quads = ((pairs & 0x00FF00FF00FF00FFull) * (100 * 65536 + 1)) >> 16;
  const ull eight = ((quads & 0x0000FFFF0000FFFFull) * (10000 * (1ull << 32) + 1)) >> 32;
  QEL_DETAIL_DEBUG_CHECK(eight == eightDigits(digits));
  return eight;
}
#endif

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

}  // namespace detail
}  // namespace qel

#endif  // QEL_DETAIL_SWAR_H
