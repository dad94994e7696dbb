// The seeded generator's exact sequences, and the rand guard in every kind of
// program that includes the header.
#include <string>
#include <vector>

#include "support.h"

using qel::ll;
using qel::Random;
using qel::ull;

namespace {

// Random's generator as the generic class takes it.
const std::vector<unsigned> COEFFICIENTS = {107374182u, 0, 0, 0, 104480u};

// T appears only in the return type, so callers must name it; F is deduced. The lambdas passed in
// capture their generator by reference, so each call moves the caller's generator on, and a later
// draw continues from there unless setSeed comes between.
template <class T, class F>
std::vector<T> draw(F next, int count) {
  std::vector<T> v;
  for (int i = 0; i < count; ++i) v.push_back(next());
  return v;
}

TEST(Random, SeedZeroAndTheDefaultAgree) {
  for (int seeded = 0; seeded < 2; ++seeded) {
    std::unique_ptr<Random> r(seeded ? new Random(0) : new Random());
    EXPECT_EQ((std::vector<unsigned>{788278278u, 1671792134u, 1136308378u}),
              draw<unsigned>([&] { return r->randUInt(); }, 3));
    r->setSeed(0);
    // The low 32 bits of the first value are 788278278, the first randUInt above. The high half is
    // not the second one, because the bits of the second step above its low 16 spill over into it.
    EXPECT_EQ((std::vector<ull>{7180416756777495558ull, 7259753801039130778ull}),
              draw<ull>([&] { return r->randULL(); }, 2));
  }
  Random r;
  // These equal the randUInt values above because all three are below 2^31.
  EXPECT_EQ((std::vector<int>{788278278, 1671792134, 1136308378}),
            draw<int>([&] { return r.rand(); }, 3));
}

TEST(Random, GeneratorSteps) {
  qel::MultipleRecursiveGenerator g(2147483647u, COEFFICIENTS);
  // Despite the name, the values are not cut to 16 bits.
  EXPECT_EQ((std::vector<unsigned>{953953286u, 1895364128u, 349734406u, 280448717u, 1037807770u}),
            draw<unsigned>([&] { return g.next16Bits(); }, 5));
  g.setSeed(1);
  EXPECT_EQ((std::vector<unsigned>{362511041u, 1644078348u, 1494798047u, 602744133u, 515328467u}),
            draw<unsigned>([&] { return g.next16Bits(); }, 5));
}

// Random computes its values a block at a time; across many blocks, and
// with draws of two and four steps at every offset into a block, they are
// the generator's.
TEST(Random, BlocksFollowTheGenerator) {
  for (unsigned seed : {0u, 1u, 2147483646u, 4294967295u}) {
    SCOPED_TRACE(seed);
    qel::MultipleRecursiveGenerator g(2147483647u, COEFFICIENTS);
    g.setSeed(seed);
    Random r(seed);
    for (int i = 0; i < 3000; ++i) {
      if (i % 7 == 3) {
        ull expected = 0;
        // The cast must come before the shift, as a shift by 48 needs 64 bits. Steps are wider
        // than 16 bits, so the terms overlap and are added, with carries, not joined as separate
        // fields.
        for (int k = 0; k < 4; ++k) expected += static_cast<ull>(g.next()) << (16 * k);
        ASSERT_EQ(expected, r.randULL()) << "draw " << i;
      } else {
        // The first step is taken in a statement of its own, because the operands of + may be
        // evaluated in either order. The sum wraps at 2^32: for seed 0, steps 953953286 and
        // 1895364128 give 788278278.
        const unsigned first = g.next();
        ASSERT_EQ(first + (g.next() << 16), r.randUInt()) << "draw " << i;
      }
    }
  }
}

TEST(Random, SeededSequences) {
  Random one(1);
  EXPECT_EQ((std::vector<unsigned>{3131538113u, 2120077023u, 1692158419u}),
            draw<unsigned>([&] { return one.randUInt(); }, 3));
  one.setSeed(1);
  // The same 32 bits read as signed: 3131538113 - 2^32 = -1163429183.
  EXPECT_EQ((std::vector<int>{-1163429183, 2120077023, 1692158419}),
            draw<int>([&] { return one.randSInt(); }, 3));
  one.setSeed(1);
  EXPECT_EQ((std::vector<ull>{9105769225467165377ull, 6117717702621284819ull}),
            draw<ull>([&] { return one.randULL(); }, 2));
  one.setSeed(1);
  // When the top bit is set, rand gives the complement, not the value with that bit cleared:
  // 4294967295 - 3131538113 = 1163429182. Values below 2^31 come through unchanged.
  EXPECT_EQ((std::vector<int>{1163429182, 2120077023, 1692158419}),
            draw<int>([&] { return one.rand(); }, 3));

  Random big(12345);
  EXPECT_EQ((std::vector<unsigned>{1631565409u, 3952248845u, 4067521167u}),
            draw<unsigned>([&] { return big.randUInt(); }, 3));
  big.setSeed(12345);
  EXPECT_EQ((std::vector<ll>{-1471916119982885279ll, -4715765329778609521ll}),
            draw<ll>([&] { return big.randSLL(); }, 2));
  big.setSeed(12345);
  EXPECT_EQ((std::vector<int>{1631565409, 342718450, 227446128}),
            draw<int>([&] { return big.rand(); }, 3));

  Random last(4294967295u);
  EXPECT_EQ((std::vector<unsigned>{2739985739u, 3370925356u, 580458337u}),
            draw<unsigned>([&] { return last.randUInt(); }, 3));
  last.setSeed(4294967295u);
  EXPECT_EQ((std::vector<int>{1554981556, 924041939, 580458337}),
            draw<int>([&] { return last.rand(); }, 3));
}

// Only ((seed + 1) mod 2^32) mod (2^31 - 1) matters; setSeed restarts fully.
TEST(Random, SeedsThatCoincide) {
  // The first group reduces to 1: 2147483647 + 1 is one above the modulus, and 4294967294 + 1 is
  // one above twice the modulus. The second group reduces to 0, for 4294967295 by wrapping at
  // 2^32.
  const std::vector<std::vector<unsigned> > groups = {{0u, 2147483647u, 4294967294u},
                                                      {2147483646u, 4294967295u}};
  for (const std::vector<unsigned>& group : groups) {
    Random first(group[0]);
    const std::vector<ull> expected = draw<ull>([&] { return first.randULL(); }, 4);
    for (unsigned seed : group) {
      SCOPED_TRACE(seed);
      Random r(seed);
      EXPECT_EQ(expected, draw<ull>([&] { return r.randULL(); }, 4));
      Random restarted(99);
      // Drawing before setSeed leaves the generator partway through another seed's sequence, so
      // anything kept from it would change the values below.
      restarted.randULL();
      restarted.setSeed(seed);
      EXPECT_EQ(expected, draw<ull>([&] { return restarted.randULL(); }, 4));
    }
  }
  // One seed from each group, so the sequences must differ.
  Random a(0), b(2147483646u);
  EXPECT_NE(a.randULL(), b.randULL());
}

TEST(RandomDeath, GeneratorNeedsCoefficientsAndModulus) {
  EXPECT_DEATH(qel::MultipleRecursiveGenerator(7, std::vector<unsigned>()), "order >= 1");
  EXPECT_DEATH(qel::MultipleRecursiveGenerator(0, {1}), "modulus >= 1");
}

const char GUARD_MESSAGE[] = "DONT USE rand or random_shuffle!\nUse qel::Random class.\n";

TEST(RandGuard, StopsEveryKindOfProgram) {
  std::vector<std::string> programs = {GUARD_CALLS_RAND, GUARD_TWO_UNITS, GUARD_CALLS_LIBRARY};
#ifdef GUARD_STATIC
  programs.push_back(GUARD_STATIC);
#endif
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    qeltest::Process p = qeltest::runProgram({program});
    EXPECT_EQ(1, p.status);
    // The whole of stderr is compared, so a message printed twice or with anything added fails
    // too.
    EXPECT_EQ(GUARD_MESSAGE, p.err);
    EXPECT_EQ("", p.out);
  }
}

TEST(RandGuard, StopsStdRandomShuffle) {
#ifdef _LIBCPP_VERSION
  // The skip returns from the test, so the lines below are compiled but not run with libc++.
  GTEST_SKIP() << "libc++'s std::random_shuffle draws from a generator of its own, not from rand";
#endif
  qeltest::Process p = qeltest::runProgram({GUARD_SHUFFLES});
  EXPECT_EQ(1, p.status);
  EXPECT_EQ(GUARD_MESSAGE, p.err);
  EXPECT_EQ("", p.out);
}

TEST(RandGuardDeath, InThisProcessToo) {
  // The call runs in a child process, which must exit with 1; the test program itself goes on.
  EXPECT_EXIT(std::rand(), ::testing::ExitedWithCode(1),
              "^DONT USE rand or random_shuffle!\nUse qel::Random class.\n$");
}

}  // namespace
