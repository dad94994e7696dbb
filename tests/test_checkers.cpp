// The standard checkers end to end on each judging protocol, called as the
// judge calls them, with exact exit status, standard streams and feedback
// files; and the readers they are built on.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <random>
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

// longLine is 30000 tokens of "word" with separator between them: 150 KB.
std::string longLine(const std::string& separator) {
  std::string line;
  for (int i = 0; i < 30000; ++i) line += (i == 0 ? "" : separator) + "word";
  return line;
}

// answers is count answers, the i-th NO where 3 divides i, else YES, in
// every case and spaced by spaces, tabs and line feeds; token instead of the
// one at index at.
std::string answers(int count, int at, const std::string& token) {
  const char* const spellings[2][4] = {{"yes", "YES", "Yes", "yES"}, {"no", "NO", "No", "nO"}};
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += i == at ? token : spellings[i % 3 == 0 ? 1 : 0][i % 4];
    text += i % 10 == 0 ? "\n" : i % 7 == 0 ? "\t" : " ";
  }
  return text;
}

enum Judge { POLYGON, KATTIS, CMS };
const char* const JUDGES[] = {"polygon", "kattis", "cms"};
const std::string MISSING = "<missing>";  // an output file that does not exist

// What a judge sees of one run.
struct Seen {
  int status;
  std::string out, err, judgeMessage, score;
};

// program returns checker NAME as the judge builds it: with no definition
// for Polygon and Kattis, with CMS defined for CMS.
std::string program(Judge j, const std::string& name) {
  return std::string(CHECKERS_DIR) + "/checker_" + name + (j == CMS ? "_cms" : "");
}

// Runs checker NAME on the three files as judge j calls it, the input and
// the answer read-only, and checks that neither changed; output MISSING
// stands for a missing file (and an empty stdin on Kattis).
Seen judge(Judge j, const std::string& name, const std::string& output, const std::string& answer,
           const std::vector<std::string>& extra = {}) {
  const std::string in = writeTemp("1\n"), ans = writeTemp(answer);
  chmod(in.c_str(), 0444);
  chmod(ans.c_str(), 0444);
  const bool missing = output == MISSING;
  const std::string out = missing ? std::string("/nonexistent/output") : writeTemp(output);
  char dir[] = "/tmp/qel-feedback-XXXXXX";
  EXPECT_NE(nullptr, mkdtemp(dir));
  std::vector<std::string> argv;
  std::string stdinPath = "/dev/null";
  if (j == POLYGON) argv = {program(j, name), in, out, ans};
  if (j == CMS) argv = {program(j, name), in, ans, out};
  if (j == KATTIS) {
    argv = {program(j, name), in, ans, dir};
    if (!missing) stdinPath = out;
  }
  argv.insert(argv.end(), extra.begin(), extra.end());
  Process p = runProgram(argv, {}, stdinPath);
  Seen seen = {p.status, p.out, p.err, qeltest::readFile(std::string(dir) + "/judgemessage.txt"),
               qeltest::readFile(std::string(dir) + "/score.txt")};
  EXPECT_EQ("1\n", qeltest::readFile(in));
  EXPECT_EQ(answer, qeltest::readFile(ans));
  if (!missing) {
    EXPECT_EQ(output, qeltest::readFile(out));
  }
  for (const std::string& f : {in, ans, out}) unlink(f.c_str());
  unlink((std::string(dir) + "/judgemessage.txt").c_str());
  unlink((std::string(dir) + "/score.txt").c_str());
  EXPECT_EQ(0, rmdir(dir)) << "the checker wrote another file in the feedback directory";
  return seen;
}

enum Expected { AC, WA, PE, FAIL };

// expectVerdict checks what each protocol must show for the verdict and
// message; on Kattis the message is in judgemessage.txt alone, which DOMjudge
// shows the jury together with standard error.
void expectVerdict(Judge j, const Seen& s, Expected v, const std::string& message) {
  switch (j) {
    case POLYGON: {
      static const char* const PREFIX[] = {"ok ", "wrong answer ", "wrong output format ", "FAIL "};
      static const int STATUS[] = {0, 1, 2, 3};
      EXPECT_EQ(STATUS[v], s.status);
      EXPECT_EQ(PREFIX[v] + message + "\n", s.err);
      EXPECT_EQ("", s.out);
      break;
    }
    case KATTIS:
      EXPECT_EQ(v == AC ? 42 : v == FAIL ? 1 : 43, s.status);
      EXPECT_EQ(message + "\n", s.judgeMessage);
      EXPECT_EQ("", s.err);
      EXPECT_EQ("", s.out);
      break;
    case CMS:
      if (v == FAIL) {
        EXPECT_EQ(1, s.status);
        EXPECT_EQ(message + "\n", s.err);
        EXPECT_EQ("", s.out);
      } else {
        EXPECT_EQ(0, s.status);
        EXPECT_EQ(v == AC ? "1\n" : "0\n", s.out);
        EXPECT_EQ(std::string(v == AC ? "translate:success\n" : "translate:wrong\n") +
                      "ADMIN_MESSAGE: " + message + "\n",
                  s.err);
      }
      break;
  }
}

struct Case {
  std::string checker;
  std::string output;  // MISSING: no such file
  std::string answer;
  Expected verdict;
  std::string message;
  std::vector<Judge> judges;  // empty: all three
};

// One rule for every standard checker: a value that differs and a sequence
// of another length are wrong answers, a token of the wrong form in the
// output a presentation error, anything wrong in the answer a judge failure.
TEST(StandardCheckers, EveryProtocol) {
  const std::string bigNumber(300, '7'), bigOutput = bigNumber + "\r\n-5";
  std::string longNumber = "1";  // 10000 digits, a different tail on every piece
  for (int i = 1; i < 10000; ++i) longNumber += static_cast<char>('0' + i * 7 % 10);
  // longNumber with c inside a piece's word, just outside the digits.
  const auto spoilt = [&longNumber](char c) {
    return longNumber.substr(0, 5003) + c + longNumber.substr(5004);
  };
  const std::string notAnInteger = "number 1: '" + longNumber.substr(0, 30) + "..." +
                                   longNumber.substr(9970) + "' is not an integer";
  const std::string bom = "\xEF\xBB\xBF", longToken(100, 'x');
  const std::vector<Case> cases = {
      {"tokens", "hello world\n", "hello  world", AC, "2 tokens", {}},
      {"tokens", "hello\r\nworld\r\n", "hello\r\nworld\r\n", AC, "2 tokens", {}},
      {"tokens", bom + "hello world", bom + "hello world", AC, "2 tokens", {}},
      {"tokens", "hello there", "hello world", WA, "token 2: expected 'world', found 'there'", {}},
      {"tokens",
       "Hello world",
       "hello world",
       WA,
       "token 1: expected 'hello', found 'Hello'",
       {POLYGON, CMS}},
      {"tokens", "Hello world", "hello world", AC, "2 tokens", {KATTIS}},
      {"tokens", "hello", "hello world", WA, "token 2: expected 'world', found the end", {}},
      {"tokens", "a b c", "a b", WA, "more than the 2 tokens of the answer", {}},
      {"tokens", std::string("a\0b", 3), "a", WA, "token 1: expected 'a', found 'a\\x00b'", {}},
      {"tokens",
       longToken + "y",
       "z",
       WA,
       "token 1: expected 'z', found '" + std::string(30, 'x') + "..." + std::string(29, 'x') +
           "y'",
       {}},
      {"tokens",
       MISSING,
       "a",
       PE,
       "output /nonexistent/output cannot be read: No such file or directory",
       {POLYGON, CMS}},
      {"tokens", MISSING, "a", WA, "token 1: expected 'a', found the end", {KATTIS}},
      {"integers", "1 -2\n3\n", "1 -2 3\n", AC, "3 numbers", {}},
      {"integers", "1\r\n-2\r\n3\r\n", "1 -2 3\r\n", AC, "3 numbers", {}},
      {"integers", bom + "5", "5", AC, "1 numbers", {}},
      {"integers", "1 -2 4", "1 -2 3", WA, "number 3: expected 3, found 4", {}},
      {"integers", "1 2 3 x", "1 2 3", WA, "more than the 3 numbers of the answer", {}},
      {"integers", "1 2", "1 2 3", WA, "number 3: expected 3, found the end", {}},
      {"integers", "1 02 3", "1 2 3", PE, "output, line 1, position 5: Leading zeros", {}},
      {"integers", "1-2", "1 -2", PE, "output, line 1, position 2: Bad integer format", {}},
      {"integers", "12a", "12", PE, "output, line 1, position 3: Bad integer format", {}},
      {"integers", "+1", "1", PE, "output, line 1, position 1: Bad integer format", {}},
      {"integers", "-0", "0", PE, "output, line 1, position 3: Minus zero -0", {}},
      {"integers",
       "9223372036854775808",
       "1",
       PE,
       "output, line 1, position 20: Integer out of range",
       {}},
      {"integers", "1 2 3", "1 2 x", FAIL, "answer, line 1, position 5: Bad integer format", {}},
      {"integers", "1 -2", "1-2", FAIL, "answer, line 1, position 2: Bad integer format", {}},
      {"reals",
       "1e-7 1.5e0 .5 5. +1.5 00.5 0.123456789012345678901234",
       "0.0000001 1.5 0.5 5 1.5 0.5 0.123456789",
       AC,
       "7 numbers",
       {}},
      {"reals", "1.000001\r\n", "1\r\n", AC, "1 numbers", {}},
      {"reals", "1.0000011", "1", WA, "number 1: expected 1, found 1.0000011", {}},
      {"reals", "1000000.9", "1000000", AC, "1 numbers", {}},
      {"reals", "1 2", "1", WA, "more than the 1 numbers of the answer", {}},
      {"reals", "nan", "1", PE, "output, line 1, position 1: Bad real number format", {}},
      {"reals", "inf", "1", PE, "output, line 1, position 1: Bad real number format", {}},
      {"reals", "0x1p3", "8", PE, "output, line 1, position 2: Bad real number format", {}},
      {"reals", "1,5", "1.5", PE, "output, line 1, position 2: Bad real number format", {}},
      {"reals", "1e999", "1", WA, "number 1: expected 1, found inf", {}},
      {"reals", "1", "1e400", FAIL, "answer, line 1, position 6: Real number out of range", {}},
      {"yesno", "Yes\nNO\nyES", "YES NO YES\n", AC, "3 answers", {}},
      {"yesno", "yes no", "YES YES", WA, "answer 2: expected YES", {}},
      {"yesno", "yes no", "YES", WA, "more than the 1 answers expected", {}},
      {"yesno", "maybe", "NO", PE, "answer 1: expected YES or NO, found 'maybe'", {}},
      {"yesno", "yes", "sure", FAIL, "answer file, answer 1: 'sure' is neither YES nor NO", {}},
      {"yesno", "yess", "yes", PE, "answer 1: expected YES or NO, found 'yess'", {}},
      {"yesno", "NO ye", "no yes", PE, "answer 2: expected YES or NO, found 'ye'", {}},
      {"yesno", "n", "no", PE, "answer 1: expected YES or NO, found 'n'", {}},
      {"yesno", "no\x01", "no", PE, "answer 1: expected YES or NO, found 'no\\x01'", {}},
      {"yesno",
       std::string("no\0", 3),
       "no",
       PE,
       "answer 1: expected YES or NO, found 'no\\x00'",
       {}},
      {"yesno",
       "yes" + std::string(100000, 's'),
       "yes",
       PE,
       "answer 1: expected YES or NO, found 'yes" + std::string(27, 's') + "..." +
           std::string(30, 's') + "'",
       {}},
      // Beyond a batch of answers and the buffers: each verdict is the one
      // of the first answer where something happens.
      {"yesno", answers(9000, -1, ""), answers(9000, -1, ""), AC, "9000 answers", {}},
      {"yesno",
       answers(9000, 8500, "no"),
       answers(9000, -1, ""),
       WA,
       "answer 8500: expected YES",
       {}},
      {"yesno",
       answers(4097, -1, ""),
       answers(4098, -1, ""),
       WA,
       "answer 4098: expected NO, found the end",
       {}},
      {"yesno",
       answers(6000, 5000, "maybe"),
       answers(6000, 5500, "sure"),
       PE,
       "answer 5000: expected YES or NO, found 'maybe'",
       {}},
      {"yesno",
       answers(6000, -1, ""),
       answers(6000, 5500, "sure"),
       FAIL,
       "answer file, answer 5500: 'sure' is neither YES nor NO",
       {}},
      {"yesno",
       answers(6000, 5999, "\tNO"),
       answers(6000, -1, ""),
       WA,
       "answer 5999: expected YES",
       {}},
      {"lines", "a  b\r\nc\n\n", "a b\nc", AC, "2 lines", {}},
      {"lines", "a b c\n", "a b\nc\n", WA, "line 1 differs", {}},
      {"lines", "a b\nc\nd\n", "a b\nc\n", WA, "2 lines expected, 3 found", {}},
      // A blank line against one with tokens differs unless only blank
      // lines follow it; \v and \f separate tokens too.
      {"lines", "a\n\nb\n", "a\nc\nb\n", WA, "line 2 differs", {}},
      {"lines", "a\nx\nb", "a\n\nb", WA, "line 2 differs", {}},
      {"lines", "\n\na\n", "a\n", WA, "line 1 differs", {}},
      {"lines", "a\n\n\n", "a\nb\n", WA, "2 lines expected, 1 found", {}},
      {"lines", "a\nb\n", "a\n\n\n", WA, "1 lines expected, 2 found", {}},
      {"lines", "a\vb\f\n", "a b", AC, "1 lines", {}},
      {"lines", "\n \n\t\n", "", AC, "0 lines", {}},
      // Lines longer than the checker's 64 KB pieces, spaced apart
      // differently, and differing only after the first piece.
      {"lines", longLine(" "), longLine("\t \t") + "\n", AC, "1 lines", {}},
      {"lines", longLine(" ") + "x", longLine(" "), WA, "line 1 differs", {}},
      {"lines", longLine(" ") + "\nx", longLine(" ") + "\n\n", WA, "1 lines expected, 2 found", {}},
      {"bigints", bigOutput, bigNumber + " -5\n", AC, "2 numbers", {}},
      {"bigints", "-0", "0", PE, "number 1: '-0' is not an integer", {}},
      {"bigints", "12", "012", FAIL, "answer, number 1: '012' is not an integer", {}},
      {"bigints", "13", "12", WA, "number 1: expected 12, found 13", {}},
      {"bigints", "1 2", "1", WA, "more than the 1 numbers of the answer", {}},
      // Read in pieces of 4 KB: a difference beyond the first, a fault at the
      // very end, and the answer's fault before the output's end.
      {"bigints",
       longNumber + "8",
       longNumber + "9",
       WA,
       "number 1: expected " + longNumber.substr(0, 30) + "..." + longNumber.substr(9971) +
           "9, found " + longNumber.substr(0, 30) + "..." + longNumber.substr(9971) + "8",
       {}},
      {"bigints",
       longNumber + "x",
       longNumber,
       PE,
       "number 1: '" + longNumber.substr(0, 30) + "..." + longNumber.substr(9971) +
           "x' is not an integer",
       {}},
      {"bigints", spoilt('/'), longNumber, PE, notAnInteger, {}},
      {"bigints", spoilt(':'), longNumber, PE, notAnInteger, {}},
      {"bigints", spoilt('\xb9'), longNumber, PE, notAnInteger, {}},
      {"bigints", "", "-", FAIL, "answer, number 1: '-' is not an integer", {}},
  };
  for (const Case& c : cases) {
    for (Judge j : {POLYGON, KATTIS, CMS}) {
      if (!c.judges.empty() && std::find(c.judges.begin(), c.judges.end(), j) == c.judges.end())
        continue;
      SCOPED_TRACE(c.checker + " on " + JUDGES[j] + ", output «" + c.output + "»");
      expectVerdict(j, judge(j, c.checker, c.output, c.answer), c.verdict, c.message);
    }
  }
}

// The yes/no checker reads in batches; on random files, some past a batch
// and many buffers, with a fault or none somewhere, its verdict is that of
// a plain loop over the tokens, answer by answer.
TEST(StandardCheckers, YesNoAsAPlainLoop) {
  std::mt19937 random(5);
  const char* const words[] = {"yes", "YES", "Yes", "no", "NO", "nO"};
  const char* const odd[] = {"maybe", "ye", "yess", "n", "Y3S", "noo", "y\x01s"};
  const char* const gaps[] = {" ", " ", "\n", "\t", "  ", "\n\n", " \t\n"};
  const auto value = [](const std::string& t) {
    std::string lower;
    for (char c : t) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower == "yes" ? 1 : lower == "no" ? 0 : -1;
  };
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(round);
    const int n = round % 2 == 0 ? 1 + static_cast<int>(random() % 20)
                                 : 4000 + static_cast<int>(random() % 6000);
    std::vector<std::string> answer, output;
    for (int i = 0; i < n; ++i) {
      answer.push_back(words[random() % 6]);
      output.push_back(value(answer.back()) == 1 ? words[random() % 3] : words[3 + random() % 3]);
    }
    // A fault or none, sometimes one in each file.
    for (int fault = random() % 3 == 0 ? 2 : 1; fault > 0; --fault) {
      const size_t at = random() % answer.size();
      switch (random() % 6) {
        case 0:
          break;
        case 1:
          output[at % output.size()] = odd[random() % 7];
          break;
        case 2:
          answer[at] = odd[random() % 7];
          break;
        case 3:
          output[at % output.size()] = "maybe";
          break;
        case 4:
          output.resize(at);
          break;
        case 5:
          output.push_back("yes");
          break;
      }
      if (output.empty()) output.push_back("no");
    }
    const auto text = [&random, &gaps](const std::vector<std::string>& tokens) {
      std::string t;
      for (const std::string& token : tokens) t += token + gaps[random() % 7];
      return t;
    };
    // The plain loop.
    Expected verdict = AC;
    std::string message;
    size_t i = 0;
    for (; i < answer.size() && message.empty(); ++i) {
      const std::string index = std::to_string(i + 1);
      const int expected = value(answer[i]);
      if (expected < 0) {
        verdict = FAIL;
        message = "answer file, answer " + index + ": '" + qel::excerpt(answer[i]) +
                  "' is neither YES nor NO";
      } else if (i == output.size()) {
        verdict = WA;
        message = "answer " + index + ": expected " + (expected ? "YES" : "NO") + ", found the end";
      } else if (value(output[i]) < 0) {
        verdict = PE;
        message =
            "answer " + index + ": expected YES or NO, found '" + qel::excerpt(output[i]) + "'";
      } else if (value(output[i]) != expected) {
        verdict = WA;
        message = "answer " + index + ": expected " + (expected ? "YES" : "NO");
      }
    }
    if (message.empty() && output.size() > answer.size()) {
      verdict = WA;
      message = "more than the " + std::to_string(answer.size()) + " answers expected";
    }
    if (message.empty()) message = std::to_string(answer.size()) + " answers";
    expectVerdict(POLYGON, judge(POLYGON, "yesno", text(output), text(answer)), verdict, message);
  }
}

TEST(StandardCheckers, KattisValidatorArguments) {
  expectVerdict(KATTIS, judge(KATTIS, "tokens", "Hello", "hello", {"case_sensitive"}), WA,
                "token 1: expected 'hello', found 'Hello'");
  expectVerdict(KATTIS, judge(KATTIS, "tokens", "a  b", "a b", {"space_change_sensitive"}), WA,
                "the spacing differs after token 1");
  expectVerdict(KATTIS, judge(KATTIS, "reals", "1.001", "1", {"float_tolerance", "0.01"}), AC,
                "1 numbers");
  expectVerdict(KATTIS, judge(KATTIS, "reals", "1.001", "1", {"float_relative_tolerance", "1e-4"}),
                WA, "number 1: expected 1, found 1.001");
  expectVerdict(KATTIS, judge(KATTIS, "reals", "100.5", "100", {"float_absolute_tolerance", "0.1"}),
                WA, "number 1: expected 100, found 100.5");
  expectVerdict(KATTIS,
                judge(KATTIS, "reals", "100.5", "100", {"float_relative_tolerance", "0.01"}), AC,
                "1 numbers");
  expectVerdict(KATTIS, judge(KATTIS, "reals", "1", "1", {"float_tolerance"}), FAIL,
                "float_tolerance needs a tolerance");
}

// Polygon's calls, with and without RESULT and -appes, and the faults of a
// call; every one on read-only files that must stay as they were.
TEST(StandardCheckers, PolygonCallsAndResultFiles) {
  const std::string in = writeTemp("1\n"), out = writeTemp("1"), ans = writeTemp("1\n");
  const std::string wrong = writeTemp("<\"&\">"), points = writeTemp("1"), four = writeTemp("4");
  for (const std::string& f : {in, out, ans, wrong, points, four}) chmod(f.c_str(), 0444);
  const std::string tokens = program(POLYGON, "tokens"), partial = program(POLYGON, "partial");
  const std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
  const std::string see = "See file to check exit message\n";
  struct Call {
    std::vector<std::string> argv;  // RESULT stands for the result file
    int status;
    std::string err, result;
  };
  const std::vector<Call> calls = {
      {{tokens, in, out, ans, "RESULT"}, 0, see, "1 tokens"},
      {{tokens, in, out, ans, "RESULT", "-appes"},
       0,
       see,
       xml + "<result outcome = \"accepted\">1 tokens</result>"},
      {{tokens, in, wrong, ans, "RESULT", "-appes"},
       1,
       see,
       xml + "<result outcome = \"wrong-answer\">token 1: expected '1', found "
             "'&lt;&quot;&amp;&quot;&gt;'</result>"},
      {{partial, in, points, four, "RESULT"}, 7, see, "0.25 1 of 4"},
      {{partial, in, points, four, "RESULT", "-appes"},
       7,
       see,
       xml + "<result outcome = \"points\" points = \"0.25\">1 of 4</result>"},
      {{partial, in, points, four}, 7, "points 0.25 1 of 4\n", ""},
      {{tokens, in, "/tmp", ans, "RESULT", "-appes"},
       3,
       see,
       xml + "<result outcome = \"fail\">output /tmp cannot be read: Is a directory</result>"},
      {{tokens, "--testset", "tests", "--group", "1", in, out, ans}, 0, "ok 1 tokens\n", ""},
      {{tokens, in, out, ans, "RESULT", "-x"},
       3,
       see,
       "unexpected argument '-x' after the result file"},
      {{tokens, in, out, ans, "RESULT", "-appes", "more"},
       3,
       "FAIL usage: " + tokens + " INPUT OUTPUT ANSWER [RESULT [-appes]]\n",
       ""},
      {{tokens, in, out},
       3,
       "FAIL usage: " + tokens + " INPUT OUTPUT ANSWER [RESULT [-appes]]\n",
       ""},
      {{tokens, in, out, ans, ans}, 3, "FAIL " + ans + " is given to be read and written\n", ""},
      {{tokens, in, out, ans, "/nonexistent/result"},
       3,
       "FAIL cannot write the result file /nonexistent/result: No such file or directory (the "
       "verdict: ok 1 tokens)\n",
       ""},
      {{tokens, in, "/tmp", ans}, 3, "FAIL output /tmp cannot be read: Is a directory\n", ""},
      {{tokens, "/nonexistent/input", out, ans},
       3,
       "FAIL input /nonexistent/input cannot be read: No such file or directory\n",
       ""},
      {{tokens, "", out, ans}, 3, "FAIL the input was given as an empty path\n", ""},
  };
  for (const Call& c : calls) {
    const std::string result = writeTemp("");
    std::vector<std::string> argv = c.argv;
    std::string shown;
    for (std::string& a : argv) {
      if (a == "RESULT") a = result;
      shown += " " + a;
    }
    SCOPED_TRACE(shown);
    const Process p = runProgram(argv);
    EXPECT_EQ(c.status, p.status);
    EXPECT_EQ(c.err, p.err);
    EXPECT_EQ(c.result, qeltest::readFile(result));
    unlink(result.c_str());
  }
  for (const std::string& f : {in, ans}) EXPECT_EQ("1\n", qeltest::readFile(f));
  EXPECT_EQ("1", qeltest::readFile(out));
  for (const std::string& f : {in, out, ans, wrong, points, four}) unlink(f.c_str());
}

// Kattis's and CMS's faults of a call: the feedback directory, missing files.
TEST(StandardCheckers, KattisAndCmsCalls) {
  const std::string in = writeTemp("1\n"), ans = writeTemp("1\n");
  // An empty feedback directory is no directory: read as Polygon's call, it
  // leaves the answer empty.
  Process p = runProgram({program(KATTIS, "tokens"), in, ans, ""});
  EXPECT_EQ(3, p.status);
  EXPECT_EQ("FAIL the answer was given as an empty path\n", p.err);
  p = runProgram({program(CMS, "tokens"), in, ans});
  EXPECT_EQ(1, p.status);
  EXPECT_EQ("usage: " + program(CMS, "tokens") + " INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT\n",
            p.err);
  p = runProgram({program(CMS, "tokens"), in, ans, "/tmp"});
  EXPECT_EQ(1, p.status);
  EXPECT_EQ("output /tmp cannot be read: Is a directory\n", p.err);
  for (const std::string& f : {in, ans}) unlink(f.c_str());
}

TEST(StandardCheckers, PartialPoints) {
  struct Expect {
    Judge j;
    int status;
    std::string out, err, judgeMessage, score;
  };
  for (const Expect& e : std::vector<Expect>{
           {POLYGON, 7, "", "points 0.25 1 of 4\n", "", ""},
           {KATTIS, 42, "", "", "1 of 4\n", "0.25\n"},
           {CMS, 0, "0.25\n", "translate:partial\nADMIN_MESSAGE: 1 of 4\n", "", ""},
       }) {
    SCOPED_TRACE(JUDGES[e.j]);
    const Seen s = judge(e.j, "partial", "1\n", "4\n");
    EXPECT_EQ(e.status, s.status);
    EXPECT_EQ(e.out, s.out);
    EXPECT_EQ(e.err, s.err);
    EXPECT_EQ(e.judgeMessage, s.judgeMessage);
    EXPECT_EQ(e.score, s.score);
  }
  // Scores in full: ten decimals as testlib prints them on Polygon, every
  // digit of the double elsewhere.
  EXPECT_EQ("points 0.3333333333 1 of 3\n", judge(POLYGON, "partial", "1", "3").err);
  EXPECT_EQ("0.33333333333333331\n", judge(KATTIS, "partial", "1", "3").score);
  EXPECT_EQ("0.33333333333333331\n", judge(CMS, "partial", "1", "3").out);
  EXPECT_EQ("points 0.000001 1 of 1000000\n", judge(POLYGON, "partial", "1", "1000000").err);
  expectVerdict(CMS, judge(CMS, "partial", "4", "4"), AC, "all 4");
  // A checker that returns without a verdict has not judged.
  for (Judge j : {POLYGON, KATTIS, CMS}) {
    for (const char* k : {"-1", "-2"})  // returning, or exit(0)
      expectVerdict(j, judge(j, "partial", k, "4"), FAIL, "the checker ended without a verdict");
  }
  expectVerdict(POLYGON, judge(POLYGON, "partial", "0", "4"), WA, "0 is not in [1, 4]");
}

// accept and partial first require the rest of the output to be whitespace:
// anything else is the contestant's presentation error where it starts, on
// every protocol, unless the checker allowed it; wrong answers stand as they
// are.
TEST(StandardCheckers, TheOutputMustEndAtAnAcceptance) {
  const std::string extra = "Extra output after the answer";
  struct Case {
    std::string output;
    Expected verdict;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {" 4 \r\n\t\n", AC, "all 4"},
           {"4 garbage 7", PE, "output, line 1, position 3: " + extra},
           {"4\n\n \x01", PE, "output, line 3, position 2: " + extra},
           {"2\n2", PE, "output, line 2, position 1: " + extra},  // before the points
           {"0 x", WA, "0 is not in [1, 4]"},
           {"-3 anything", AC, "the rest is not read"},
       }) {
    for (Judge j : {POLYGON, KATTIS, CMS}) {
      SCOPED_TRACE(std::string(JUDGES[j]) + ", output «" + c.output + "»");
      expectVerdict(j, judge(j, "partial", c.output, "4\n"), c.verdict, c.message);
    }
  }
}

// An -appes report is a well-formed XML document whatever bytes the message
// holds, read by a real parser: markup escaped, the bytes XML cannot hold
// (control bytes, and 0x98, which windows-1251 leaves undefined) as '?'.
TEST(StandardCheckers, AppesReportsParseWhateverTheMessage) {
  std::mt19937 random(2026);
  std::vector<std::string> pairs;
  for (int i = 0; i < 150; ++i) {
    std::string message;
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) {
      // Mostly the troublesome bytes: controls, markup, 0x98, high bytes.
      static const char SOME[] = {'\0', '\x01', '\x1b', '\x7f', '\x98', '\xff', '&',
                                  '<',  '>',    '"',    '\r',   '\n',   'a'};
      message += random() % 2 ? SOME[random() % sizeof SOME] : static_cast<char>(random() % 256);
    }
    const std::string in = writeTemp("1\n"), out = writeTemp(message), ans = writeTemp("1\n"),
                      result = writeTemp("");
    const Process p = runProgram({ECHO_CHECKER, in, out, ans, result, "-appes"}, {}, "/dev/null");
    ASSERT_EQ(1, p.status) << p.err;
    pairs.push_back(result);
    pairs.push_back(out);
  }
  // Each report parses, with the outcome and the message as written.
  const std::string script =
      "import sys, xml.etree.ElementTree as E\n"
      "a = sys.argv[1:]\n"
      "for result, out in zip(a[::2], a[1::2]):\n"
      "    root = E.parse(result).getroot()\n"
      "    assert root.get('outcome') == 'wrong-answer', result\n"
      "    raw = bytes(b if (b >= 32 or b in (9, 10, 13)) and b != 0x98 else 63\n"
      "                for b in open(out, 'rb').read())\n"
      "    text = raw.decode('cp1251').replace('\\r\\n', '\\n').replace('\\r', '\\n')\n"
      "    assert (root.text or '') == text, (result, root.text, text)\n"
      "print(len(a) // 2)\n";
  std::vector<std::string> argv = {PYTHON, "-c", script};
  argv.insert(argv.end(), pairs.begin(), pairs.end());
  const Process parsed = runProgram(argv, {}, "/dev/null");
  EXPECT_EQ(0, parsed.status) << parsed.err;
  EXPECT_EQ("150\n", parsed.out);
}

// The feedback files are never a file given to be read: a symbolic link, or
// a second name of the input, the answer or the output, is refused as a judge
// failure and the file is left as it was.
TEST(StandardCheckers, FeedbackFilesNeverOverwriteWhatIsRead) {
  for (const char* target : {"input", "answer", "output"}) {
    for (bool symbolic : {true, false}) {
      SCOPED_TRACE(std::string(target) + (symbolic ? " by a symbolic link" : " by a hard link"));
      const std::string in = writeTemp("1\n"), ans = writeTemp("4\n"), out = writeTemp("4\n");
      char dir[] = "/tmp/qel-feedback-XXXXXX";
      ASSERT_NE(nullptr, mkdtemp(dir));
      const std::string message = std::string(dir) + "/judgemessage.txt";
      const std::string& linked = std::string(target) == "input"    ? in
                                  : std::string(target) == "answer" ? ans
                                                                    : out;
      ASSERT_EQ(0, symbolic ? symlink(linked.c_str(), message.c_str())
                            : link(linked.c_str(), message.c_str()));
      const Process p = runProgram({program(KATTIS, "partial"), in, ans, dir}, {}, out);
      EXPECT_EQ(1, p.status);
      EXPECT_NE(std::string::npos, p.err.find("cannot write the feedback files")) << p.err;
      EXPECT_EQ("1\n", qeltest::readFile(in));
      EXPECT_EQ("4\n", qeltest::readFile(ans));
      EXPECT_EQ("4\n", qeltest::readFile(out));
      unlink(message.c_str());
      EXPECT_EQ(0, rmdir(dir));
      for (const std::string& f : {in, ans, out}) unlink(f.c_str());
    }
  }
}

// DOMjudge and Kattis may hand the output on a pipe: read ahead as a file is,
// with the same verdicts, the input and the answer read-only and unchanged.
TEST(StandardCheckers, KattisOutputOnAPipe) {
  std::string answer, wrong;
  for (int i = 1; i <= 3000; ++i) {
    answer += "w" + std::to_string(i) + (i % 10 == 0 ? "\n" : " ");
    wrong += (i == 3000 ? std::string("x") : "w" + std::to_string(i)) + (i % 10 == 0 ? "\n" : " ");
  }
  struct Case {
    std::string output;
    int status;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{{answer, 42, "3000 tokens"},
                                         {wrong, 43, "token 3000: expected 'w3000', found 'x'"}}) {
    const std::string in = writeTemp("1\n"), ans = writeTemp(answer), out = writeTemp(c.output);
    chmod(in.c_str(), 0444);
    chmod(ans.c_str(), 0444);
    char dir[] = "/tmp/qel-feedback-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    const Process p = runProgram({"/bin/sh", "-c", "cat \"$1\" | \"$2\" \"$3\" \"$4\" \"$5\"", "sh",
                                  out, program(KATTIS, "tokens"), in, ans, dir});
    EXPECT_EQ(c.status, p.status);
    EXPECT_EQ(c.message + "\n", qeltest::readFile(std::string(dir) + "/judgemessage.txt"));
    EXPECT_EQ("1\n", qeltest::readFile(in));
    EXPECT_EQ(answer, qeltest::readFile(ans));
    for (const std::string& f : {in, ans, out}) unlink(f.c_str());
    unlink((std::string(dir) + "/judgemessage.txt").c_str());
    rmdir(dir);
  }
}

// A front end frames a file's message with its place in the scanner's
// language, from the message tables.
TEST(CheckerFraming, EachFileInEachLanguage) {
  using qel::detail::framed;
  EXPECT_EQ("output, line 3, position 7: Not EOF",
            framed(qel::detail::OUTPUT_FILE, qel::ENGLISH, "Not EOF", 3, 7));
  EXPECT_EQ("answer, line 1, position 1: x",
            framed(qel::detail::ANSWER_FILE, qel::ENGLISH, "x", 1, 1));
  EXPECT_EQ("input, line 2147483647, position 2: x",
            framed(qel::detail::INPUT_FILE, qel::ENGLISH, "x", INT_MAX, 2));
  EXPECT_EQ("wyjscie, linia 3, pozycja 7: Brak konca pliku",
            framed(qel::detail::OUTPUT_FILE, qel::POLISH, qel::msgNotEof[qel::POLISH], 3, 7));
  EXPECT_EQ("odpowiedz, linia 1, pozycja 1: x",
            framed(qel::detail::ANSWER_FILE, qel::POLISH, "x", 1, 1));
  EXPECT_EQ("wejscie, linia 1, pozycja 1: x",
            framed(qel::detail::INPUT_FILE, qel::POLISH, "x", 1, 1));
}

// The readers the checkers stand on, on a scanner with and without "\r\n"
// line ends.
TEST(CheckerReaders, TokensLinesAndCrlf) {
  typedef std::function<std::string(qel::Scanner&)> Read;
  struct Case {
    std::string text;
    bool crlf;
    Read read;
    Outcome expected;
  };
  const Read tokens = [](qel::Scanner& s) {
    std::string all;
    while (!s.seekEof()) all += "[" + s.readToken() + "]";
    return all;
  };
  const Read lines = [](qel::Scanner& s) {
    std::string all, line;
    while (!s.isEOF()) {
      const bool ended = s.readLine(line);
      all += "[" + line + (ended ? "]" : ")");
    }
    return all;
  };
  const Read eolns = [](qel::Scanner& s) {
    s.readInt(0, 9);
    s.readEoln();
    s.readInt(0, 9);
    s.readEofOrEoln();
    s.readEof();
    return std::string("ok");
  };
  const Read skipToEoln = [](qel::Scanner& s) {
    const int skipped = s.skipWhitespacesUntilEOLN();
    s.readEoln();
    return std::to_string(skipped);
  };
  const std::string longToken(5000, 'x');
  const std::vector<Case> cases = {
      {" a\tbb\n\nccc ", false, tokens, ok("[a][bb][ccc]")},
      {longToken + " y", false, tokens, ok("[" + longToken + "][y]")},
      {"a\r\nb", false, tokens, ok("[a\r][b]")},
      {"a\r\nb\r", true, tokens, ok("[a][b]")},
      {"", false, [](qel::Scanner& s) { return s.readToken(); }, err("Brak slowa - EOF", 1, 1)},
      {"  \n ", false, [](qel::Scanner& s) { return s.readToken(); },
       err("Brak slowa - EOF", 2, 2)},
      {"ab\ncd", false, lines, ok("[ab][cd)")},
      {"ab\r\ncd\r\n", false, lines, ok("[ab\r][cd\r]")},
      {"ab\r\ncd\r\n", true, lines, ok("[ab][cd]")},
      {longToken + "\n", false, lines, ok("[" + longToken + "]")},
      {"1\r\n2\r\n", true, eolns, ok("ok")},
      {"1\r\n2", true, eolns, ok("ok")},
      {"1\r\n2\r\n", false, eolns, err("Brak konca linii", 1, 2)},
      {"1\r2\n", true, eolns, err("Brak konca linii", 1, 2)},
      {"1\n2\r", true, eolns, err("Brak konca linii i brak konca pliku", 2, 2)},
      {" \r \r\n", true, skipToEoln, ok("3")},
      {" \r \r\n", false, skipToEoln, err("Brak konca linii", 1, 2)},
      {"x\r\n\r\n \r\n", true,
       [](qel::Scanner& s) {
         s.readChar();
         s.readEofAfterWhitespace();
         return std::string("end");
       },
       ok("end")},
      {"x \r\n y", true,
       [](qel::Scanner& s) {
         s.readChar();
         s.readEofAfterWhitespace();
         return std::string("end");
       },
       err("Brak konca pliku", 2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(c.expected, outcomeOf(c.text, [&](qel::Scanner& s) {
                s.setCrlf(c.crlf);
                return c.read(s);
              }));
  }
}

// Whole-token integers, read where they lie when they can: every fault of
// the token gives the message and position of the checked path, in the
// buffer (each text is followed by enough blanks for the fast path), across
// its end and at the end of the file.
TEST(CheckerReaders, WholeTokenIntegers) {
  struct Case {
    std::string text;
    long long low, high;
    bool crlf;
    Outcome expected;
  };
  std::string many;  // tokens across the buffer's ends
  for (int i = 0; i < 400; ++i) many += (i % 3 == 0 ? "-" : "") + std::to_string(1000000 + i) + " ";
  const long long L = LLONG_MIN, H = LLONG_MAX;
  const std::vector<Case> cases = {
      {"5 -7\n12", -10, 20, false, ok("5,-7,12,")},
      {"20 -10", -10, 20, false, ok("20,-10,")},
      {"21 1", -10, 20, false, err("Liczba calkowita spoza zakresu", 1, 3)},
      {"1 -11 1", -10, 20, false, err("Liczba calkowita spoza zakresu", 1, 6)},
      {"6", 5, 5, false, err("Liczba calkowita spoza zakresu", 1, 2)},
      {"-1 ", 0, 5, false, err("Liczba calkowita spoza zakresu", 1, 3)},
      {"007 ", 0, 100, false, err("Zera wiodace", 1, 3)},
      {"-0 ", -5, 5, false, err("Minus zero -0", 1, 3)},
      {"12a ", 0, 100, false, err("Niepoprawny format liczby calkowitej", 1, 3)},
      {"1-2 ", -5, 5, false, err("Niepoprawny format liczby calkowitej", 1, 2)},
      {"+1 ", -5, 5, false, err("Niepoprawny format liczby calkowitej", 1, 1)},
      {std::string("12\0 ", 4), 0, 100, false, err("Niepoprawny format liczby calkowitej", 1, 3)},
      {"12\r\n", 0, 100, true, ok("12,")},
      {"12\r\n", 0, 100, false, err("Niepoprawny format liczby calkowitej", 1, 3)},
      {"-9223372036854775808 9223372036854775807", L, H, false,
       ok("-9223372036854775808,9223372036854775807,")},
      {"9223372036854775808", L, H, false, err("Liczba calkowita spoza zakresu", 1, 20)},
      {"123456789012345 1234567890123456", 0, 999999999999999, false,
       err("Liczba calkowita spoza zakresu", 1, 32)},
      {many + "1x", -2000000, 2000000, false,
       err("Niepoprawny format liczby calkowitej", 1, static_cast<int>(many.size()) + 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(c.expected, outcomeOf(c.text + std::string(24, ' '), [&](qel::Scanner& s) {
                s.setCrlf(c.crlf);
                std::string all;
                while (!s.seekEof()) all += std::to_string(s.readTokenLL(c.low, c.high)) + ",";
                return all;
              }));
  }
  // Across the buffer's ends every value is read whole.
  std::string all;
  for (int i = 0; i < 400; ++i)
    all += std::to_string(i % 3 == 0 ? -1000000 - i : 1000000 + i) + ",";
  EXPECT_EQ(ok(all), outcomeOf(many, [](qel::Scanner& s) {
              std::string read;
              while (!s.seekEof()) read += std::to_string(s.readTokenInt(-2000000, 2000000)) + ",";
              return read;
            }));
}

// Tokens compared as they are read, in one piece where they lie in the
// buffer and in pieces otherwise: the verdict, the excerpts of the tokens
// that differ, and the position after both tokens.
TEST(CheckerReaders, TokensComparedInPieces) {
  struct Case {
    std::string expected, found;
    bool caseSensitive, crlf;
    std::string result;  // "=" or the two excerpts, "EXPECTED|FOUND"
  };
  const std::string a5000(5000, 'a'), a4096(4096, 'a'), upper(6000, 'A'), lower(6000, 'a');
  const std::string nul("a\0b", 3), nul2("a\0c", 3);
  const std::string heads = std::string(30, 'a') + "...";
  const std::vector<Case> cases = {
      {"abc x", "abc y", true, false, "="},
      {"abc", "abd", true, false, "abc|abd"},
      {"abc", "ab", true, false, "abc|ab"},
      {a5000 + " x", a5000 + " y", true, false, "="},
      {a5000 + "b", a5000 + "c", true, false,
       heads + std::string(29, 'a') + "b|" + heads + std::string(29, 'a') + "c"},
      {a4096, a4096 + "a", true, false,
       heads + std::string(30, 'a') + "|" + heads + std::string(30, 'a')},
      {a4096 + "b", "b" + a4096, true, false,
       heads + std::string(29, 'a') + "b|b" + std::string(29, 'a') + "..." + std::string(30, 'a')},
      {nul + " x", nul + " y", true, false, "="},
      {nul, nul2, true, false, "a\\x00b|a\\x00c"},
      {"ABC x", "abc y", false, false, "="},
      {"ABC", "abc", true, false, "ABC|abc"},
      {upper + " x", lower + " y", false, false, "="},
      {"abc\r\nx", "abc\ny", true, true, "="},
      {"abc\r\n", "abc\n", true, false, "abc\\x0d|abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.substr(0, 20) + " / " + c.found.substr(0, 20));
    const std::string e = qeltest::writeTemp(c.expected), f = qeltest::writeTemp(c.found);
    qel::Scanner expected(e.c_str(), qel::ENGLISH), found(f.c_str(), qel::ENGLISH);
    expected.setCrlf(c.crlf);
    found.setCrlf(c.crlf);
    qel::TokenExcerpts shown;
    const bool equal = qel::compareTokens(expected, found, c.caseSensitive, shown);
    EXPECT_EQ(c.result, equal ? "=" : shown.expected + "|" + shown.found);
    if (equal) {  // both scanners are past their tokens
      EXPECT_EQ("x", expected.readToken());
      EXPECT_EQ("y", found.readToken());
    } else {
      EXPECT_TRUE(expected.seekEof());
      EXPECT_TRUE(found.seekEof());
    }
  }
  const std::string text = std::string(10000, 'q') + "\x01";
  const std::string path = qeltest::writeTemp(text + " next");
  qel::Scanner file(path.c_str(), qel::ENGLISH);
  EXPECT_EQ(qel::excerpt(text), qel::readTokenExcerpt(file));
  EXPECT_EQ("next", file.readToken());
}

// Tokens and lines read in pieces of each size the paths tell apart (a byte
// at a time, within the buffer, about all it holds, more), the text full of
// tokens of every length that lie across the buffer's ends, zero bytes and
// '\r' in them: put back together, the pieces are what a plain split gives.
TEST(CheckerReaders, PiecesOfAnyLength) {
  std::mt19937 random(7);
  const std::string alphabet("ab\r\0\x01~", 6), separators[] = {" ", "\t ", "\n", "\r\n"};
  std::string text;
  for (int i = 0; i < 400; ++i) {
    const unsigned length = i % 40 == 0 ? 1500u + static_cast<unsigned>(i) : 1 + random() % 60;
    for (unsigned k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    text += separators[random() % 4];
  }
  const auto split = [&text](const std::string& ends) {
    std::vector<std::string> parts(1);
    for (char c : text) {
      if (ends.find(c) == std::string::npos)
        parts.back() += c;
      else if (!parts.back().empty() || ends == "\n")
        parts.push_back("");
    }
    if (parts.back().empty()) parts.pop_back();
    return parts;
  };
  typedef size_t (qel::Scanner::*Piece)(char*, size_t);
  // Each part in pieces of most characters, a short one last.
  const auto pieces = [](qel::Scanner& s, Piece piece, size_t most) {
    std::vector<char> buffer(most);
    std::string part;
    size_t n;
    do {
      n = (s.*piece)(buffer.data(), most);
      part.append(buffer.data(), n);
    } while (n == most);
    return part;
  };
  for (size_t most : {1, 4, 8, 16, 17, 30, 999, 4096}) {
    SCOPED_TRACE(most);
    for (bool crlf : {false, true}) {
      std::unique_ptr<qel::Scanner> s = qeltest::scannerOn(text, qel::ENGLISH);
      s->setCrlf(crlf);
      std::vector<std::string> tokens;  // bounded: a reader that stops taking ends the loop too
      while (!s->seekEof() && tokens.size() <= text.size())
        tokens.push_back(pieces(*s, &qel::Scanner::readTokenPiece, most));
      EXPECT_EQ(split(crlf ? " \t\n\r" : " \t\n"), tokens);
    }
    std::unique_ptr<qel::Scanner> s = qeltest::scannerOn(text, qel::ENGLISH);
    std::vector<std::string> lines;
    while (!s->isEOF() && lines.size() <= text.size()) {
      lines.push_back(pieces(*s, &qel::Scanner::readLinePiece, most));
      s->readEofOrEoln();
    }
    EXPECT_EQ(split("\n"), lines);
  }
}

TEST(CheckerReaders, LenientReals) {
  struct Case {
    std::string text;
    Outcome expected;
  };
  const auto read = [](qel::Scanner& s) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", s.readLenientDouble());
    return std::string(buf);
  };
  const std::vector<Case> cases = {
      {"1e-7", ok("9.9999999999999995e-08")},
      {"  +1.5e0", ok("1.5")},
      {".5", ok("0.5")},
      {"5.", ok("5")},
      {"-00.50", ok("-0.5")},
      {"-0", ok("-0")},
      {"1E+2", ok("100")},
      {"0.1000000000000000055511151231257827021181583404541015625", ok("0.10000000000000001")},
      {"9007199254740993", ok("9007199254740992")},
      {"2.4703282292062328e-324", ok("4.9406564584124654e-324")},
      {"1e-400", ok("0")},
      {"1e400", ok("inf")},
      // Halfway between two doubles, and a hair either side of it, with up
      // to 19 digits and with more.
      {"9007199254740995", ok("9007199254740996")},
      {"90071992547409930e-1", ok("9007199254740992")},
      {"9007199254740993.0000000000000001", ok("9007199254740994")},
      {"9007199254740992.9999999999999999", ok("9007199254740992")},
      {"18446744073709551615", ok("1.8446744073709552e+19")},
      {"0.30000000000000001665", ok("0.29999999999999999")},
      {"0.30000000000000001666", ok("0.30000000000000004")},
      // Longer than a piece of the reader: read as it streams.
      {"0." + std::string(100000, '0') + "15e100001", ok("1.5")},
      {std::string(100000, '1') + "x", err("Niepoprawny format liczby rzeczywistej", 1, 100001)},
      {"1e" + std::string(100000, '0') + "-",
       err("Niepoprawny format liczby rzeczywistej", 1, 100003)},
      {"\n\n 1.5x", err("Niepoprawny format liczby rzeczywistej", 3, 5)},
      {"inf", err("Niepoprawny format liczby rzeczywistej", 1, 1)},
      {"1e", err("Niepoprawny format liczby rzeczywistej", 1, 3)},
      {"1.2.3", err("Niepoprawny format liczby rzeczywistej", 1, 4)},
      {"--1", err("Niepoprawny format liczby rzeczywistej", 1, 2)},
      {".", err("Niepoprawny format liczby rzeczywistej", 1, 2)},
      {"   ", err("Brak liczby", 1, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, outcomeOf(c.text, read));
  }
}

// The conversion takes its fast paths for up to 19 digits and powers of ten
// up to 27 away; random texts of every shape, read from a file (across the
// buffer's seams) and from memory, must give the exact path's double.
TEST(CheckerReaders, LenientRealsAreTheExactPathsDoubles) {
  std::mt19937_64 random(7);
  std::vector<std::string> texts;
  std::vector<double> exact;
  std::string file;
  for (int i = 0; i < 60000; ++i) {
    std::string digits;
    const int count = 1 + static_cast<int>(random() % 24);
    for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + random() % 10);
    if (i % 4 == 0) {  // an odd number of 54 bits (a tie) with a tail, or none, after it
      digits = std::to_string((1ull << 53) + 2 * (random() % (1ull << 52)) + 1);
      const char* const tails[] = {"", "0", "00000001", "0000000000000000000001"};
      digits += tails[random() % 4];
    }
    const int point = static_cast<int>(random() % (digits.size() + 1));
    const int exponent = static_cast<int>(random() % 71) - 35;
    std::string text = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(point);
    if (exponent != 0) text += "e" + std::to_string(exponent);
    const size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    const long long scale = exponent - static_cast<long long>(digits.size() - point);
    texts.push_back(text);
    exact.push_back(qel::detail::decimalToDouble(digits.substr(first), scale, false));
    file += text + (i % 7 == 0 ? "\n" : " ");
  }
  const std::string path = writeTemp(file);
  qel::Scanner s(path.c_str(), qel::ENGLISH);
  for (size_t i = 0; i < texts.size(); ++i) {
    double inMemory = 0;
    size_t bad = 0;
    ASSERT_TRUE(qel::parseDecimal(texts[i].data(), texts[i].size(), inMemory, bad)) << texts[i];
    const double fromFile = s.readLenientDouble();
    EXPECT_EQ(0, std::memcmp(&exact[i], &inMemory, sizeof(double))) << texts[i];
    EXPECT_EQ(0, std::memcmp(&exact[i], &fromFile, sizeof(double))) << texts[i];
  }
  EXPECT_TRUE(s.seekEof());
  unlink(path.c_str());
}

// A token that does not lie whole in the reader's buffer is parsed as it
// streams: the same grammar, values and offsets as parseDecimal's, however
// the text is cut into pieces.
TEST(CheckerReaders, StreamedRealsAreParseDecimals) {
  std::mt19937_64 random(11);
  const char* const parts[] = {"0", "7", "00", "123", ".", "e", "E", "-", "+", "x", "5e-3"};
  for (int i = 0; i < 50000; ++i) {
    std::string text;
    for (int k = static_cast<int>(random() % 7); k >= 0; --k) text += parts[random() % 11];
    double expected = 0, streamed = 0;
    size_t bad = 0;
    unsigned long long streamedBad = 0;
    const bool fits = qel::parseDecimal(text.data(), text.size(), expected, bad);
    qel::detail::DecimalStream stream;
    for (size_t at = 0; at < text.size();) {
      const size_t n = std::min(text.size() - at, static_cast<size_t>(1 + random() % 4));
      stream.feed(text.data() + at, n);
      at += n;
    }
    ASSERT_EQ(fits, stream.finish(streamed, streamedBad)) << text;
    if (fits) {
      EXPECT_EQ(0, std::memcmp(&expected, &streamed, sizeof(double))) << text;
    } else {
      EXPECT_EQ(bad, streamedBad) << text;
    }
  }
}

TEST(CheckerReaders, ToleranceAndCase) {
  EXPECT_TRUE(qel::closeEnough(1, 1 + 1e-6, 1e-6));
  EXPECT_TRUE(qel::closeEnough(1e9, 1e9 + 900, 1e-6));  // relative
  EXPECT_FALSE(qel::closeEnough(1e9, 1e9 + 1100, 1e-6));
  EXPECT_TRUE(qel::closeEnough(0, 1e-7, 1e-6));  // absolute
  EXPECT_FALSE(qel::closeRelatively(0, 1e-7, 1e-6));
  EXPECT_FALSE(qel::closeAbsolutely(1e9, 1e9 + 900, 1e-6));
  EXPECT_FALSE(qel::closeEnough(NAN, NAN, 1));
  EXPECT_FALSE(qel::closeEnough(INFINITY, INFINITY, 1));
  EXPECT_FALSE(qel::closeEnough(1, INFINITY, 1e300));
  EXPECT_TRUE(qel::equalsIgnoreCase("YeS", "yEs"));
  EXPECT_FALSE(qel::equalsIgnoreCase("yes", "yes "));
  EXPECT_FALSE(qel::equalsIgnoreCase("[", "{"));  // only letters fold
}

// Broken environments are the judge's: a standard stream the protocol needs
// closed at the start, and the files of a call that cannot be read.
TEST(StandardCheckers, BrokenEnvironments) {
  const std::string in = writeTemp("1\n"), ans = writeTemp("1\n"), out = writeTemp("1\n");
  char dir[] = "/tmp/qel-feedback-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  // Kattis's output comes on standard input: closed, it is no output at all.
  Process p = runProgram({program(KATTIS, "tokens"), in, ans, dir}, {}, "closed");
  EXPECT_EQ(1, p.status);
  EXPECT_EQ("standard input is closed\n",
            qeltest::readFile(std::string(dir) + "/judgemessage.txt"));
  // Polygon's checker does not need it, and a file opened next does not
  // take its place.
  p = runProgram({program(POLYGON, "tokens"), in, out, ans}, {}, "closed", "closed");
  EXPECT_EQ(0, p.status);
  EXPECT_EQ("ok 1 tokens\n", p.err);
  p = runProgram({program(CMS, "tokens"), in, ans, out}, {}, "/dev/null", "closed");
  EXPECT_EQ(1, p.status);
  EXPECT_EQ("standard output is closed\n", p.err);
  p = runProgram({program(CMS, "tokens"), in, ans, out}, {}, "/dev/null", "/dev/full");
  EXPECT_EQ(1, p.status);
  EXPECT_EQ("the score cannot be written: No space left on device\n", p.err);
  for (const std::string& f : {in, ans, out}) unlink(f.c_str());
  unlink((std::string(dir) + "/judgemessage.txt").c_str());
  rmdir(dir);
}

}  // namespace
