// The software extended precision against the x87 unit itself: the real
// readers' steps, random numbers, bit for bit. (On x86 only; elsewhere the
// readers' own tables, built with it, are the test.)
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "support.h"

namespace {

#if LDBL_MANT_DIG == 64 && (defined(__i386__) || defined(__x86_64__))

using qel::detail::SoftExtended;

bool sameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// The real parser's steps on a digit string, in any arithmetic.
template <class T>
T accumulate(const std::string& integer, const std::string& fraction) {
  T v = 0;
  for (char c : integer) {
    v = v * 10;
    v = v + c;
    v = v - 48;
  }
  T scale = 1;
  for (char c : fraction) {
    scale = scale / 10;
    const T term = scale * (c - '0');
    v = v + term;
  }
  return v;
}

std::string digits(qel::Random& r, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += static_cast<char>('0' + r.randInt(0, 9));
  if (!s.empty() && r.randInt(0, 3) == 0) s[0] = '9';
  return s;
}

TEST(SoftExtended, TheReadersStepsMatchTheX87) {
  qel::Random r(31);
  for (int i = 0; i < 20000; ++i) {
    const int length = r.pick(std::vector<int>{0, 1, 5, 19, 20, 21, 25, 40, 400, 5000});
    const std::string integer = digits(r, r.randInt(0, 1) ? length : r.randInt(1, 30));
    const std::string fraction = digits(r, r.randInt(0, 20));
    const long double native = accumulate<long double>(integer, fraction);
    const SoftExtended soft = accumulate<SoftExtended>(integer, fraction);
    ASSERT_TRUE(sameBits(native, soft.toLongDouble())) << integer << "." << fraction;
    const double d = soft.toDouble();
    const float f = soft.toFloat();
    ASSERT_EQ(0,
              std::memcmp(&d, &static_cast<const double&>(static_cast<double>(native)), sizeof d));
    ASSERT_EQ(static_cast<float>(native), f) << integer << "." << fraction;
    // The bounds: a double near the value decides as in the x87.
    const double bound = static_cast<double>(native) * (1 + (r.randInt(-2, 2)) * DBL_EPSILON);
    ASSERT_EQ(native >= bound, soft >= SoftExtended(static_cast<long double>(bound)));
    ASSERT_EQ(native <= bound, soft <= SoftExtended(static_cast<long double>(bound)));
    const SoftExtended negated = -soft;
    ASSERT_TRUE(sameBits(-native, negated.toLongDouble()));
  }
}

TEST(SoftExtended, EdgesOfTheFormat) {
  // Ties to even in the last of 64 bits: 2^64 + 1 and 2^64 + 3 digit by digit.
  for (const char* integer :
       {"18446744073709551617", "18446744073709551619", "36893488147419103231",
        "292323510945356777568", "99999999999999999999999"}) {
    EXPECT_TRUE(sameBits(accumulate<long double>(integer, ""),
                         accumulate<SoftExtended>(integer, "").toLongDouble()))
        << integer;
  }
  const std::string nines(5000, '9');
  EXPECT_TRUE(std::isinf(accumulate<SoftExtended>(nines, "").toLongDouble()));
  EXPECT_TRUE(std::isinf(accumulate<SoftExtended>(nines, "").toDouble()));
  EXPECT_TRUE(std::signbit((-SoftExtended(0)).toDouble()));
  EXPECT_FALSE(SoftExtended(std::nanl("")) >= SoftExtended(0));
  EXPECT_TRUE(SoftExtended(-0.0L) >= SoftExtended(0));
  // Conversions of long doubles keep all 64 bits.
  qel::Random r(8);
  for (int i = 0; i < 1000; ++i) {
    const long double x =
        std::ldexp(static_cast<long double>(r.randULL() | 1), r.randInt(-200, 200));
    EXPECT_TRUE(sameBits(x, SoftExtended(x).toLongDouble()));
  }
}

#else

TEST(SoftExtended, NeedsTheX87ToCompareWith) {
  GTEST_SKIP() << "long double is not the x87 format here";
}

#endif

}  // namespace
