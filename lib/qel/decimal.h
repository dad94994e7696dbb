// qel/decimal.h: decimal conversion: the text of a real to the nearest double, exactly.
#ifndef QEL_DECIMAL_H
#define QEL_DECIMAL_H

#include "qel/extended.h"
#include "qel/messages.h"

namespace qel {

// ---------------------------------------------------------------------------
// Decimal conversion, for reals as contestants write them.
//
// parseDecimal turns the text of a number into the nearest double, ties to
// even, with the library's own arithmetic: the same bits on every platform
// and in every locale, which the C library's strtod does not promise.
// ---------------------------------------------------------------------------

namespace detail {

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

}  // namespace detail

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
  value = detail::decimalToDouble(digits, pointShift + exponent, dropped);
  if (minus) value = -value;
  return true;
}

}  // namespace qel

#endif  // QEL_DECIMAL_H
