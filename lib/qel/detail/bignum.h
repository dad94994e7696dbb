// qel/detail/bignum.h: unsigned numbers of any size, for exact conversions.
#ifndef QEL_DETAIL_BIGNUM_H
#define QEL_DETAIL_BIGNUM_H

#include "qel/base.h"

namespace qel {
namespace detail {

// Natural is an unsigned number of any size, 32 bits a word, lowest first:
// the exact arithmetic behind parseDecimal's slow path and Writer's fixed
// decimals.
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
  // takeDecimal returns the number's decimal digits, "0" for zero, and leaves
  // the number 0: nine at a time, by a division of every word by 10^9.
  std::string takeDecimal() {
    std::vector<unsigned>& rest = words;
    std::string digits;
    while (!rest.empty()) {
      ull remainder = 0;
      for (size_t i = rest.size(); i-- > 0;) {
        const ull current = (remainder << 32) | rest[i];
        rest[i] = static_cast<unsigned>(current / 1000000000u);
        remainder = current % 1000000000u;
      }
      while (!rest.empty() && rest.back() == 0) rest.pop_back();
      int count = 0;
      do {
        digits += static_cast<char>('0' + remainder % 10);
        remainder /= 10;
        ++count;
      } while (rest.empty() ? remainder != 0 : count < 9);
    }
    if (digits.empty()) digits = "0";
    std::reverse(digits.begin(), digits.end());
    words.assign(1, 0u);
    return digits;
  }

 private:
  void trim() {
    while (words.size() > 1 && words.back() == 0) words.pop_back();
  }
  std::vector<unsigned> words;
};

// naturalOf returns value as a Natural.
inline Natural naturalOf(ull value) {
  Natural n(static_cast<unsigned>(value >> 32));
  n.shiftLeft(32);
  n.multiplyAdd(1, static_cast<unsigned>(value));
  return n;
}

}  // namespace detail
}  // namespace qel

#endif  // QEL_DETAIL_BIGNUM_H
