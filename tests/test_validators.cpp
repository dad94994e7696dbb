// Named reads, checks of properties and constraint coverage: what a validator
// says when a test's input is wrong, and which limits a test set reaches.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "support.h"

using qeltest::err;
using qeltest::ok;
using qeltest::Outcome;
using qeltest::outcomeOf;
using qeltest::Process;
using qeltest::runProgram;
using qeltest::writeTemp;

namespace {

// Covers the texts and positions of failed named reads, one table row per input. The position
// expected in each row is that of the next unread character, so 0 read as n fails at position 2,
// while x, where no digit could be taken, fails at position 1.
TEST(NamedReads, MessagesNameTheVariableInBothLanguages) {
  // One signature for readers of different result types: each lambda turns its value into text, so
  // integers, reals and arrays can share a table and be compared as strings.
  typedef std::function<std::string(qel::Scanner&)> Read;
  struct Case {
    std::string text;
    Read read;
    Outcome english, polish;
  };
  const Read n = [](qel::Scanner& s) { return std::to_string(s.readInt(1, 100000, "n")); };
  const Read m = [](qel::Scanner& s) { return std::to_string(s.readLL(-5, 5, "m")); };
  // A minus sign on an unsigned read is still expected to give a range message that shows the
  // number: -4 is reported as outside [3, 10], not as a missing number.
  const Read u = [](qel::Scanner& s) { return std::to_string(s.readULL(3, 10, "u")); };
  // The upper bound is the largest 32-bit unsigned value. The row with 4294967296, one more, must
  // show that number in full; wrapped to 32 bits it would be 0 and pass.
  const Read w = [](qel::Scanner& s) { return std::to_string(s.readUInt(0, 4294967295u, "w")); };
  const Read x = [](qel::Scanner& s) { return std::to_string(s.readDouble(0, 1.5, "x")); };
  // Joins the three numbers without separators, so 1 2 3 gives 123. Elements are counted from 1 in
  // the messages: in 1 20 3 the bad one is a[2], and the failure is at position 4, before the 0
  // that would take 2 past 9.
  const Read a = [](qel::Scanner& s) {
    std::string all;
    for (int v : s.readInts(3, 1, 9, "a")) all += std::to_string(v);
    return all;
  };
  const Read t = [](qel::Scanner& s) { return std::to_string(s.readTokenDouble(0, 1000, "t")); };
  // Long numbers have two forms of the message. 1000015 is already too large at 100001, which is
  // shown with three dots because a digit follows. In 1000000 the six digits before position 7
  // make 100000, still allowed, so the message names no value.
  const std::vector<Case> cases = {
      {"5", n, ok("5"), ok("5")},
      {"0", n, err("n = 0 is outside [1, 100000]", 1, 2),
       err("n = 0 jest poza zakresem [1, 100000]", 1, 2)},
      {"100001", n, err("n = 100001 is outside [1, 100000]", 1, 7),
       err("n = 100001 jest poza zakresem [1, 100000]", 1, 7)},
      {"1000015", n, err("n = 100001... is outside [1, 100000]", 1, 7),
       err("n = 100001... jest poza zakresem [1, 100000]", 1, 7)},
      {"1000000", n, err("n is outside [1, 100000]", 1, 7),
       err("n jest poza zakresem [1, 100000]", 1, 7)},
      {"-3", n, err("n = -3 is outside [1, 100000]", 1, 3),
       err("n = -3 jest poza zakresem [1, 100000]", 1, 3)},
      {"x", n, err("n: No number", 1, 1), err("n: Brak liczby", 1, 1)},
      {"007", n, err("n: Leading zeros", 1, 3), err("n: Zera wiodace", 1, 3)},
      {"-0", m, err("m: Minus zero -0", 1, 3), err("m: Minus zero -0", 1, 3)},
      {"-6", m, err("m = -6 is outside [-5, 5]", 1, 3),
       err("m = -6 jest poza zakresem [-5, 5]", 1, 3)},
      {"5", [](qel::Scanner& s) { return std::to_string(s.readLL(-9, 3, "m")); },
       err("m = 5 is outside [-9, 3]", 1, 2), err("m = 5 jest poza zakresem [-9, 3]", 1, 2)},
      {"-4", u, err("u = -4 is outside [3, 10]", 1, 3),
       err("u = -4 jest poza zakresem [3, 10]", 1, 3)},
      {"2", u, err("u = 2 is outside [3, 10]", 1, 2),
       err("u = 2 jest poza zakresem [3, 10]", 1, 2)},
      {"4294967296", w, err("w = 4294967296 is outside [0, 4294967295]", 1, 11),
       err("w = 4294967296 jest poza zakresem [0, 4294967295]", 1, 11)},
      {"1.75", x, err("x = 1.75 is outside [0, 1.5]", 1, 5),
       err("x = 1.75 jest poza zakresem [0, 1.5]", 1, 5)},
      {"1.", x, err("x: Bad real number format", 1, 3),
       err("x: Niepoprawny format liczby rzeczywistej", 1, 3)},
      {"1 2 3", a, ok("123"), ok("123")},
      {"1 20 3", a, err("a[2] is outside [1, 9]", 1, 4),
       err("a[2] jest poza zakresem [1, 9]", 1, 4)},
      {"1 2  3", a, err("a[3]: No number", 1, 5), err("a[3]: Brak liczby", 1, 5)},
      {"1 2", a, err("a[3]: Not space", 1, 4), err("a[3]: Brak spacji", 1, 4)},
      {"1,5", t, err("t: Bad real number format", 1, 2),
       err("t: Niepoprawny format liczby rzeczywistej", 1, 2)},
      {" \n", t, err("t: No number", 2, 1), err("t: Brak liczby", 2, 1)},
      {" 1e4", t, err("t = 10000 is outside [0, 1000]", 1, 5),
       err("t = 10000 jest poza zakresem [0, 1000]", 1, 5)},
      // Each read shows its own bounds, whatever the reads before it had.
      {"5 5 7",
       [](qel::Scanner& s) {
         // All three reads use the same name, but the last has a smaller range. The 7 is allowed
         // by [1, 9] and not by [1, 6], so bounds kept from an earlier read of a would let it
         // through.
         s.readInt(1, 9, "a");
         s.readSpace();
         s.readInt(1, 9, "a");
         s.readSpace();
         return std::to_string(s.readInt(1, 6, "a"));
       },
       err("a = 7 is outside [1, 6]", 1, 6), err("a = 7 jest poza zakresem [1, 6]", 1, 6)},
      {"-1 3",
       [](qel::Scanner& s) {
         // As 64-bit patterns, -1 and ULLONG_MAX are equal. Following a signed read with bounds -1
         // by an unsigned one with bounds ULLONG_MAX shows that the sign is kept apart: the second
         // message must print 18446744073709551615, not -1.
         s.readLL(-1, -1, "b");
         s.readSpace();
         return std::to_string(s.readULL(ULLONG_MAX, ULLONG_MAX, "c"));
       },
       err("c = 3 is outside [18446744073709551615, 18446744073709551615]", 1, 5),
       err("c = 3 jest poza zakresem [18446744073709551615, 18446744073709551615]", 1, 5)},
  };
  // Each input is read afresh in both languages. The rows give the same line and position for the
  // two, so a translation changes the words alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.english, outcomeOf(c.text, c.read, qel::ENGLISH));
    EXPECT_EQ(c.polish, outcomeOf(c.text, c.read, qel::POLISH));
  }
  // After a named read, the unnamed readers speak as before.
  EXPECT_EQ(err("Liczba calkowita spoza zakresu", 1, 4), outcomeOf("1 0", [](qel::Scanner& s) {
              // The named read takes the 1 and must leave no name behind: the 0 then fails in the
              // unnamed read with the plain message. No language is passed to outcomeOf here, and
              // the text expected is Polish.
              s.readInt(1, 5, "k");
              s.readSpace();
              return std::to_string(s.readInt(1, 5));
            }));
}

TEST(NamedReads, PropertiesAreReportedWhereTheReadStands) {
  // A failed ensure carries the scanner's current position. Both numbers of 4 4 have been read by
  // then, so it is position 4, at the newline, and not the start of the repeated number.
  EXPECT_EQ(err("a[2] = 4 repeats a[1]", 1, 4), outcomeOf("4 4\n", [](qel::Scanner& s) {
              const std::vector<int> a = s.readInts(2, 1, 9, "a");
              // The condition states what must hold, and the message is for when it does not. The
              // message counts from 1 and the vector from 0, so the value printed for a[2] is the
              // vector's a[1].
              s.ensure(a[0] != a[1], "a[2] = %d repeats a[1]", a[1]);
              return std::string("distinct");
            }));
  // The same property on distinct numbers: ensure lets control go on to the return. The newline
  // stays unread, and the outcome is still a success, so outcomeOf does not require the input to
  // be read to its end.
  EXPECT_EQ(ok("distinct"), outcomeOf("4 5\n", [](qel::Scanner& s) {
              const std::vector<int> a = s.readInts(2, 1, 9, "a");
              s.ensure(a[0] != a[1], "a[2] = %d repeats a[1]", a[1]);
              return std::string("distinct");
            }));
}

// A validator's verdict is about the input alone: leaving main early by exit
// or quick_exit does not pass an input that was not read to its end, and a
// failure of the validator itself is never the invalid status.
TEST(ValidatorEnds, EarlyExitsAndFailures) {
  struct Case {
    std::string input;  // "closed": no standard input; a directory's path
    std::vector<std::string> environment;
    // Expected exit statuses of the two builds of the validator on the same input. In this table a
    // valid input gives 0 and 42, an invalid one 3 and 43, and a failure of the validator itself 1
    // in both.
    int polygon, kattis;
    std::string err;
  };
  const std::string notEof = "input, line 2, position 1: Not EOF\n";
  const std::vector<Case> cases = {
    {"3\n", {}, 0, 42, ""},
    {"3\nx", {}, 3, 43, notEof},
    {"5\n", {}, 0, 0, ""},  // read whole: exit's own status stands
    {"5\nx", {}, 3, 43, notEof},
#if defined(__GLIBC__)
    {"6\nx", {}, 3, 43, notEof},
#endif
    {"closed", {}, 1, 1, "qel: validator failure: standard input is closed\n"},
    {"/", {}, 1, 1, "qel: validator failure: standard input cannot be read: Is a directory\n"},
    {"3\n",
     {"QEL_COVERAGE=/nonexistent/report"},
     1,
     1,
     "qel: cannot write the coverage report /nonexistent/report: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // These two values go to runProgram as they are; any other text is first written to a
    // temporary file whose path is passed. A directory can be opened for reading, but read on it
    // fails, which gives the message about a directory.
    const bool special = c.input == "closed" || c.input == "/";
    const std::string in = special ? c.input : writeTemp(c.input);
    const Process polygon = runProgram({EXITING_VALIDATOR}, c.environment, in);
    EXPECT_EQ(c.polygon, polygon.status);
    EXPECT_EQ(c.err, polygon.err);
    const Process kattis = runProgram({EXITING_VALIDATOR_KATTIS}, c.environment, in);
    EXPECT_EQ(c.kattis, kattis.status);
    EXPECT_EQ(c.err, kattis.err);
  }
}

// The tutorial's validator over a small test set writes one report a test;
// the merge lists the bounds no test reached.
TEST(Coverage, ReportsAndTheirMerge) {
  // Chosen so that the lower bounds of n and a are both reached, by the first test, and neither
  // upper bound is. The third test widens nothing: n = 2 and a = 1 lie inside what the first two
  // have seen.
  const std::vector<std::string> tests = {"1\n-1000000000\n", "3\n5 -7 999\n", "2\n1 1\n"};
  std::vector<std::string> reports;
  for (const std::string& t : tests) {
    // Each test gets a report file of its own, handed over in the environment, so that the merge
    // below has three separate reports to combine.
    const std::string input = writeTemp(t), report = writeTemp("");
    Process p = runProgram({EXAMPLE_VALIDATOR}, {"QEL_COVERAGE=" + report}, input);
    EXPECT_EQ(0, p.status);
    reports.push_back(report);
    unlink(input.c_str());
  }
  // A line holds the name, the two bounds, then the least and greatest value seen. Reads under one
  // name share a line: 5, -7 and 999 in the second test become -7 999.
  EXPECT_EQ("n 1 100000 1 1\na -1000000000 1000000000 -1000000000 -1000000000\n",
            qeltest::readFile(reports[0]));
  EXPECT_EQ("n 1 100000 3 3\na -1000000000 1000000000 -7 999\n", qeltest::readFile(reports[1]));
  std::vector<std::string> merge = {PYTHON, std::string(SOURCE_DIR) + "/tools/coverage.py"};
  merge.insert(merge.end(), reports.begin(), reports.end());
  Process merged = runProgram(merge);
  // Status 1 means that the merge worked but found unreached bounds. For a, the least value comes
  // from the first report and the greatest, 999, from the second, far below 1000000000.
  EXPECT_EQ(1, merged.status);
  EXPECT_EQ(
      "n: seen [1, 3] within [1, 100000]\n"
      "a: seen [-1000000000, 999] within [-1000000000, 1000000000]\n"
      "unreached: n HI\n"
      "unreached: a HI\n",
      merged.out);
  // Without the variable nothing is written; with writeCoverage the program chooses.
  const std::string input = writeTemp("1\n5\n");
  Process quiet = runProgram({EXAMPLE_VALIDATOR}, {}, input);
  EXPECT_EQ(0, quiet.status);
  for (const std::string& r : reports) unlink(r.c_str());
  unlink(input.c_str());
}

// BAPCtools' bt constraints: --constraints_file PATH, appended in any
// protocol, gets one line per name, LOCATION NAME HAS_LOW HAS_HIGH MIN MAX LO
// HI, also after an invalid verdict; a file that cannot be written is a
// failure of the validator (status 1), never an invalid input.
TEST(Coverage, ConstraintsFileForBapctools) {
  // The line for n = 1 within [1, 100000]: the lower bound was reached (1), the upper was not (0),
  // and the least and greatest values seen are both 1. The name also serves as the location.
  const std::string nLow = "n n 1 0 1 1 1 100000\n";
  struct Case {
    // The program and any arguments that come before the option. Some rows put other flags there,
    // to show that the option is found after arguments the validator has no use for.
    std::vector<std::string> argv;  // the path goes after them
    std::string test;
    int status;
    std::string lines;
  };
  const std::vector<Case> cases = {
      {{EXAMPLE_VALIDATOR},
       "1\n-1000000000\n",
       0,
       nLow + "a a 1 0 -1000000000 -1000000000 -1000000000 1000000000\n"},
      {{EXAMPLE_VALIDATOR, "--testset", "tests", "--group", "1"},
       "2\n7 1000000000\n",
       0,
       "n n 0 0 2 2 1 100000\na a 0 1 7 1000000000 -1000000000 1000000000\n"},
      {{EXAMPLE_VALIDATOR_KATTIS, "some_flag"},
       "3\n1 2 3\n",
       42,
       "n n 0 0 3 3 1 100000\na a 0 0 1 3 -1000000000 1000000000\n"},
      // Invalid: the reads before the fault are there.
      {{EXAMPLE_VALIDATOR_KATTIS}, "1\n5 6\n", 43, nLow + "a a 0 0 5 5 -1000000000 1000000000\n"},
      {{EXAMPLE_VALIDATOR}, "0\n", 3, ""},
  };
  for (const Case& c : cases) {
    // The file starts with a stale line that no expected result contains, so the validator must
    // replace the contents, not append to them. In the row with input 0, where no read succeeds,
    // the file must end up empty.
    const std::string input = writeTemp(c.test), file = writeTemp("stale\n");
    std::vector<std::string> argv = c.argv;
    argv.push_back("--constraints_file");
    argv.push_back(file);
    const Process p = runProgram(argv, {}, input);
    EXPECT_EQ(c.status, p.status) << c.test << p.err;
    EXPECT_EQ(c.lines, qeltest::readFile(file)) << c.test;
    unlink(input.c_str());
    unlink(file.c_str());
  }
  // Beside QEL_COVERAGE, each file gets its own lines.
  const std::string input = writeTemp("1\n-1000000000\n"), file = writeTemp(""),
                    report = writeTemp("");
  // Both outputs come from a single run and differ in format: five fields a line in the report,
  // eight in the constraints file.
  Process both = runProgram({EXAMPLE_VALIDATOR, "--constraints_file", file},
                            {"QEL_COVERAGE=" + report}, input);
  EXPECT_EQ(0, both.status);
  EXPECT_EQ("n 1 100000 1 1\na -1000000000 1000000000 -1000000000 -1000000000\n",
            qeltest::readFile(report));
  // Compares the first line alone. If the file is shorter, substr returns what there is, so the
  // comparison fails without an exception.
  EXPECT_EQ(nLow, qeltest::readFile(file).substr(0, nLow.size()));
  // Not written, or no path: status 1 and a message, on a valid and an invalid test.
  const std::string invalid = writeTemp("0\n");
  // Goes over a valid and an invalid input, because a lost constraints file must outrank both
  // verdicts: the status is 1 where the Kattis build would otherwise give 42 or 43.
  for (const std::string& test : {input, invalid}) {
    Process lost =
        runProgram({EXAMPLE_VALIDATOR_KATTIS, "--constraints_file", "/nonexistent/c"}, {}, test);
    EXPECT_EQ(1, lost.status) << test;
    // Searches for the part up to the colon and leaves the reason after it open, along with
    // anything else the validator prints.
    EXPECT_NE(std::string::npos,
              lost.err.find("qel: cannot write the constraints file /nonexistent/c: "))
        << lost.err;
    Process bare = runProgram({EXAMPLE_VALIDATOR, "--constraints_file"}, {}, test);
    EXPECT_EQ(1, bare.status);
    EXPECT_EQ("qel: --constraints_file needs a path\n", bare.err);
  }
  for (const std::string& f : {input, invalid, file, report}) unlink(f.c_str());
}

TEST(Coverage, RecordsTheWidestBoundsAndExtremes) {
  qel::Coverage c;
  // The arguments are the name, the lower bound, the upper bound and the value read. An integer is
  // given as a sign flag and a magnitude, which lets one type hold negative numbers as well as
  // ULLONG_MAX.
  c.record("x", qel::detail::CoverageValue::integer(false, 1),
           qel::detail::CoverageValue::integer(false, 5),
           qel::detail::CoverageValue::integer(false, 3));
  // This is -2 within [-2, 4], after 3 within [1, 5]. Each end is widened on its own: the lower
  // bound falls to -2, the upper stays 5, and the values seen run from -2 to 3.
  c.record("x", qel::detail::CoverageValue::integer(true, 2),
           qel::detail::CoverageValue::integer(false, 4),
           qel::detail::CoverageValue::integer(true, 2));
  c.record("big", qel::detail::CoverageValue::integer(false, 0),
           qel::detail::CoverageValue::integer(false, ULLONG_MAX),
           qel::detail::CoverageValue::integer(false, ULLONG_MAX));
  const std::string path = writeTemp("");
  c.writeTo(path);
  EXPECT_EQ("x -2 5 -2 3\nbig 0 18446744073709551615 18446744073709551615 18446744073709551615\n",
            qeltest::readFile(path));
  unlink(path.c_str());
}

// Names of any bytes and infinite bounds go into the report so that the
// merge reads them back; many names cost constant time each.
TEST(Coverage, AnyNameAndInfiniteBounds) {
  qel::Coverage c;
  const qel::detail::CoverageValue one = qel::detail::CoverageValue::integer(false, 1);
  // Fields are separated by spaces and records by newlines, so these bytes must be escaped in a
  // name: a space becomes %20, a newline %0A. An empty name is written as a lone %, which cannot
  // be confused with a real percent sign, since that becomes %25.
  for (const char* name : {"a b", "", "x\n%", "ok"}) c.record(name, one, one, one);
  c.record("r", qel::detail::CoverageValue::of(-INFINITY), qel::detail::CoverageValue::of(INFINITY),
           qel::detail::CoverageValue::of(0.5));
  const std::string path = writeTemp("");
  c.writeTo(path);
  EXPECT_EQ("a%20b 1 1 1 1\n% 1 1 1 1\nx%0A%25 1 1 1 1\nok 1 1 1 1\nr -inf inf 0.5 0.5\n",
            qeltest::readFile(path));
  // Status 1 again, not 2: the merge must accept the escaped names and the infinities. The finite
  // 0.5 reaches neither infinite bound, so both ends of r are listed, while the other names have
  // equal bounds and reach them.
  Process merged = runProgram({PYTHON, std::string(SOURCE_DIR) + "/tools/coverage.py", path});
  EXPECT_EQ(1, merged.status) << merged.err;
  EXPECT_NE(std::string::npos, merged.out.find("unreached: r LO\nunreached: r HI\n"));
  unlink(path.c_str());
  qel::Coverage many;
  std::vector<std::string> names;
  // All the names are built before the first c_str call and the vector is not changed afterwards,
  // so the pointers given to record stay valid until the report is written.
  for (int i = 0; i < 200000; ++i) names.push_back("v" + std::to_string(i));
  // The second round meets names that already exist and must update them: 200000 lines are
  // expected, not 400000. A linear search for each name would take tens of billions of comparisons
  // here.
  for (int round = 0; round < 2; ++round)
    for (const std::string& name : names) many.record(name.c_str(), one, one, one);
  // The path was unlinked above, so this creates the file anew and the count below covers the
  // lines of this object alone.
  many.writeTo(path);
  const std::string report = qeltest::readFile(path);
  EXPECT_EQ(200000, std::count(report.begin(), report.end(), '\n'));
  unlink(path.c_str());
}

// The merge on reports it must refuse: the reason with the file and line,
// exit status 2; never a traceback, never a hang.
TEST(Coverage, MergeRefusesMalformedReports) {
  struct Case {
    std::string report, reason;
  };
  // Several of these would pass a plain conversion in Python: float accepts nan and 1_0, and turns
  // 1e999999999 into infinity. The row 1 2 3 3 fails because the least value, 3, is above the
  // upper bound, 2. Lines are counted from 1, but the offset of a non-ASCII byte from 0.
  const std::vector<Case> cases = {
      {"n 1 2 1\n", ":1: expected NAME LO HI MIN MAX"},
      {"n 1 2 1 x\n", ":1: 'x' is not a number"},
      {"n 1 2 1 nan\n", ":1: 'nan' is not a number"},
      {"n 1 2 1 1_0\n", ":1: '1_0' is not a number"},
      {"n 1 1e999999999 1 1\n", ":1: '1e999999999' is not a number"},
      {"n 1 2 3 3\n", ":1: expected LO <= MIN <= MAX <= HI"},
      {"ok 1 2 1 2\nn%zz 1 2 1 2\n", ":2: 'n%zz' is not a name"},
      {"n\xff 1 2 1 2\n", ": a byte that is not ASCII at offset 1"},
      {"n  1 2 1 2\n", ":1: expected NAME LO HI MIN MAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    const std::string path = writeTemp(c.report);
    Process p = runProgram({PYTHON, std::string(SOURCE_DIR) + "/tools/coverage.py", path});
    EXPECT_EQ(2, p.status);
    // Compares the whole error output, so a traceback or an extra line fails the test as well.
    EXPECT_EQ(path + c.reason + "\n", p.err);
    unlink(path.c_str());
  }
  const std::string empty = writeTemp("");
  // An empty report, a missing file, a directory and no argument at all. Each must end with status
  // 2; the wording is left open, apart from the ban on a traceback.
  for (const std::vector<std::string>& paths :
       std::vector<std::vector<std::string> >{{empty}, {"/nonexistent/report"}, {"/tmp"}, {}}) {
    std::vector<std::string> argv = {PYTHON, std::string(SOURCE_DIR) + "/tools/coverage.py"};
    argv.insert(argv.end(), paths.begin(), paths.end());
    Process p = runProgram(argv);
    EXPECT_EQ(2, p.status) << p.err;
    EXPECT_EQ(std::string::npos, p.err.find("Traceback")) << p.err;
  }
  unlink(empty.c_str());
}

// Forty validators appending to one report at once lose no record.
TEST(Coverage, ConcurrentWritersLoseNothing) {
  const std::string report = writeTemp(""), input = writeTemp("2\n1 1\n");
  std::vector<pid_t> children;
  for (int i = 0; i < 40; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      // Opened in the child, after fork, so that each validator has its own file offset. A
      // descriptor opened once in the parent would share one offset, and the first reader would
      // use up the input for the others.
      const int in = open(input.c_str(), O_RDONLY);
      dup2(in, 0);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      // Set after fork, so it changes the environment of this child alone and is passed on by
      // execl.
      setenv("QEL_COVERAGE", report.c_str(), 1);
      execl(EXAMPLE_VALIDATOR, EXAMPLE_VALIDATOR, static_cast<char*>(NULL));
      // Reached if execl fails. _exit skips the exit handlers and buffered output copied from the
      // test process, and 127 makes the parent's check for status 0 fail.
      _exit(127);
    }
    children.push_back(pid);
  }
  // Waiting starts after all forty children have been forked, so that they can run at the same
  // time; waiting inside the first loop would run them one by one.
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string text = qeltest::readFile(report);
  EXPECT_EQ(80, std::count(text.begin(), text.end(), '\n'));
  // All the validators read the same input, so the order in which they finish does not matter.
  // Each pair of lines must stay together, though: a record of n split from its a by another
  // process would break the comparison below.
  std::string one = "n 1 100000 2 2\na -1000000000 1000000000 1 1\n", all;
  for (int i = 0; i < 40; ++i) all += one;
  EXPECT_EQ(all, text);
  unlink(report.c_str());
  unlink(input.c_str());
}

// Strict string reads: a token or a line that must match a pattern whole,
// never after skipped whitespace, with the variable, the token and the
// pattern in the message at the token's start.
TEST(NamedReads, WordsAndLinesMatchTheirPattern) {
  struct Case {
    std::string text;
    bool line;  // readLine, else readWord
    std::string pattern;
    Outcome expected;  // the value and the next character, or the error
  };
  // Exactly as long as x{1,100} allows. With Y added the word has 101 characters, and the message
  // shortens it to the first 30, three dots and the last 30, which are 29 x and the Y.
  const std::string longWord(100, 'x');
  // An empty token is an ordinary value: it matches [a-z]{0,3} but not [a-z]{1,5}, which is how a
  // leading space fails at position 1. The pattern (a{0,3}){0,1000000000} must be matched without
  // unrolling its count. In a line with no newline, the missing end is reported at position 6,
  // after hello.
  const std::vector<Case> cases = {
      {"abc def", false, "[a-z]{1,5}", ok("abc| ")},
      {"abc", false, "[a-z]{1,5}", ok("abc|EOF")},
      {" abc", false, "[a-z]{1,5}", err("s = '' does not match [a-z]{1,5}", 1, 1)},
      {"\nabc", false, "[a-z]{1,5}", err("s = '' does not match [a-z]{1,5}", 1, 1)},
      {"abcdef", false, "[a-z]{1,5}", err("s = 'abcdef' does not match [a-z]{1,5}", 1, 1)},
      {"x ab1\n", false, "x", ok("x| ")},
      {"ab1\n", false, "[a-z]{1,5}", err("s = 'ab1' does not match [a-z]{1,5}", 1, 1)},
      {"no", false, "(yes|no)", ok("no|EOF")},
      {"nope", false, "(yes|no)", err("s = 'nope' does not match (yes|no)", 1, 1)},
      {"ababc", false, "((ab){1,2}|c){1,3}", ok("ababc|EOF")},
      {"aaaaaaaaaa", false, "(a{0,3}){0,1000000000}", ok("aaaaaaaaaa|EOF")},
      {"a{b}", false, "a\\{b\\}", ok("a{b}|EOF")},
      {"", false, "[a-z]{0,3}", ok("|EOF")},
      {"a\x01z", false, "[a-z]{3}", err("s = 'a\\x01z' does not match [a-z]{3}", 1, 1)},
      {longWord + "Y", false, "x{1,100}",
       err("s = '" + std::string(30, 'x') + "..." + std::string(29, 'x') +
               "Y' does not match x{1,100}",
           1, 1)},
      {"hello world\nnext", true, "[a-z ]{1,20}", ok("hello world|n")},
      {"hello big world\n", true, "[a-z]{1,9}( [a-z]{1,9}){0,9}", ok("hello big world|EOF")},
      {"hello  world\n", true, "[a-z]{1,9}( [a-z]{1,9}){0,9}",
       err("s = 'hello  world' does not match [a-z]{1,9}( [a-z]{1,9}){0,9}", 1, 1)},
      {"hello", true, "[a-z]{1,20}", err("s: Not EOLN", 1, 6)},
      {"\n", true, "[a-z]{0,20}", ok("|EOF")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.pattern);
    const auto read = [&c](qel::Scanner& s) {
      const std::string v =
          c.line ? s.readLine(c.pattern.c_str(), "s") : s.readWord(c.pattern.c_str(), "s");
      // Adds what follows the value, to show how much was consumed: a word leaves the space after
      // it, giving abc and a space, while a line takes its newline, giving hello world and the n
      // of next. The test for the end comes first, so readChar has a character to read.
      return v + "|" + (s.isEOF() ? std::string("EOF") : std::string(1, s.readChar()));
    };
    EXPECT_EQ(c.expected, outcomeOf(c.text, read, qel::ENGLISH));
  }
  // Polish, and a line with "\r\n" under setCrlf.
  EXPECT_EQ(err("s = 'Ab' nie pasuje do [a-z]{2}", 1, 1),
            outcomeOf("Ab", [](qel::Scanner& s) { return s.readWord("[a-z]{2}", "s"); }));
  EXPECT_EQ(ok("ab"), outcomeOf("ab\r\n", [](qel::Scanner& s) {
              // With this set, the two bytes \r\n end a line together. The pattern has no room for
              // \r, and readEof then confirms that nothing of the ending is left.
              s.setCrlf(true);
              const std::string v = s.readLine("[a-z]{2}", "s");
              s.readEof();
              return v;
            }));
}

// One parser for both: whatever Random::pattern draws, the readers accept.
TEST(NamedReads, WhatAPatternDrawsItMatches) {
  // A fixed seed, so a failure comes back with the same strings.
  qel::Random random(9);
  // Includes an empty alternative, nested repetition and the whole printable ASCII range from
  // space to tilde. The last can draw an empty string or one with spaces, which readLine takes as
  // one value.
  for (const char* pattern :
       {"[a-z]{1,10}", "(ab|c|)[0-9]{0,3}x", "((a|b){2}c){1,3}", "[ -~]{0,20}"}) {
    for (int i = 0; i < 200; ++i) {
      const std::string drawn = random.pattern(pattern);
      EXPECT_EQ(
          ok(drawn),
          outcomeOf(drawn + "\n", [pattern](qel::Scanner& s) { return s.readLine(pattern, "s"); }))
          << pattern;
    }
  }
}

// For strings, the recorded quantity is the length: [a-z]{1,10} gives the bounds 1 and 10, and abc
// and de give 3 and 2, so the line is word 1 10 2 3.
TEST(Coverage, StringReadsRecordTheirLengths) {
  const std::string report = writeTemp("");
  std::unique_ptr<qel::Scanner> s = qeltest::scannerOn("abc de\n", qel::ENGLISH);
  s->readWord("[a-z]{1,10}", "word");
  s->readSpace();
  s->readWord("[a-z]{1,10}", "word");
  // The collection is reached without the scanner, so it may hold names from other reads in this
  // process. The test therefore looks for its own line and does not compare the whole report.
  qel::coverage().writeTo(report);
  EXPECT_NE(std::string::npos, qeltest::readFile(report).find("word 1 10 2 3\n"));
  unlink(report.c_str());
}

}  // namespace
