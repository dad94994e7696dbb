// qel/extended.h: extended precision everywhere: the x87 format's steps, in hardware or in
// integers.
#ifndef QEL_EXTENDED_H
#define QEL_EXTENDED_H

#include "qel/base.h"

namespace qel {

// ---------------------------------------------------------------------------
// Extended precision everywhere. The real readers accumulate in the x87
// extended format: a 64-bit significand, round to nearest, ties to even, one
// rounding per step. Where long double is that format (x86) it is used as it
// is; elsewhere (binary128 on aarch64 Linux, plain double with MSVC or on ARM
// Macs) SoftExtended carries out the same steps in integers, so that every
// platform accepts, rejects and returns exactly what x86 does.
// QEL_SOFT_EXTENDED forces the software steps (the tests compare the two).
// ---------------------------------------------------------------------------

namespace detail {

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
    QEL_DETAIL_DEBUG_CHECK(e + 64 + 63 >= -16382);  // the readers' values never come near it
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

}  // namespace detail

// Extended is the type the real readers compute in.
#if LDBL_MANT_DIG == 64 && (defined(__i386__) || defined(__x86_64__)) && !defined(QEL_SOFT_EXTENDED)
typedef long double Extended;
inline Extended toExtended(long double x) { return x; }
inline long double toLongDouble(Extended x) { return x; }
inline double toDouble(Extended x) { return static_cast<double>(x); }
inline float toFloat(Extended x) { return static_cast<float>(x); }
namespace detail {
// digitFactor returns the digit d, exactly, as a factor of a product: a
// float from a table, by which the x87 multiplies straight from memory, one
// instruction less than converting an int.
inline const float& digitFactor(unsigned d) {
  static const float DIGITS[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  QEL_DETAIL_DEBUG_CHECK(d <= 9);
  return DIGITS[d];
}
// digitCode returns the character code of the digit d, 48 to 57, likewise.
inline const float& digitCode(unsigned d) {
  static const float CODES[10] = {48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
  QEL_DETAIL_DEBUG_CHECK(d <= 9);
  return CODES[d];
}
}  // namespace detail
#else
typedef detail::SoftExtended Extended;
inline Extended toExtended(long double x) { return detail::SoftExtended(x); }
inline long double toLongDouble(const Extended& x) { return x.toLongDouble(); }
inline double toDouble(const Extended& x) { return x.toDouble(); }
inline float toFloat(const Extended& x) { return x.toFloat(); }
namespace detail {
inline int digitFactor(unsigned d) { return static_cast<int>(d); }
inline int digitCode(unsigned d) { return '0' + static_cast<int>(d); }
}  // namespace detail
#endif

}  // namespace qel

#endif  // QEL_EXTENDED_H
