// qel/detail/reals.h: the real parser: digits to an extended-precision magnitude, or a fault.
#ifndef QEL_DETAIL_REALS_H
#define QEL_DETAIL_REALS_H

#include "qel/extended.h"
#include "qel/messages.h"
#include "qel/reader.h"

namespace qel {
namespace detail {

// A real is an optional '-', an integer part of any length without leading
// zeros, and optionally '.' followed by 1 to 20 digits. The order of the
// floating-point operations is part of the result: each statement below is
// one rounding in extended precision, and regrouping them changes the last
// bits of long numbers.

// addIntegerDigit and addFractionDigit are the parser's steps for one
// digit: each statement one rounding in extended precision, in this order.
inline void addIntegerDigit(Extended& v, unsigned digit) {
  v = v * 10;
  v = v + digitCode(digit);  // the character code, 48 to 57
  v = v - 48;
}
inline void addFractionDigit(Extended& v, Extended& scale, unsigned digit) {
  scale = scale / 10;
  const Extended term = scale * digitFactor(digit);  // exact in either order
  v = v + term;
}

// realInPlace is parseReal's steps, the same on the same digits, over a
// number that lies whole in the reader's unread run and is well formed,
// with no refill test and no call per part. Where parseReal could do
// anything else (the run's end, or a zero byte, right after the number; a
// leading zero, no digits, 21 decimals) it takes nothing and returns false.
inline bool realInPlace(Reader& reader, Extended& value, bool& minus) {
  reader.fillBuffer();  // as a peek would: the first number of a file too
  const char* const start = reader.next();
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
  reader.skip(static_cast<int>(p - start));
  value = v;
  return true;
}

// realByParts is parseReal a part at a time, across refills.
inline RealFault realByParts(Reader& reader, Extended& value, bool& minus) {
  minus = false;
  if (isMinus(reader.read(false))) {
    minus = true;
    reader.skip(1);
  }
  int zeros = 0;
  int digits = 0;
  while (reader.read(false) == '0') {
    ++zeros;
    ++digits;
    reader.skip(1);
    if (zeros > 1) return REAL_LEADING_ZEROS;
  }
  if (zeros > 0 && isDigit(reader.read(false))) return REAL_LEADING_ZEROS;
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
  const long long integerDigits = reader.scanRun(integerPart);
  if (digits == 0 && integerDigits == 0) return REAL_NO_NUMBER;
  if (!isDot(reader.read(false))) {
    value = v;
    return REAL_OK;
  }
  reader.skip(1);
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
  reader.scanRun(fractionPart);
  if (fraction == 20 && isDigit(reader.read(false))) return REAL_DIGIT_LIMIT;
  if (fraction == 0) return REAL_BAD_FORMAT;
  value = v;
  return REAL_OK;
}

// parseReal takes a real's optional '-' and digits from reader, sets value
// to the magnitude and minus to whether a '-' was taken, and returns its
// fault, REAL_OK for none, where its message is reported: just after a
// second leading '0' or at a digit after a single one (REAL_LEADING_ZEROS),
// where the first digit should have been (REAL_NO_NUMBER), at a 21st digit
// after the dot (REAL_DIGIT_LIMIT), just after a dot with no digit after
// it (REAL_BAD_FORMAT). It has no bound. A number that lies whole in the
// unread run, well formed, is read where it lies, in one pass; any other
// goes the general way, from its start.
inline RealFault parseReal(Reader& reader, Extended& value, bool& minus) {
  if (realInPlace(reader, value, minus)) return REAL_OK;
  return realByParts(reader, value, minus);
}

}  // namespace detail
}  // namespace qel

#endif  // QEL_DETAIL_REALS_H
