// qel/writer.h: writing tests: numbers and text formatted without printf.
#ifndef QEL_WRITER_H
#define QEL_WRITER_H

#include "qel/detail/bignum.h"

namespace qel {

// ---------------------------------------------------------------------------
// Writing tests. Writer formats numbers and text itself, without printf, into
// a buffer of its own, for generators that write millions of values.
// ---------------------------------------------------------------------------

namespace detail {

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
  QEL_DETAIL_CHECK(decimals >= 0 && decimals <= 1100);
  const std::string sign = std::signbit(x) ? "-" : "";
  if (x != x) return sign + "nan";
  if (std::isinf(x)) return sign + "inf";
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &exponent);
  const ull mantissa =
      static_cast<ull>(std::ldexp(fraction, 53));  // |x| = mantissa 2^(exponent - 53)
  exponent -= 53;
  if (exponent >= 0) {
    Natural whole = naturalOf(mantissa);
    whole.shiftLeft(exponent);
    return sign + whole.takeDecimal() +
           (decimals > 0 ? "." + std::string(static_cast<size_t>(decimals), '0') : "");
  }
  // The fraction's numerator over 2^k, in limbs with room for four more bits;
  // each digit is the part at or above 2^k after a multiplication by 10.
  const int k = -exponent;
  std::string text = std::to_string(k < 64 ? mantissa >> k : 0ull);  // the whole part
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
    QEL_DETAIL_CHECK(stream != NULL);
  }

  ~Writer() { flush(); }

  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // setSeparator chooses what stands between the items of a print.
  void setSeparator(const std::string& separator) { between = separator; }

  // setDecimals chooses how many digits after the point reals get (6 by
  // default, as printf's %f).
  void setDecimals(int count) {
    QEL_DETAIL_CHECK(count >= 0 && count <= 1100);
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
    detail::failWith(1, std::string("qel: cannot write the output: ") + std::strerror(errno));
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

}  // namespace qel

#endif  // QEL_WRITER_H
