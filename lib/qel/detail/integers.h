// qel/detail/integers.h: the integer parser: digits to a magnitude and a sign, or a fault.
#ifndef QEL_DETAIL_INTEGERS_H
#define QEL_DETAIL_INTEGERS_H

#include "qel/detail/swar.h"
#include "qel/messages.h"
#include "qel/reader.h"

namespace qel {
namespace detail {

// decimalWidth returns the number of decimal digits of max; 0 has one. The
// bit length times log10(2) (1233 / 4096) finds the power of ten to compare
// with, instead of a division per digit.
inline int decimalWidth(ull max) {
  const ull x = max | 1;
  const int guess = (bitLength(x) * 1233) >> 12;
  return guess + (x >= powerOfTen(guess) ? 1 : 0);
}

// IntegerBound is a bound's width and its last digit split off, kept for the
// next number: a file's numbers mostly share their bounds.
struct IntegerBound {
  explicit IntegerBound(ull bound)
      : max(bound),
        width(decimalWidth(bound)),
        tenth(bound / 10),
        last(static_cast<unsigned>(bound % 10)),
        shortDigits(width < 15 ? static_cast<unsigned>(width) : 15) {}
  ull max;
  int width;
  ull tenth;
  unsigned last;
  unsigned shortDigits;  // the most digits shortNumber takes
};

// Overflow is the number so far where the bound's last digit stopped a
// read, for a named read's message ("n = 100001... is outside").
struct Overflow {
  ull head;
  unsigned digit;
  bool minus;
  bool known;
};

// magnitudeBound is the digit parser's bound for [min_value, max_value]:
// the larger magnitude.
inline ull magnitudeBound(ll min_value, ll max_value) {
  const ull low = spec_abs(min_value);
  const ull high = spec_abs(max_value);
  return low > high ? low : high;
}

// inRange tells whether the number of magnitude value and sign minus lies
// in [min_value, max_value]: the two lower_equal tests, spelt out by the
// signs so that constant bounds fold them, and the upper one dropped
// where it cannot fail (value is at most magnitudeBound, and "-0" never
// gets here).
inline bool inRange(ll min_value, ll max_value, ull value, bool minus) {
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

// parseInteger reads a number (an optional '-' then decimal digits, no
// leading zeros, no "-0", at most bound.max) and returns its fault,
// INTEGER_OK for none, after taking what the fault's position needs: a
// second leading '0', the digit that took a full-width number past the
// bound, none beyond the width. Where that digit stopped it, it records the
// digits in overflow. It takes a character only after peeking it. Always
// inlined, so that each source's peeks and takes compile into it.
template <class Source>
QEL_DETAIL_ALWAYS_INLINE IntegerFault parseInteger(Source& in, const IntegerBound& bound,
                                                   Overflow& overflow, ull& value, bool& minus) {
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
      return INTEGER_LEADING_ZEROS;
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
      if (room < 0) return INTEGER_OUT_OF_RANGE;
      if (v > bound.tenth || (v == bound.tenth && digit > bound.last)) {
        in.take();
        overflow.head = v;  // for a named read's message: the digits taken
        overflow.digit = static_cast<unsigned>(digit);
        overflow.minus = minus;
        overflow.known = true;
        return INTEGER_OUT_OF_RANGE;
      }
    }
    v = v * 10 + digit;
    ++digits;
    in.take();
    c = in.peek();
  }
  value = v;
  if (value != 0 && zeros > 0) return INTEGER_LEADING_ZEROS;
  if (minus && zeros > 0) return INTEGER_MINUS_ZERO;
  if (digits == 0) return INTEGER_NO_NUMBER;
  return INTEGER_OK;
}

#if QEL_DETAIL_WORDS
// shortNumberAt is shortNumber after the sign, with the digits at p.
template <bool negative>
QEL_DETAIL_ALWAYS_INLINE int shortNumberAt(const char* p, ull max, unsigned digits, ull& value,
                                           bool& minus) {
  // In the buffer: Reader::holdsRun() covers a '-' and sixteen characters.
  const ull first = wordAt(p) ^ 0x3030303030303030ull;  // a digit's byte becomes its value
  const ull others = nonDigits(first);
  // The first mark is the top bit of the byte after the digits: bit 8n + 7.
  const int mark = others == 0 ? 71 : trailingZeros(others);
  int n = mark >> 3;
  QEL_DETAIL_DEBUG_CHECK(n == digitRun(first));
  if ((first & 0xFF) == 0 && (n > 1 || negative)) return 0;  // a leading '0'
  ull v;
  if (n < 8) {
    if (static_cast<unsigned>(n - 1) >= digits) return 0;  // none, or too many
    // (7 - mark) & 63 is 64 - 8n, the shift that drops the bytes after
    // the digits, in one step fewer.
    v = pairedDigits(first << ((7 - mark) & 63));
  } else {
    const ull second = wordAt(p + 8) ^ 0x3030303030303030ull;
    const int more = digitRun(second);
    n += more;
    if (static_cast<unsigned>(n) > digits) return 0;
    v = pairedDigits(first);
    if (more > 0) v = v * powerOfTen(more) + pairedDigits(second << (64 - 8 * more));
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

// shortNumber reads, where it lies at p, a number that needs none of
// parseInteger's checks: one to fifteen digits, no leading zero, and fewer
// digits than the bound max or as many and at most max; digits is the most
// digits max allows, at most 15. It returns how many characters the number
// has, or 0 for any other (which the caller leaves to parseInteger). The
// common numbers of a file are such; eight characters at once tell how
// many digits there are and give their value (digitRun and eightDigits),
// where a digit at a time costs about ten instructions. Without signs a
// '-' is no digit there: shortNumber returns 0.
QEL_DETAIL_ALWAYS_INLINE int shortNumber(const char* p, ull max, unsigned digits, bool signs,
                                         ull& value, bool& minus) {
  // A branch, not arithmetic on the sign: it is the same for most numbers.
  return signs && isMinus(*p) ? shortNumberAt<true>(p + 1, max, digits, value, minus)
                              : shortNumberAt<false>(p, max, digits, value, minus);
}
#endif

}  // namespace detail
}  // namespace qel

#endif  // QEL_DETAIL_INTEGERS_H
