// The tutorial's example task, "largest number": its generator, validator and
// checker on good and broken files.
#include <unistd.h>

#include <string>

#include "support.h"

using qeltest::Process;
using qeltest::runProgram;
using qeltest::writeTemp;

namespace {

// Runs the example programs as child processes and compares their exit status and output streams
// with exact expected text, so a reworded message or a shifted position fails a test. Inputs are
// written to temporary files, which are unlinked only once the programs that read them have ended.
// The validator gets its file on standard input, whereas the checker gets paths as arguments. The
// last test sends output to a device that refuses it.
Process validate(const std::string& input) {
  const std::string path = writeTemp(input);
  Process p = runProgram({EXAMPLE_VALIDATOR}, {}, path);
  unlink(path.c_str());
  return p;
}

// The argument order is input, output, reference. /dev/null fills the input's place, so a verdict
// here rests on the other two files alone.
Process check(const std::string& output, const std::string& reference) {
  const std::string out = writeTemp(output), ref = writeTemp(reference);
  Process p = runProgram({EXAMPLE_CHECKER, "/dev/null", out, ref});
  unlink(out.c_str());
  unlink(ref.c_str());
  return p;
}

TEST(Examples, GeneratedTestsAreValidAndReproducible) {
  // 1 and 100000 are the ends of the range the validator accepts for n, so both limits are
  // generated and validated.
  for (const char* n : {"1", "10", "100000"}) {
    SCOPED_TRACE(n);
    Process first = runProgram({EXAMPLE_GENERATOR, "7", n});
    // Stops the test here, since the output of a failed run is not worth validating.
    ASSERT_EQ(0, first.status);
    EXPECT_EQ(first.out, runProgram({EXAMPLE_GENERATOR, "7", n}).out);
    Process v = validate(first.out);
    EXPECT_EQ(0, v.status);
    EXPECT_EQ("", v.err);
  }
  // The loop would also pass for a generator that ignored its first argument; this comparison
  // would not.
  EXPECT_NE(runProgram({EXAMPLE_GENERATOR, "7", "10"}).out,
            runProgram({EXAMPLE_GENERATOR, "8", "10"}).out);
}

// The validator on each protocol: Polygon's exit status 0 or 3, and built
// for DOMjudge and Kattis 42 or 43; the message on standard error.
TEST(Examples, ValidatorRejectsBrokenInputs) {
  struct Case {
    std::string input, printed;
  };
  // Positions count from 1. "5 1000000001" has 12 characters, and its range error is at 13, just
  // past the number. In "5 10000000000" position 13 is the eleventh digit itself, and the message
  // carries no value.
  const std::vector<Case> cases = {
      {"3\n1 -2 3\n", ""},
      {"3\n1  -2 3\n", "input, line 2, position 3: a[2]: No number\n"},
      {"3\n1 -2 3", "input, line 2, position 7: Not EOLN\n"},
      {"3\n1 -2\n", "input, line 2, position 5: a[3]: Not space\n"},
      {"0\n\n", "input, line 1, position 2: n = 0 is outside [1, 100000]\n"},
      {"1\n-0\n", "input, line 2, position 3: a[1]: Minus zero -0\n"},
      {"2\n5 1000000001\n",
       "input, line 2, position 13: a[2] = 1000000001 is outside [-1000000000, 1000000000]\n"},
      {"2\n5 10000000000\n",
       "input, line 2, position 13: a[2] is outside [-1000000000, 1000000000]\n"},
      {"1\n5\n\n", "input, line 3, position 1: Not EOF\n"},
      {"01\n5\n", "input, line 1, position 3: n: Leading zeros\n"},
      {"1\n5\r\n", "input, line 2, position 2: Not EOLN\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::string path = writeTemp(c.input);
    Process p = runProgram({EXAMPLE_VALIDATOR, "--testset", "tests", "--group", "1"}, {}, path);
    // An empty printed marks a valid input, so it selects the success status here and for the
    // second protocol below.
    EXPECT_EQ(c.printed.empty() ? 0 : 3, p.status);
    EXPECT_EQ(c.printed, p.err);
    EXPECT_EQ("", p.out);
    p = runProgram({EXAMPLE_VALIDATOR_KATTIS, "some_flag"}, {}, path);
    EXPECT_EQ(c.printed.empty() ? 42 : 43, p.status);
    EXPECT_EQ(c.printed, p.err);
    unlink(path.c_str());
  }
}

// Built for Polygon-style judges: the verdict line on standard error, the
// verdict in the exit status.
TEST(Examples, CheckerJudgesAnswers) {
  struct Case {
    std::string output, reference, verdict;
    int status;
  };
  // Whitespace around the answer is accepted, but a second token is not. An unreadable output is
  // the contestant's error (2), while an empty reference gives FAIL (3) even though the output "3"
  // is well formed.
  const std::vector<Case> cases = {
      {"3", "3\n", "ok 3\n", 0},
      {"3\r\n\r\n", "3\n", "ok 3\n", 0},
      {"-7 \t", "-7\n", "ok -7\n", 0},
      {"4", "3\n", "wrong answer expected 3, found 4\n", 1},
      {"x", "3\n", "wrong output format output, line 1, position 1: Bad integer format\n", 2},
      {" 3", "3\n", "ok 3\n", 0},
      {"\n\t3\r\n", "3\n", "ok 3\n", 0},
      {"3 3", "3\n",
       "wrong output format output, line 1, position 3: Extra output after the answer\n", 2},
      {"3\n\nx", "3\n",
       "wrong output format output, line 3, position 1: Extra output after the answer\n", 2},
      {"03", "3\n", "wrong output format output, line 1, position 3: Leading zeros\n", 2},
      {"3", "", "FAIL answer, line 1, position 1: No number\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    Process p = check(c.output, c.reference);
    EXPECT_EQ(c.status, p.status);
    EXPECT_EQ(c.verdict, p.err);
    EXPECT_EQ("", p.out);
  }
}

// A generator whose test could not be written ends with a failure status,
// whatever main returned.
TEST(Examples, GeneratorsFailWhenTheirOutputIsLost) {
  for (const std::vector<std::string>& argv :
       std::vector<std::vector<std::string> >{{EXAMPLE_GENERATOR, "7", "100000"},
                                              {EXAMPLE_TREE, "-n", "1000", "-shape", "0"},
                                              {RANDOM_ONLY_GENERATOR},
                                              {MUBGEN, "lines", "5", "2000"}}) {
    SCOPED_TRACE(argv[0]);
    // /dev/full can be opened, but writes to it fail with ENOSPC, whose text ends the expected
    // message.
    const Process p = runProgram(argv, {}, "/dev/null", "/dev/full");
    EXPECT_EQ(1, p.status);
    EXPECT_EQ("qel: standard output cannot be written: No space left on device\n", p.err);
    // The same arguments must succeed when the output is accepted, which ties the failure above to
    // the lost output and not to a bad command line.
    EXPECT_EQ(0, runProgram(argv, {}, "/dev/null", "/dev/null").status);
  }
}

}  // namespace
