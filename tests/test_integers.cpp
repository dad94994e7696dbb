// The integer readers: the canonical decimal form, the bounds, and the exact
// position of every error.
#include <climits>
#include <string>

#include "support.h"

using qel::ll;
using qel::Scanner;
using qel::ull;
using qeltest::err;
using qeltest::ok;
using qeltest::Outcome;
using qeltest::outcomeOf;

namespace {

using qeltest::Read;
using qeltest::thenNext;

// Each helper returns a closure that holds its bounds by value, so a table can list reads before
// any scanner exists and run the same read again on other texts. Turning the number into text lets
// int, long long and unsigned results share one Outcome type.
Read readInt(int lo, int hi) {
  return [=](Scanner& s) { return std::to_string(s.readInt(lo, hi)); };
}
Read readLL(ll lo, ll hi) {
  return [=](Scanner& s) { return std::to_string(s.readLL(lo, hi)); };
}
Read readULL(ull lo, ull hi) {
  return [=](Scanner& s) { return std::to_string(s.readULL(lo, hi)); };
}
Read readUInt(unsigned lo, unsigned hi) {
  return [=](Scanner& s) { return std::to_string(s.readUInt(lo, hi)); };
}

// One row of the table. The expected position assumes that text starts the file; the loop below
// shifts it when it puts characters in front.
struct IntCase {
  std::string text;
  Read read;
  Outcome expected;
};

// These are the messages expected when outcomeOf gets no language argument; EnglishMessages passes
// qel::ENGLISH and checks the other wording.
const char* const RANGE = "Liczba calkowita spoza zakresu";
const char* const ZEROS = "Zera wiodace";
const char* const MINUS_ZERO = "Minus zero -0";
const char* const NO_NUMBER = "Brak liczby";

// An expected error position is that of the first character not consumed, so it also shows how far
// the reader went. "1000" against 0..999 fails at position 4, on the digit that makes it too long,
// while "1001" against 0..1000 fails at 5, since all four digits are needed to compare the values.
TEST(Integers, ReadCanonicalDecimalsWithinBounds) {
  const std::vector<IntCase> cases = {
      // The form of a number.
      {"5", readInt(1, 10), ok("5")},
      {"5x", thenNext(readInt(1, 10)), ok("5|x")},
      {"10\n", thenNext(readInt(1, 10)), ok("10|\n")},
      {" 5", readInt(1, 10), err(NO_NUMBER, 1, 1)},
      {"", readInt(1, 10), err(NO_NUMBER, 1, 1)},
      {"+5", readInt(1, 10), err(NO_NUMBER, 1, 1)},
      {"x", readInt(1, 10), err(NO_NUMBER, 1, 1)},
      {"\n\n  -",
       [](Scanner& s) {
         s.skipWhitespaces();
         return std::to_string(s.readInt(-5, 5));
       },
       err(NO_NUMBER, 3, 4)},
      // Zeros.
      {"0", readInt(0, 10), ok("0")},
      {"0 ", thenNext(readInt(0, 10)), ok("0| ")},
      {"05", readInt(1, 10), err(ZEROS, 1, 3)},
      {"05", readInt(0, 9), err(RANGE, 1, 2)},
      {"00", readInt(0, 10), err(ZEROS, 1, 3)},
      {"0005", readInt(0, 10000), err(ZEROS, 1, 3)},
      {"-0", readInt(-5, 5), err(MINUS_ZERO, 1, 3)},
      {"-05", readInt(-50, 50), err(ZEROS, 1, 4)},
      {"-00", readInt(-50, 50), err(ZEROS, 1, 4)},
      // Signs.
      {"-", readInt(-5, 5), err(NO_NUMBER, 1, 2)},
      {"-5", readInt(-5, 5), ok("-5")},
      {"-6", readInt(-5, 5), err(RANGE, 1, 3)},
      {"--5", readInt(-5, 5), err(NO_NUMBER, 1, 2)},
      {"-x", readInt(-5, 5), err(NO_NUMBER, 1, 2)},
      // The width of the bound, and the full-width comparison.
      {"11", readInt(1, 10), err(RANGE, 1, 3)},
      {"123", readInt(1, 99), err(RANGE, 1, 3)},
      {"99", readInt(1, 99), ok("99")},
      {"4", readInt(-10, 3), err(RANGE, 1, 2)},
      {"-4", readInt(-3, 10), err(RANGE, 1, 3)},
      {"-10", readInt(-10, 3), ok("-10")},
      {"9", readInt(-10, 3), err(RANGE, 1, 2)},
      {"200000", readInt(1, 200000), ok("200000")},
      {"200001", readInt(1, 200000), err(RANGE, 1, 7)},
      {"300000", readInt(1, 200000), err(RANGE, 1, 7)},
      {"1000000", readInt(1, 200000), err(RANGE, 1, 7)},
      {"0", readInt(1, 200000), err(RANGE, 1, 2)},
      // The bound's width at powers of ten.
      {"1000", readULL(0, 999), err(RANGE, 1, 4)},
      {"999", readULL(0, 999), ok("999")},
      {"1001", readULL(0, 1000), err(RANGE, 1, 5)},
      {"1000", readULL(0, 1000), ok("1000")},
      {"10000000000000000000", readULL(0, 10000000000000000000ull), ok("10000000000000000000")},
      {"9999999999999999999", readULL(0, 9999999999999999999ull), ok("9999999999999999999")},
      {"10000000000000000000", readULL(0, 9999999999999999999ull), err(RANGE, 1, 20)},
      {"7", readInt(7, 7), ok("7")},
      {"0", readInt(0, 0), ok("0")},
      {"1", readInt(0, 0), err(RANGE, 1, 2)},
      {"-2147483648", readInt(INT_MIN, INT_MAX), ok("-2147483648")},
      {"2147483648", readInt(INT_MIN, INT_MAX), err(RANGE, 1, 11)},
      // The whole 64-bit ranges: no overflow, whatever the number of digits.
      {"-9223372036854775808", readLL(LLONG_MIN, LLONG_MAX), ok("-9223372036854775808")},
      {"9223372036854775807", readLL(LLONG_MIN, LLONG_MAX), ok("9223372036854775807")},
      {"9223372036854775808", readLL(LLONG_MIN, LLONG_MAX), err(RANGE, 1, 20)},
      {"-9223372036854775809", readLL(LLONG_MIN, LLONG_MAX), err(RANGE, 1, 21)},
      {"99999999999999999999999", readLL(LLONG_MIN, LLONG_MAX), err(RANGE, 1, 20)},
      {"-9223372036854775808", readLL(LLONG_MIN + 1, LLONG_MAX), err(RANGE, 1, 21)},
      {"18446744073709551615", readULL(0, ULLONG_MAX), ok("18446744073709551615")},
      {"18446744073709551616", readULL(0, ULLONG_MAX), err(RANGE, 1, 21)},
      {"28446744073709551615", readULL(0, ULLONG_MAX), err(RANGE, 1, 21)},
      {"184467440737095516150", readULL(0, ULLONG_MAX), err(RANGE, 1, 21)},
      {"-0", readLL(0, 5), err(MINUS_ZERO, 1, 3)},
      // Unsigned reads refuse every minus.
      {"-5", readULL(0, 10), err(RANGE, 1, 3)},
      {"-0", readULL(0, 10), err(MINUS_ZERO, 1, 3)},
      {"3", readULL(5, 10), err(RANGE, 1, 2)},
      {"4294967295", readUInt(0, 4294967295u), ok("4294967295")},
      {"4294967296", readUInt(0, 4294967295u), err(RANGE, 1, 11)},
  };
  // Every row runs first as a whole file, where the end of input may follow the number, then
  // behind each of six prefixes in a longer file.
  for (const IntCase& c : cases) {
    SCOPED_TRACE("«" + c.text + "»");
    EXPECT_EQ(c.expected, outcomeOf(c.text, c.read));
    // The same number after `before` characters of a file that fills the
    // ring: read in place where enough of the ring follows it before the wrap,
    // one character at a time near the wrap, and across it.
    for (int before : {1, 500, 975, 985, 995, 1000}) {
      SCOPED_TRACE(before);
      // The newline keeps the number apart from the padding. It changes no expected result: a row
      // that looks at the next character already has that character in its own text.
      const std::string text = std::string(before, '#') + c.text + "\n" + std::string(1500, ' ');
      const Read read = c.read;
      Outcome expected = c.expected;
      if (expected.failed && expected.line == 1) expected.position += before;
      EXPECT_EQ(expected, outcomeOf(text, [=](Scanner& s) {
                  for (int i = 0; i < before; ++i) s.readChar();
                  return read(s);
                }));
    }
  }
}

// Random numbers, well and badly formed, read with random bounds: read in place
// in the middle of a long file, each must end exactly as it does alone in a
// short one, where it is read one character at a time.
TEST(Integers, InPlaceAgreesWithOneByOne) {
  // The fixed seed repeats the same rounds on every run, so a failure can be reproduced.
  qel::Random r(31337);
  // The bounds include neighbours where the digit count changes, such as 9 and 10, and the largest
  // signed and unsigned 64-bit values.
  const ull bounds[] = {0,
                        9,
                        10,
                        99,
                        200000,
                        2147483647ull,
                        999999999999999999ull,
                        9223372036854775807ull,
                        9999999999999999999ull,
                        10000000000000000000ull,
                        18446744073709551615ull};
  for (int round = 0; round < 3000; ++round) {
    std::string number;
    if (r.randUInt() % 3 == 0) number += '-';
    number += std::string(r.randUInt() % 4 == 0 ? r.randUInt() % 3 : 0, '0');
    // From 0 to 22 digits: none can leave an empty text or a lone minus, and 22 is two more than
    // the 20 digits of the largest unsigned 64-bit value, so overflowing numbers occur too.
    const int digits = static_cast<int>(r.randUInt() % 23);
    for (int i = 0; i < digits; ++i) number += static_cast<char>('0' + r.randUInt() % 10);
    // None of these endings is a digit, so the number stops at the same place whether the end of
    // the file or the padding comes next.
    const std::string after[] = {"", " ", "\n", "x", "-", "."};
    number += after[r.randUInt() % 6];
    const ull bound = bounds[r.randUInt() % 11];
    // A bound above the largest signed 64-bit value cannot be cast to ll, so the last three bounds
    // are always read as unsigned.
    const bool isSigned = r.randUInt() % 2 == 0 && bound <= 9223372036854775807ull;
    // Half of the unsigned reads start at bound / 2, for instance 49..99, so that numbers that are
    // too small are refused as well.
    const Read read = isSigned ? readLL(-static_cast<ll>(bound), static_cast<ll>(bound))
                               : readULL(r.randUInt() % 2 == 0 ? 0 : bound / 2, bound);
    const int before = 1 + static_cast<int>(r.randUInt() % 1010);  // some near the wrap
    SCOPED_TRACE("«" + number + "» after " + std::to_string(before) + ", bound " +
                 std::to_string(bound) + (isSigned ? " signed" : ""));
    // The outcome of the short file serves as the expected one. Its position can be shifted
    // without a look at the line, because a newline can only come after the number.
    Outcome expected = outcomeOf(number, read);
    if (expected.failed) expected.position += before;
    const std::string text = std::string(before, '#') + number + std::string(1200, ' ');
    EXPECT_EQ(expected, outcomeOf(text, [&](Scanner& s) {
                for (int i = 0; i < before; ++i) s.readChar();
                return read(s);
              }));
  }
}

TEST(Integers, EnglishMessages) {
  EXPECT_EQ(err("No number", 1, 1), outcomeOf("x", readInt(1, 10), qel::ENGLISH));
  EXPECT_EQ(err("Minus zero -0", 1, 3), outcomeOf("-0", readLL(0, 5), qel::ENGLISH));
  EXPECT_EQ(err("Leading zeros", 1, 3), outcomeOf("00", readLL(0, 5), qel::ENGLISH));
  EXPECT_EQ(err("Integer out of range", 1, 2), outcomeOf("6", readLL(0, 5), qel::ENGLISH));
}

TEST(Integers, Helpers) {
  // The magnitude of LLONG_MIN is one more than LLONG_MAX, so it fits only an unsigned result.
  EXPECT_EQ(9223372036854775808ull, qel::spec_abs(LLONG_MIN));
  EXPECT_EQ(5ull, qel::spec_abs(-5));
  EXPECT_EQ(5ull, qel::spec_abs(5));
  // Each value is a magnitude followed by a flag that is true for a negative one: this asks
  // whether -5 <= 3. Between two negatives the larger magnitude is the lower value, so -5 <= -3
  // holds and -3 <= -5 does not.
  EXPECT_TRUE(qel::lower_equal(5, true, 3, false));
  EXPECT_FALSE(qel::lower_equal(3, false, 5, true));
  EXPECT_TRUE(qel::lower_equal(5, true, 3, true));
  EXPECT_FALSE(qel::lower_equal(3, true, 5, true));
  EXPECT_TRUE(qel::lower_equal(3, false, 3, false));
  EXPECT_FALSE(qel::lower_equal(4, false, 3, false));
}

// EXPECT_DEATH runs each statement in a child process, so the abort does not end the test program.
// The input is a well-formed number, which leaves the reversed bounds as the reason for the abort.
TEST(IntegersDeath, BoundsInTheWrongOrderAbortBeforeReading) {
  EXPECT_DEATH(qeltest::scannerOn("3")->readInt(5, 1), "Assertion `min_value <= max_value' failed");
  EXPECT_DEATH(qeltest::scannerOn("3")->readLL(5, 1), "min_value <= max_value");
  EXPECT_DEATH(qeltest::scannerOn("3")->readULL(5, 1), "min_value <= max_value");
  EXPECT_DEATH(qeltest::scannerOn("3")->readUInt(5, 1), "min_value <= max_value");
}

}  // namespace
