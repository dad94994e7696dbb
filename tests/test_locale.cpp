// Under a locale that writes 0,5 for one half, every number the library reads
// or writes keeps the C form: options, scores, coverage, messages. CI
// generates the locale (localedef); without it the test says so and skips.
#include <unistd.h>

#include <clocale>
#include <string>
#include <vector>

#include "support.h"

namespace {

class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_ALL, "pl_PL.UTF-8") == NULL)
      GTEST_SKIP() << "no pl_PL.UTF-8 locale: localedef -i pl_PL -f UTF-8 pl_PL.UTF-8";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    ASSERT_EQ(std::string("0,5"), buf);  // the locale does what the test needs
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, OptionsScoresCoverageAndMessages) {
  std::vector<std::string> args = {"gen", "-p", "0.5"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  qel::Options options(static_cast<int>(argv.size()), argv.data(), {"p"});
  EXPECT_EQ(0.5, options.getDouble("p", 0, 1));
  options.finish();

  qel::Coverage c;
  c.record("x", qel::detail::CoverageValue::of(0), qel::detail::CoverageValue::of(1.5),
           qel::detail::CoverageValue::of(0.25));
  const std::string path = qeltest::writeTemp("");
  c.writeTo(path);
  EXPECT_EQ("x 0 1.5 0.25 0.25\n", qeltest::readFile(path));
  unlink(path.c_str());

  EXPECT_EQ(qeltest::err("x = 1.5 is outside [0, 1]", 1, 4),
            qeltest::outcomeOf(
                "1.5", [](qel::Scanner& s) { return std::to_string(s.readDouble(0, 1, "x")); },
                qel::ENGLISH));
  EXPECT_EXIT(qel::partial(0.25, "a quarter"), ::testing::ExitedWithCode(7),
              "^points 0.25 a quarter\n$");
}

}  // namespace
