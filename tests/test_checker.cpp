// The checker as a judging system runs it: three files in, exact bytes on
// standard output and the exit status out.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "support.h"

using qeltest::Process;
using qeltest::runProgram;
using qeltest::writeTemp;

namespace {

// What the judging system gets from one run. The two operators below let EXPECT_EQ compare such
// results and print both sides when they differ.
struct Judged {
  std::string out;
  int status;
};

bool operator==(const Judged& a, const Judged& b) { return a.out == b.out && a.status == b.status; }
std::ostream& operator<<(std::ostream& os, const Judged& j) {
  return os << "status " << j.status << ", «" << j.out << "»";
}

// Writes the three texts to temporary files, passes them in the order input, output, reference,
// and removes them before returning. It checks nothing itself, so tests that expect an abort or
// text on standard error can use it directly.
Process judgeFiles(const std::string& input, const std::string& output,
                   const std::string& reference,
                   const std::vector<std::string>& environment = std::vector<std::string>()) {
  const std::string in = writeTemp(input), out = writeTemp(output), ref = writeTemp(reference);
  Process run = runProgram({MUBCHK, in, out, ref}, environment);
  unlink(in.c_str());
  unlink(out.c_str());
  unlink(ref.c_str());
  return run;
}

// For runs that must end normally: text on standard error or a signal fails the test here, so a
// crash cannot pass as a verdict. The expectations are not fatal, and the result is still returned
// for the caller to compare.
Judged judge(const std::string& input, const std::string& output, const std::string& reference) {
  Process run = judgeFiles(input, output, reference);
  EXPECT_EQ("", run.err);
  EXPECT_EQ(0, run.signal);
  return Judged{run.out, run.status};
}

const std::string TWO = "2\n1 1\n3 4\n";         // one slope, 1.5
// Pair 1 2 has slope (3-1)/(2-1) = 2 and pair 1 3 has (4-1)/(5-1) = 0.75, which gives the
// difference 1.25 expected in SlopesDiffer.
const std::string THREE = "3\n1 1\n2 3\n5 4\n";  // slopes 2, 0.75 and 1/3
// Trees count from 1. Trees 1, 2 and 3 lie on one line of slope 0.5; 1, 4 and 7 share x = 1; 2, 5
// and 6 share y = 2. Pairs 1 5 and 1 6 have slopes 1/199999 and 1/199998, about 2.5e-11 apart:
// different, yet printed as 0.000000.
const std::string SEVEN = "7\n1 1\n3 2\n5 3\n1 4\n200000 2\n199999 2\n1 7\n";

Judged verdict(const std::string& out, int status) { return Judged{out, status}; }

// name becomes the end of the test's name, so it must be unique in the table and hold no spaces or
// punctuation.
struct CheckerCase {
  const char* name;
  std::string input, output, reference;
  Judged expected;
};

// Status 0 goes with both OK and WRONG once the files are read; 1 means that one of them is
// malformed. Positions count from 1 and can point just past the offending token: in "1 3" with two
// trees, the 3 stands at position 3 and the error is at 4. Faults in the input file begin with
// ERROR, those in the other two with WRONG.
std::vector<CheckerCase> checkerCases() {
  // A contestant's pair that defines no usable slope is refused without a difference line. The
  // same fault in the reference still prints one, with inf, nan or a number.
  const std::string wrongPair = "WRONG\nNiepoprawna para drzew\n";
  return {
      // Verdicts.
      {"Accepted", TWO, "2 1", "1 2", verdict("OK\nwyjscie sie rozni o 0.000000.\n", 0)},
      {"AcceptedOtherPairSameSlope", SEVEN, "1 3", "2 3",
       verdict("OK\nwyjscie sie rozni o 0.000000.\n", 0)},
      {"SlopesDiffer", THREE, "1 3", "1 2", verdict("WRONG\nwyjscie sie rozni o 1.250000.\n", 0)},
      {"SlopesDifferBelowPrintedPrecision", SEVEN, "1 6", "1 5",
       verdict("WRONG\nwyjscie sie rozni o 0.000000.\n", 0)},
      {"SameTreeTwice", TWO, "1 1", "1 2", verdict(wrongPair, 0)},
      {"SharedX", SEVEN, "1 4", "1 2", verdict(wrongPair, 0)},
      {"SharedY", SEVEN, "5 6", "1 2", verdict(wrongPair, 0)},
      {"TrailingWhitespace", TWO, "2 1\n\n \t\n", "1 2",
       verdict("OK\nwyjscie sie rozni o 0.000000.\n", 0)},
      {"TabsBetween", TWO, "2\t\t1", "1 2", verdict("OK\nwyjscie sie rozni o 0.000000.\n", 0)},
      // A degenerate reference pair.
      {"ReferenceVertical", SEVEN, "1 2", "1 4", verdict("WRONG\nwyjscie sie rozni o inf.\n", 0)},
      {"ReferenceHorizontal", SEVEN, "1 2", "5 6",
       verdict("WRONG\nwyjscie sie rozni o 0.500000.\n", 0)},
      {"ReferenceSameTreeIsNotAccepted", TWO, "1 2", "1 1",
       verdict("WRONG\nwyjscie sie rozni o nan.\n", 0)},
      {"ReferenceSamePointIsNotAccepted", "3\n1 1\n1 1\n2 2\n", "1 3", "1 2",
       verdict("WRONG\nwyjscie sie rozni o nan.\n", 0)},
      // A malformed contestant's file.
      {"SecondNumberOnNextLine", TWO, "1\n2", "1 2", verdict("WRONG\n1:2: Brak liczby\n", 1)},
      {"NumberWiderThanN", SEVEN, "12", "1 2",
       verdict("WRONG\n1:2: Liczba calkowita spoza zakresu\n", 1)},
      {"NoSecondNumber", TWO, "2", "1 2", verdict("WRONG\n1:2: Brak liczby\n", 1)},
      {"GarbageAfter", TWO, "2 1 x", "1 2", verdict("WRONG\n1:5: Brak konca pliku\n", 1)},
      {"TreeAboveN", TWO, "1 3", "1 2", verdict("WRONG\n1:4: Liczba calkowita spoza zakresu\n", 1)},
      {"CarriageReturn", TWO, "2 1\r\n", "1 2", verdict("WRONG\n1:4: Brak konca pliku\n", 1)},
      {"EmptyOutput", TWO, "", "1 2", verdict("WRONG\n1:1: Brak liczby\n", 1)},
      {"OutputLeadingZero", TWO, "02 1", "1 2",
       verdict("WRONG\n1:2: Liczba calkowita spoza zakresu\n", 1)},
      {"OutputZeroByte", TWO, std::string("2 1\0", 4), "1 2",
       verdict("WRONG\n1:4: Brak konca pliku\n", 1)},
      // A malformed reference: reported before the contestant's file is read.
      {"ReferenceTab", TWO, "2 1", "1\t2", verdict("WRONG\n1:2: Brak spacji\n", 1)},
      {"ReferenceBeforeOutput", TWO, "x", "1\t2", verdict("WRONG\n1:2: Brak spacji\n", 1)},
      {"ReferenceTrailingIgnored", TWO, "2 1", "1 2 garbage",
       verdict("OK\nwyjscie sie rozni o 0.000000.\n", 0)},
      // A malformed input file.
      {"InputNBelowTwo", "1\n1 1\n", "1 1", "1 1",
       verdict("ERROR(line: 1, position: 2): Liczba calkowita spoza zakresu\n", 1)},
      {"InputCarriageReturn", "2\r\n1 1\n3 4\n", "2 1", "1 2",
       verdict("ERROR(line: 1, position: 2): Brak konca linii\n", 1)},
      {"InputLastLineUnterminated", "2\n1 1\n3 4", "2 1", "1 2",
       verdict("ERROR(line: 3, position: 4): Brak konca linii\n", 1)},
      {"InputTrailingLine", TWO + "\n", "2 1", "1 2",
       verdict("ERROR(line: 4, position: 1): Brak konca pliku\n", 1)},
      {"InputTwoSpaces", "2\n1  1\n3 4\n", "2 1", "1 2",
       verdict("ERROR(line: 2, position: 3): Brak liczby\n", 1)},
      {"InputCoordinateTooLarge", "2\n1 200001\n3 4\n", "2 1", "1 2",
       verdict("ERROR(line: 2, position: 9): Liczba calkowita spoza zakresu\n", 1)},
      {"InputFewerTrees", "3\n1 1\n3 4\n", "2 1", "1 2",
       verdict("ERROR(line: 4, position: 1): Brak liczby\n", 1)},
      {"InputBeforeEverything", "x", "x", "x",
       verdict("ERROR(line: 1, position: 1): Brak liczby\n", 1)},
  };
}

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of a dump
// of the object's bytes.
void PrintTo(const CheckerCase& c, std::ostream* os) { *os << c.name; }

class Checker : public ::testing::TestWithParam<CheckerCase> {};

TEST_P(Checker, Judges) {
  const CheckerCase& c = GetParam();
  EXPECT_EQ(c.expected, judge(c.input, c.output, c.reference));
}

// Each row becomes a test of its own, such as Mubchk/Checker.Judges/Accepted, which can be
// filtered and run alone.
INSTANTIATE_TEST_SUITE_P(Mubchk, Checker, ::testing::ValuesIn(checkerCases()),
                         [](const ::testing::TestParamInfo<CheckerCase>& i) {
                           return std::string(i.param.name);
                         });

// The slopes in software x87 steps, as on a platform whose long double is
// another format, give the same verdict and comment to the last digit, on
// random trees and pairs, degenerate ones included.
TEST(Mubchk, SoftwareStepsJudgeAlike) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(12345);
  // Returns 1 to range: the remainder is 0 to range - 1, then 1 is added. With n as the range it
  // also draws tree numbers, so these are always valid.
  const auto coordinate = [&random](int range) {
    return static_cast<int>(random() % static_cast<unsigned>(range)) + 1;
  };
  for (int round = 0; round < 200; ++round) {
    // The number of trees cycles through 2, 3, 4, 5 and 6.
    const int n = 2 + round % 5;
    const int range = round % 3 == 0 ? 3 : 200000;  // small ranges give shared coordinates
    std::string input = std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i)
      input += std::to_string(coordinate(range)) + " " + std::to_string(coordinate(range)) + "\n";
    const std::string in = writeTemp(input);
    // The two numbers are drawn independently, so a pair may name the same tree twice, in the
    // output and in the reference alike.
    const std::string out =
        writeTemp(std::to_string(coordinate(n)) + " " + std::to_string(coordinate(n)));
    const std::string ref =
        writeTemp(std::to_string(coordinate(n)) + " " + std::to_string(coordinate(n)));
    const Process x87 = runProgram({MUBCHK, in, out, ref});
    // Both programs get the very same files, so a difference can only come from the programs
    // themselves.
    const Process soft = runProgram({MUBCHK_SOFT, in, out, ref});
    // The generated trees are shown on failure, since the temporary files are gone by then.
    EXPECT_EQ(x87.status, soft.status) << input;
    EXPECT_EQ(x87.out, soft.out) << input;
    for (const std::string& f : {in, out, ref}) unlink(f.c_str());
  }
}

// With twelve trees "12" is one valid number, so the fault is the missing second one, at position
// 3. With the seven trees of NumberWiderThanN the same text fails at position 2 as out of range.
TEST(Mubchk, TwelveWithLargeN) {
  std::string input = "12\n";
  for (int i = 1; i <= 12; ++i) input += std::to_string(i) + " " + std::to_string(i * i) + "\n";
  EXPECT_EQ(verdict("WRONG\n1:3: Brak liczby\n", 1), judge(input, "12", "1 2"));
}

TEST(Mubchk, UnopenableFileAbortsBeforePrinting) {
  const std::string in = writeTemp(TWO), out = writeTemp("2 1");
  Process run = runProgram({MUBCHK, in, out, "/nonexistent/reference"});
  EXPECT_EQ(SIGABRT, run.signal);
  // Nothing on standard output shows that the run ended before any verdict was written.
  EXPECT_EQ("", run.out);
  // Which path and why, before the assertion line.
  EXPECT_EQ(0u,
            run.err.find("qel: cannot open /nonexistent/reference: No such file or directory\n"))
      << run.err;
  // The failed assertion's own text may stand anywhere in the output, as what precedes it depends
  // on the C library.
  EXPECT_NE(std::string::npos, run.err.find("(input = fopen(file, \"r\")) != NULL")) << run.err;
  unlink(in.c_str());
  unlink(out.c_str());
}

// A verdict nobody can read is no success: standard output full or closed
// ends the run abnormally, with the reason on standard error, both for a
// verdict and for an error line.
TEST(Mubchk, UnwritableVerdictAborts) {
  const std::string in = writeTemp(TWO), ref = writeTemp("1 2");
  // The first output is accepted and the second is malformed, so both ways of reporting a result
  // meet the unwritable stream.
  for (const std::string& output : {std::string("2 1"), std::string("2 x")}) {
    const std::string out = writeTemp(output);
    // Writes to /dev/full fail with "no space left", while a closed stream has no descriptor at
    // all.
    for (const char* stdoutPath : {"/dev/full", "closed"}) {
      // A wrapper (valgrind) needs a standard output of its own: there only
      // the full one is tried.
      if (std::getenv("QEL_TEST_WRAPPER") != NULL && std::string(stdoutPath) == "closed") continue;
      SCOPED_TRACE(output + " to " + stdoutPath);
      Process run = runProgram({MUBCHK, in, out, ref}, {}, "/dev/null", stdoutPath);
      EXPECT_EQ(SIGABRT, run.signal);
      // Only the start is compared, because the reason after it differs between a full and a
      // closed output.
      EXPECT_EQ(0u, run.err.find("qel: standard output cannot be written: ")) << run.err;
    }
    unlink(out.c_str());
  }
  unlink(in.c_str());
  unlink(ref.c_str());
}

TEST(Mubchk, UnreadableFileAborts) {
  const std::string in = writeTemp(TWO), ref = writeTemp("1 2");
  // A directory can be opened for reading with fopen, but reading from it fails. This reaches the
  // check after reading, which the missing file in the test above never does.
  Process run = runProgram({MUBCHK, in, "/", ref});
  EXPECT_EQ(SIGABRT, run.signal);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(0u, run.err.find("qel: cannot read /: Is a directory\n")) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("!ferror(input)")) << run.err;
  unlink(in.c_str());
  unlink(ref.c_str());
}

// fclose is made to fail through a preloaded library: the verdict is written
// first, then the assertion ends the run.
TEST(Mubchk, FailedCloseAbortsAfterTheVerdict) {
#ifdef QEL_SANITIZED
  // GTEST_SKIP returns from the test, so the run below does not take place.
  GTEST_SKIP() << "a preloaded library cannot come before the sanitizer runtime";
#endif
  // judgeFiles is called directly because judge would reject the signal and the assertion's text.
  Process run = judgeFiles(TWO, "2 1", "1 2", {"LD_PRELOAD=" FAIL_FCLOSE_LIB, "QEL_FAIL_FCLOSE=1"});
  EXPECT_EQ(SIGABRT, run.signal);
  EXPECT_EQ("OK\nwyjscie sie rozni o 0.000000.\n", run.out);
  EXPECT_NE(std::string::npos, run.err.find("Assertion `fclose(input) == 0' failed")) << run.err;
}

// Runs the program with no path, one and two. The status must be neither 0 nor 1, since those
// stand for a verdict and a malformed file, and a judging system could otherwise take a bad call
// for a result.
TEST(Mubchk, FewerThanThreePathsIsAUsageError) {
  const std::string in = writeTemp(TWO), out = writeTemp("2 1");
  for (const std::vector<std::string>& argv :
       std::vector<std::vector<std::string> >{{MUBCHK}, {MUBCHK, in}, {MUBCHK, in, out}}) {
    Process run = runProgram(argv);
    EXPECT_EQ(0, run.signal);
    EXPECT_NE(0, run.status);
    EXPECT_NE(1, run.status);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(0u, run.err.find("usage: ")) << run.err;
    // Exactly one line feed: the usage message is a single line with nothing after it.
    EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n'));
  }
  unlink(in.c_str());
  unlink(out.c_str());
}

TEST(Mubchk, BundledExampleIsAccepted) {
  Process run = runProgram(
      {MUBCHK, EXAMPLE_DIR "/input.txt", EXAMPLE_DIR "/output.txt", EXAMPLE_DIR "/reference.txt"});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("OK\nwyjscie sie rozni o 0.000000.\n", run.out);
}

}  // namespace
