// qel/decimal.h: decimal conversion: the text of a real to the nearest double, exactly.
#ifndef QEL_DECIMAL_H
#define QEL_DECIMAL_H

#include "qel/detail/bignum.h"
#include "qel/detail/swar.h"

namespace qel {

// ---------------------------------------------------------------------------
// Decimal conversion, for reals as contestants write them.
//
// parseDecimal turns the text of a number into the nearest double, ties to
// even, with the library's own arithmetic: the same bits on every platform
// and in every locale, which the C library's strtod does not promise.
// ---------------------------------------------------------------------------

namespace detail {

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
QEL_DETAIL_DOUBLE_STEPS inline double exactProduct(ull digits, int exponent) {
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

// The significant digits of a number as the scan keeps them: at most KEPT,
// in text for the exact path, in an integer (19 digits fit) for the fast one.
struct TextDigits {
  static const int KEPT = 800;  // no midpoint between two doubles has more than 767
  std::string text;
  int count() const { return static_cast<int>(text.size()); }
  void push(char c) { text.push_back(c); }
};
struct IntegerDigits {
  static const int KEPT = 19;
  ull value;
  int digits;
  IntegerDigits() : value(0), digits(0) {}
  int count() const { return digits; }
  void push(char c) {
    value = value * 10 + static_cast<ull>(c - '0');
    ++digits;
  }
};

// scanMantissa reads digits[.digits] from text[at, length) into kept, sets
// pointShift to the decimal exponent of the last digit kept, dropped to
// whether a nonzero digit came after the kept ones, and any to whether there
// was a digit at all; it returns the offset after the mantissa.
template <class Digits>
size_t scanMantissa(const char* text, size_t length, size_t at, Digits& kept, long long& pointShift,
                    bool& dropped, bool& any) {
  pointShift = 0;
  dropped = false;
  any = false;
  for (bool fraction = false;; ++at) {
    if (at < length && text[at] == '.' && !fraction) {
      fraction = true;
      continue;
    }
    if (at >= length || !isDigit(text[at])) break;
    any = true;
    const char c = text[at];
    if (kept.count() == 0 && c == '0') {
      if (fraction) --pointShift;
      continue;
    }
    if (kept.count() < Digits::KEPT) {
      kept.push(c);
      if (fraction) --pointShift;
    } else {
      dropped = dropped || c != '0';
      if (!fraction) ++pointShift;
    }
  }
  return at;
}

// digitsEnd returns the end of the run of digits from p, before end; the
// bytes up to readable may be loaded, eight at a time, where readable is end
// or the byte at end is no digit (so that no run goes past it).
inline const char* digitsEnd(const char* p, const char* end, const char* readable) {
#if QEL_DETAIL_WORDS
  for (; readable - p >= 8; p += 8) {
    const int run = digitRun(wordAt(p) ^ 0x3030303030303030ull);
    if (run < 8) {
      QEL_DETAIL_DEBUG_CHECK(p + run <= end);
      return p + run;
    }
  }
#else
  (void)readable;
#endif
  while (p != end && isDigit(*p)) ++p;
  return p;
}

// withDigits returns value followed by the digits [from, to), which may be
// loaded eight bytes at a time up to readable.
inline ull withDigits(ull value, const char* from, const char* to, const char* readable) {
#if QEL_DETAIL_WORDS
  for (; to - from >= 8; from += 8)
    value = value * 100000000 + eightDigits(wordAt(from) ^ 0x3030303030303030ull);
  const int rest = static_cast<int>(to - from);
  if (rest > 3 && readable - from >= 8) {  // the last digits at the top of one word
    return value * powerOfTen(rest) +
           eightDigits((wordAt(from) ^ 0x3030303030303030ull) << (64 - 8 * rest));
  }
#else
  (void)readable;
#endif
  for (; from != to; ++from) value = value * 10 + static_cast<ull>(*from - '0');
  return value;
}

// scanShortMantissa is scanMantissa where there are at most 19 significant
// digits (dropped stays false): two runs of digits found first, then taken
// with no bookkeeping per digit. Where there are more it returns false and
// sets nothing.
inline bool scanShortMantissa(const char* text, size_t length, const char* readable, size_t& at,
                              IntegerDigits& kept, long long& pointShift, bool& any) {
  const char* const end = text + length;
  const char* const wholeBegin = text + at;
  const char* const wholeEnd = digitsEnd(wholeBegin, end, readable);
  const char* fractionBegin = wholeEnd;
  const char* fractionEnd = wholeEnd;
  if (fractionBegin != end && *fractionBegin == '.')
    fractionEnd = digitsEnd(++fractionBegin, end, readable);
  const char* first = wholeBegin;  // the first significant digit, in the whole part or the fraction
  while (first != wholeEnd && *first == '0') ++first;
  const char* firstInFraction = fractionBegin;
  if (first == wholeEnd)
    while (firstInFraction != fractionEnd && *firstInFraction == '0') ++firstInFraction;
  const ptrdiff_t count = (wholeEnd - first) + (fractionEnd - firstInFraction);
  if (count > IntegerDigits::KEPT) return false;
  kept.value =
      withDigits(withDigits(0, first, wholeEnd, readable), firstInFraction, fractionEnd, readable);
  kept.digits = static_cast<int>(count);
  pointShift = -(fractionEnd - fractionBegin);  // every fraction digit, zeros included
  any = wholeEnd != wholeBegin || fractionEnd != fractionBegin;
  at = static_cast<size_t>(fractionEnd - text);
  return true;
}

// powerOfFive returns 5^k for k <= 27, the largest power below 2^63.
inline ull powerOfFive(int k) {
  static const ull POWERS[28] = {1ull,
                                 5ull,
                                 25ull,
                                 125ull,
                                 625ull,
                                 3125ull,
                                 15625ull,
                                 78125ull,
                                 390625ull,
                                 1953125ull,
                                 9765625ull,
                                 48828125ull,
                                 244140625ull,
                                 1220703125ull,
                                 6103515625ull,
                                 30517578125ull,
                                 152587890625ull,
                                 762939453125ull,
                                 3814697265625ull,
                                 19073486328125ull,
                                 95367431640625ull,
                                 476837158203125ull,
                                 2384185791015625ull,
                                 11920928955078125ull,
                                 59604644775390625ull,
                                 298023223876953125ull,
                                 1490116119384765625ull,
                                 7450580596923828125ull};
  QEL_DETAIL_DEBUG_CHECK(k >= 0 && k <= 27);
  return POWERS[k];
}

// divideWide returns floor((hi 2^64 + lo) / d) and sets rest to the
// remainder; d must have its top bit set and hi must be below d, so that the
// quotient fits. Long division in 32-bit digits, two of them, each guessed
// from d's top half and corrected at most twice: the same steps on every
// platform, 32-bit ones included.
inline ull divideWide(ull hi, ull lo, ull d, ull& rest) {
  QEL_DETAIL_DEBUG_CHECK((d >> 63) != 0 && hi < d);
  const ull top = d >> 32, bottom = d & 0xFFFFFFFFu;
  ull digits[2];
  ull remainder = hi;
  for (int i = 0; i < 2; ++i) {
    const ull next = i == 0 ? lo >> 32 : lo & 0xFFFFFFFFu;
    ull q = remainder / top, r = remainder - q * top;
    while (q > 0xFFFFFFFFu || q * bottom > ((r << 32) | next)) {
      --q;
      r += top;
      if (r > 0xFFFFFFFFu) break;
    }
    remainder = ((remainder << 32) | next) - q * d;  // modulo 2^64: the true rest is below d
    digits[i] = q;
  }
  rest = remainder;
  return (digits[0] << 32) | digits[1];
}

// normalDouble returns the double nearest to (bits + a little, if sticky)
// 2^exponent, where bits has its top bit set and the result is a normal
// double: the top 53 bits, rounded to nearest, ties to even, put in place.
inline double normalDouble(ull bits, bool sticky, int exponent) {
  QEL_DETAIL_DEBUG_CHECK((bits >> 63) != 0);
  ull significand = bits >> 11;
  const ull rest = bits & 0x7FF;
  if (rest > 0x400 || (rest == 0x400 && (sticky || (significand & 1) != 0))) ++significand;
  int e = exponent + 63;  // the value is significand 2^(e - 52), once significand < 2^53
  if (significand == (1ull << 53)) {
    significand >>= 1;
    ++e;
  }
  QEL_DETAIL_DEBUG_CHECK(e >= -1022 && e <= 1023);
  const ull pattern = (static_cast<ull>(e + 1023) << 52) | (significand & ((1ull << 52) - 1));
  double d;
  std::memcpy(&d, &pattern, sizeof d);
  return d;
}

// scaledDouble returns the double nearest to (digits + a little, if sticky)
// 10^exponent, for digits > 0 and |exponent| <= 27, in 64- and 128-bit
// integers: exact, so no rounding is ever in doubt.
inline double scaledDouble(ull digits, bool sticky, int exponent) {
  QEL_DETAIL_DEBUG_CHECK(digits != 0 && exponent >= -27 && exponent <= 27);
  if (exponent >= 0) {  // digits 5^e 2^e, at most 127 bits
    const Wide p = multiplyWide(digits, powerOfFive(exponent));
    if (p.hi == 0) {
      const int shift = 64 - bitLength(p.lo);
      return normalDouble(p.lo << shift, sticky, exponent - shift);
    }
    const int shift = 64 - bitLength(p.hi);
    const ull top = shift == 0 ? p.hi : (p.hi << shift) | (p.lo >> (64 - shift));
    return normalDouble(top, sticky || (p.lo << shift) != 0, exponent + 64 - shift);
  }
  // digits / (5^k 2^k): both normalized to the top bit, the numerator
  // halved into a 128-bit dividend so the quotient has 63 or 64 bits.
  const int k = -exponent;
  const int a = 64 - bitLength(digits);
  const ull five = powerOfFive(k);
  const int b = 64 - bitLength(five);
  const ull numerator = digits << a, divisor = five << b;
  ull rest;
  ull q = divideWide(numerator >> 1, numerator << 63, divisor, rest);
  int e = b - a - 63 - k;
  if ((q >> 63) == 0) {  // 63 bits: the missing last one lies below the half, like the rest
    q <<= 1;
    --e;
  }
  sticky = sticky || rest != 0;
  return normalDouble(q, sticky, e);
}

// nearestDouble returns through value the double nearest to (digits + a
// little, if dropped) 10^exponent, and false where only the exact path can
// tell (more than 27 powers of ten away).
inline bool nearestDouble(const IntegerDigits& kept, bool dropped, long long exponent,
                          double& value) {
  if (kept.count() == 0) {
    value = 0;
    return true;
  }
  if (!dropped && kept.count() <= 15 && exponent >= -22 && exponent <= 22) {
    value = exactProduct(kept.value, static_cast<int>(exponent));
    return true;
  }
  if (exponent < -27 || exponent > 27) return false;
  const int e = static_cast<int>(exponent);
  value = scaledDouble(kept.value, dropped, e);
  if (!dropped) return true;
  // A dropped tail lies strictly between digits and digits + 1 (which has
  // at most 19 digits too): where both ends round alike, so does the value.
  return scaledDouble(kept.value + 1, false, e) == value;
}

// parseDecimalWithin is parseDecimal where the bytes up to readable may be
// loaded: readable is text + length, or after it with no digit at text +
// length, as a token in the scanner's buffer is, which lets the digits be
// taken eight at a time to their last.
inline bool parseDecimalWithin(const char* text, size_t length, const char* readable, double& value,
                               size_t& bad) {
  size_t at = 0;
  const bool minus = at < length && text[at] == '-';
  if (at < length && (text[at] == '-' || text[at] == '+')) ++at;
  const size_t mantissa = at;
  // The first 19 significant digits settle nearly every number; the exact
  // path scans the text again for up to 800 where they do not.
  IntegerDigits kept;
  long long pointShift =
      0;  // the decimal exponent of the last digit kept, before the exponent part
  bool dropped = false, any = false;
  if (!scanShortMantissa(text, length, readable, at, kept, pointShift, any))
    at = scanMantissa(text, length, at, kept, pointShift, dropped, any);
  bad = at;
  if (!any) return false;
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
  if (!nearestDouble(kept, dropped, pointShift + exponent, value)) {
    TextDigits digits;
    scanMantissa(text, length, mantissa, digits, pointShift, dropped, any);
    value = decimalToDouble(digits.text, pointShift + exponent, dropped);
  }
  if (minus) value = -value;
  return true;
}

// DecimalStream is parseDecimal for a text that arrives in pieces, a token
// of any length: the same grammar a character at a time, holding at most
// the 800 digits the exact path needs. feed stops taking characters once
// one does not fit; finish then tells the same as parseDecimal.
class DecimalStream {
 public:
  // feed takes text[0, length), the next piece.
  void feed(const char* text, size_t length) {
    for (size_t i = 0; i < length && phase != FAILED; ++i) take(text[i]);
  }

  // finish returns true with value set, or false with bad set to the offset
  // of the first character that does not fit (the length if it ended early).
  bool finish(double& value, unsigned long long& bad) {
    if (phase == START || (phase == MANTISSA && !any) || phase == EXPONENT_SIGN ||
        phase == EXPONENT_FIRST)
      phase = FAILED;
    if (phase == FAILED) {
      bad = at;
      return false;
    }
    value = decimalToDouble(kept.text, pointShift + (negative ? -exponent : exponent), dropped);
    if (minus) value = -value;
    return true;
  }

 private:
  enum Phase { START, MANTISSA, EXPONENT_SIGN, EXPONENT_FIRST, EXPONENT, FAILED };

  void take(char c) {
    switch (phase) {
      case START:
        phase = MANTISSA;
        if (c == '-' || c == '+') {
          minus = c == '-';
          break;
        }
        return take(c);
      case MANTISSA:
        if (c == '.' && !fraction) {
          fraction = true;
        } else if (isDigit(c)) {
          mantissaDigit(c);
        } else if (any && (c == 'e' || c == 'E')) {
          phase = EXPONENT_SIGN;
        } else {
          phase = FAILED;
          return;
        }
        break;
      case EXPONENT_SIGN:
        phase = EXPONENT_FIRST;
        if (c == '-' || c == '+') {
          negative = c == '-';
          break;
        }
        return take(c);
      case EXPONENT_FIRST:
      case EXPONENT:
        if (!isDigit(c)) {
          phase = FAILED;
          return;
        }
        phase = EXPONENT;
        if (exponent < 1000000000) exponent = exponent * 10 + (c - '0');
        break;
      case FAILED:
        return;
    }
    ++at;
  }

  // mantissaDigit is scanMantissa's step for one digit.
  void mantissaDigit(char c) {
    any = true;
    if (kept.count() == 0 && c == '0') {
      if (fraction) --pointShift;
    } else if (kept.count() < TextDigits::KEPT) {
      kept.push(c);
      if (fraction) --pointShift;
    } else {
      dropped = dropped || c != '0';
      if (!fraction) ++pointShift;
    }
  }

  Phase phase = START;
  unsigned long long at = 0;  // the characters taken
  bool minus = false, fraction = false, any = false, dropped = false, negative = false;
  TextDigits kept;
  long long pointShift = 0, exponent = 0;
};

}  // namespace detail

// parseDecimal reads [+-]digits[.digits][(e|E)[+-]digits], with at least one
// digit before or after the dot, from text[0, length). On success it sets
// value and returns true; otherwise it sets bad to the offset of the first
// character that does not fit (length when the text ends too early). inf,
// nan, hexadecimal and a comma do not fit.
inline bool parseDecimal(const char* text, size_t length, double& value, size_t& bad) {
  return detail::parseDecimalWithin(text, length, text + length, value, bad);
}

}  // namespace qel

#endif  // QEL_DECIMAL_H
