// The real readers: every value is compared bit for bit with the result of
// the parser's steps, each rounded to the x87 extended format.
//
// The expected significands and exponents were computed outside this code, in
// exact rational arithmetic (Python's fractions), rounding after every step of
// the parser (multiply by 10, add the character code, subtract 48; divide the
// scale by 10, multiply by the digit, add) to a 64-bit significand, half to
// even; double and float results by rounding that value once more to 53 and
// 24 bits. A value is written as significand × 2^exponent.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "support.h"

using qel::Scanner;
using qel::ull;
using qeltest::err;
using qeltest::Outcome;
using qeltest::outcomeOf;

namespace {

// The bytes of a float's or double's representation in hex: equal texts,
// equal bits.
template <class T>
std::string bitsOf(T v) {
  const size_t size = sizeof(T);
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  std::string s;
  char hex[3];
  for (size_t i = size; i-- > 0;) {
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    s += hex;
  }
  return s;
}

// A long double as sign, 64-bit significand and exponent: the x87 value's
// bits, and the same text for that value wherever long double holds it
// exactly (binary128 on aarch64).
std::string bitsOf(long double v) {
  if (v != v) return "nan";
  const char* sign = std::signbit(v) ? "-" : "+";
  if (std::isinf(v)) return std::string(sign) + "inf";
  int exponent = 0;
  const long double m = std::frexp(std::fabs(v), &exponent);
  char text[48];
  std::snprintf(text, sizeof text, "%s%016llxp%d", sign,
                static_cast<unsigned long long>(std::ldexp(m, 64)), exponent);
  return text;
}

long double ext(ull significand, int exponent) {
  return std::ldexp(static_cast<long double>(significand), exponent);
}

using qeltest::Read;
using qeltest::thenNext;

Read readLD(long double lo, long double hi) {
  return [=](Scanner& s) { return bitsOf(s.readLDouble(lo, hi)); };
}
Read readD(double lo, double hi) {
  return [=](Scanner& s) { return bitsOf(s.readDouble(lo, hi)); };
}
Read readF(float lo, float hi) {
  return [=](Scanner& s) { return bitsOf(s.readFloat(lo, hi)); };
}

Outcome ld(long double v) { return Outcome::value(bitsOf(v)); }
Outcome dbl(long double v) { return Outcome::value(bitsOf(static_cast<double>(v))); }
Outcome flt(long double v) { return Outcome::value(bitsOf(static_cast<float>(v))); }

const char* const RANGE = "Liczba rzeczywista spoza zakresu";
const char* const ZEROS = "Zera wiodace";
const char* const NO_NUMBER = "Brak liczby";
const char* const LIMIT = "Za duzo cyfr po kropce dziesietnej";
const char* const FORMAT = "Niepoprawny format liczby rzeczywistej";

struct RealCase {
  std::string text;
  Read read;
  Outcome expected;
};

TEST(Reals, ReadBitExactValues) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const Read unit = readLD(-1, 1);
  const std::vector<RealCase> cases = {
      {"0.5", unit, ld(ext(0x8000000000000000ull, -64))},
      {"-0.5", unit, ld(-ext(0x8000000000000000ull, -64))},
      {"0", unit, ld(0.0L)},
      {"-0", unit, ld(-0.0L)},
      {"-0.0", unit, ld(-0.0L)},
      {"-0", readLD(0, 1), ld(-0.0L)},
      {"1e5", thenNext(readLD(0, 10)), Outcome::value(bitsOf(1.0L) + "|e")},
      {"2.5 ", thenNext(readLD(0, 10)),
       Outcome::value(bitsOf(ext(0xA000000000000000ull, -62)) + "| ")},
      {"0.1", unit, ld(ext(0xCCCCCCCCCCCCCCCDull, -67))},
      // Digit-by-digit accumulation is not correct rounding: the nearest
      // extended value to 0.05 ends in ...CD.
      {"0.05", unit, ld(ext(0xCCCCCCCCCCCCCCCCull, -68))},
      {"3.14159265358979323846", readLD(0, 4), ld(ext(0xC90FDAA22168C232ull, -62))},
      {"123456789.987654321", readLD(0, 1e9L), ld(ext(0xEB79A2BF9ADD3C0Full, -37))},
      {"0.00000000000000000001", unit, ld(ext(0xBCE5086492111AE9ull, -130))},
      {"1.12345678901234567890", readLD(0, 2), ld(ext(0x8FCD6E9BA37B2F8Eull, -63))},
      // Long integer parts: "+ code, - 48" rounds twice; the input's own value
      // would be exact.
      {"292323510945356777568", readLD(0, 1e30L), ld(ext(0xFD8CDBC689101087ull, 4))},
      {"12345678901234567890123", readLD(0, 1e30L), ld(ext(0xA750AD939D9C5091ull, 10))},
      {std::string(400, '9'), readLD(0, inf), ld(ext(0xDA763FC8CB9FF9E4ull, 1265))},
      {"1" + std::string(399, '0'), readLD(0, inf), ld(ext(0xAEC4FFD3D61994B6ull, 1262))},
      {std::string(5000, '9'), readLD(0, inf), ld(inf)},
      // Rounded to double and float after the extended value is formed.
      {"0.1", readD(0, 1), dbl(ext(0xCCCCCCCCCCCCD000ull, -67))},
      {"0.1", readF(0, 1), flt(ext(0xCCCCCD0000000000ull, -67))},
      {"0.1", readD(0, 0.1), dbl(ext(0xCCCCCCCCCCCCD000ull, -67))},
      {"1.12345678901234567890", readD(0, 2), dbl(ext(0x8FCD6E9BA37B3000ull, -63))},
      {"1.12345678901234567890", readF(0, 2), flt(ext(0x8FCD6F0000000000ull, -63))},
      {"-0", readD(-1, 1), Outcome::value(bitsOf(-0.0))},
      // The range, checked in extended precision.
      {"2", readLD(0, 1), err(RANGE, 1, 2)},
      {"1", readLD(0, 1), ld(1.0L)},
      {"-1", readLD(-1, 0), ld(-1.0L)},
      {"-1.5", readLD(-1, 0), err(RANGE, 1, 5)},
      {"1.0000000000000000001", readLD(0, 1), err(RANGE, 1, 22)},
      {"0.99999999999999999999", readLD(0, 1), err(RANGE, 1, 23)},
      {"0.1", readD(0.1, 1), err(RANGE, 1, 4)},
      {"0.1", readF(0.1f, 1), err(RANGE, 1, 4)},
      {std::string(5000, '9'), readLD(0, ext(~0ull, 16320)),
       err(RANGE, 1, 5001)},  // the x87 largest
      {std::string(400, '9'), readD(0, DBL_MAX), err(RANGE, 1, 401)},
      // The form.
      {".5", unit, err(NO_NUMBER, 1, 1)},
      {"-", unit, err(NO_NUMBER, 1, 2)},
      {"-.5", unit, err(NO_NUMBER, 1, 2)},
      {"", unit, err(NO_NUMBER, 1, 1)},
      {"+0.5", unit, err(NO_NUMBER, 1, 1)},
      {" 0.5", unit, err(NO_NUMBER, 1, 1)},
      {"5.", readLD(0, 10), err(FORMAT, 1, 3)},
      {"5.x", readLD(0, 10), err(FORMAT, 1, 3)},
      {"00.5", unit, err(ZEROS, 1, 3)},
      {"05", readLD(0, 10), err(ZEROS, 1, 2)},
      {"-05", readLD(-10, 10), err(ZEROS, 1, 3)},
      {"1.123456789012345678901", readLD(0, 2), err(LIMIT, 1, 23)},
      {"0.000000000000000000001", unit, err(LIMIT, 1, 23)},
  };
  // At the end of the file a number is read a part at a time; followed by
  // a blank, where it lies in the buffer: both give the same.
  for (const RealCase& c : cases) {
    for (const std::string& text : {c.text, c.text + " "}) {
      SCOPED_TRACE("«" + text.substr(0, 40) + "»");
      EXPECT_EQ(c.expected, outcomeOf(text, c.read));
    }
  }
}

// Random reals of every length read where they lie in the buffer, and read
// a character at a time (lazily, from a stream that holds nothing ahead),
// give the same bits.
TEST(Reals, InPlaceAndByPartsAgree) {
  qel::Random r(31);
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    if (r.randInt(0, 1) == 1) text += '-';
    if (r.randInt(0, 3) == 0) {
      text += '0';
    } else {
      text += static_cast<char>('1' + r.randInt(0, 8));
      for (int k = r.randInt(0, 24); k > 0; --k) text += static_cast<char>('0' + r.randInt(0, 9));
    }
    if (r.randInt(0, 4) != 0) {
      text += '.';
      for (int k = r.randInt(1, 20); k > 0; --k) text += static_cast<char>('0' + r.randInt(0, 9));
    }
    text += r.randInt(0, 9) == 0 ? '\n' : ' ';
  }
  qel::detail::Reader inPlace(qeltest::streamOf(text));
  qel::detail::Reader byParts(qeltest::unbufferedStreamOf(text));
  byParts.setLazy(true);
  for (int i = 0; i < 20000; ++i) {
    qel::Extended a = 0, b = 0;
    bool aMinus = false, bMinus = false;
    ASSERT_EQ(qel::detail::REAL_OK, qel::detail::parseReal(inPlace, a, aMinus)) << "number " << i;
    ASSERT_EQ(qel::detail::REAL_OK, qel::detail::parseReal(byParts, b, bMinus)) << "number " << i;
    ASSERT_EQ(bitsOf(qel::toLongDouble(b)), bitsOf(qel::toLongDouble(a))) << "number " << i;
    ASSERT_EQ(bMinus, aMinus);
    inPlace.skipBlanks<true, false>();
    byParts.skipBlanks<true, false>();
  }
  EXPECT_TRUE(inPlace.isEOF() && byParts.isEOF());
}

TEST(Reals, EnglishMessages) {
  EXPECT_EQ(err("Bad real number format", 1, 3), outcomeOf("5.", readLD(0, 10), qel::ENGLISH));
  EXPECT_EQ(err("Too many digits after dot", 1, 23),
            outcomeOf("0.000000000000000000001", readLD(0, 1), qel::ENGLISH));
  EXPECT_EQ(err("Real number out of range", 1, 2), outcomeOf("2", readLD(0, 1), qel::ENGLISH));
}

TEST(RealsDeath, BadBoundsAbortBeforeReading) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  EXPECT_DEATH(qeltest::scannerOn("1")->readLDouble(1, 0),
               "Assertion `min_value <= max_value' failed");
  EXPECT_DEATH(qeltest::scannerOn("1")->readLDouble(nan, 1), "min_value <= max_value");
  EXPECT_DEATH(qeltest::scannerOn("1")->readDouble(0, std::nan("")), "min_value <= max_value");
  EXPECT_DEATH(qeltest::scannerOn("1")->readFloat(2, 1), "min_value <= max_value");
}

}  // namespace
