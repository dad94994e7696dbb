// The writer's bytes: items and separators as asked, integers of every type,
// reals with fixed decimals byte for byte as printf("%.*f") prints them on
// random values, and a write that fails.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support.h"

namespace {

// written returns what write wrote through a Writer.
template <class Write>
std::string written(Write write) {
  const std::string path = qeltest::writeTemp("");
  FILE* f = std::fopen(path.c_str(), "wb");
  {
    qel::Writer out(f);
    write(out);
  }
  std::fclose(f);
  const std::string text = qeltest::readFile(path);
  unlink(path.c_str());
  return text;
}

TEST(Writer, ItemsSeparatorsAndLines) {
  const std::vector<int> a = {3, -1, 4};
  const std::vector<std::pair<int, int> > edges = {{1, 2}, {2, 3}};
  EXPECT_EQ("5 -7 x yz c 3 -1 4\n",
            written([&](qel::Writer& o) { o.println(5, -7LL, "x", std::string("yz"), 'c', a); }));
  EXPECT_EQ("1 2 2 3\n", written([&](qel::Writer& o) { o.println(edges); }));
  EXPECT_EQ("1 2\n2 3\n", written([&](qel::Writer& o) {
              for (const auto& e : edges) o.println(e);
            }));
  EXPECT_EQ("3,-1,4\n\n7", written([&](qel::Writer& o) {
              o.setSeparator(",");
              o.println(a).println().print(7);
            }));
  EXPECT_EQ(
      "-9223372036854775808 18446744073709551615 0 -2147483648 4294967295\n",
      written([&](qel::Writer& o) { o.println(LLONG_MIN, ULLONG_MAX, 0u, INT_MIN, UINT_MAX); }));
  EXPECT_EQ("1.500000 -0.000000 0.12 0.14 inf -nan\n", written([&](qel::Writer& o) {
              o.print(1.5, -0.0).print(' ').fixed(0.125, 2).print(' ').fixed(0.135, 2);
              o.print(' ').println(HUGE_VAL, -NAN);
            }));
  // More than the buffer holds, in one item and in many.
  const std::string big(200000, 'q');
  EXPECT_EQ(big + "\n", written([&](qel::Writer& o) { o.println(big); }));
  std::string many;
  for (int i = 0; i < 100000; ++i) many += std::to_string(i) + "\n";
  EXPECT_EQ(many, written([&](qel::Writer& o) {
              for (int i = 0; i < 100000; ++i) o.println(i);
            }));
}

// Every integer and real as printf writes it, on random bits and on values
// near decimal ties.
TEST(Writer, BytesOfPrintf) {
  std::mt19937_64 random(2024);
  std::vector<unsigned long long> values;
  std::string expected;
  for (int i = 0; i < 200000; ++i) {
    const unsigned long long bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (i % 2 == 0)
      x = static_cast<double>(static_cast<long long>(bits % 2000001) - 1000000) / 1000;
    const int decimals = static_cast<int>(random() % 30);
    char buf[1200];
    if (x == x) {  // printf's sign of a NaN is the platform's
      std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
      ASSERT_EQ(buf, qel::detail::fixedDecimal(x, decimals)) << decimals;
    }
    std::snprintf(buf, sizeof buf, "%lld %llu\n", static_cast<long long>(bits), bits);
    expected += buf;
    values.push_back(bits);
  }
  EXPECT_EQ(expected, written([&](qel::Writer& o) {
              for (unsigned long long v : values) o.println(static_cast<long long>(v), v);
            }));
}

TEST(WriterDeath, AFailedWriteIsNoSuccess) {
  EXPECT_EXIT(
      {
        FILE* full = std::fopen("/dev/full", "wb");
        qel::Writer out(full);
        for (int i = 0; i < 1000000; ++i) out.println(i);
      },
      ::testing::ExitedWithCode(1), "qel: cannot write the output: No space left on device");
}

}  // namespace
