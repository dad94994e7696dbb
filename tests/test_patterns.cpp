// Patterns: the grammar as setters write it (quantifiers, classes, groups),
// what is refused and where, the matcher against std::regex, the shapes a
// backtracking or per-count matcher is slow on, and the draws of
// Random::pattern matched back. All in one process.
#include <climits>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support.h"

using qel::ll;
using qeltest::ok;
using qeltest::outcomeOf;

namespace {

// The pattern parsed and compiled, or the fault of either.
struct Compiled {
  qel::detail::Pattern pattern;
  qel::detail::PatternMatcher matcher;
  qel::detail::PatternFault fault;
  explicit Compiled(const std::string& text) {
    fault = qel::detail::parsePattern(text, pattern);
    // A null what means no fault. The matcher compiles only a pattern that parsed, so fault holds
    // the parser's refusal if there is one, else the matcher's.
    if (!fault.what) fault = matcher.compile(pattern);
  }
};

bool matches(const std::string& pattern, const std::string& text) {
  const Compiled c(pattern);
  // This is an EXPECT because an ASSERT cannot return from a function with a value. A refused
  // pattern records a failure here and then returns false, so a case that expects no match cannot
  // pass just because its pattern was refused. The message is built only on failure, when what is
  // not null.
  EXPECT_EQ(NULL, c.fault.what) << pattern << ": " << c.fault.what;
  return !c.fault.what && c.matcher.matches(text);
}

}  // namespace

TEST(Patterns, NewConstructsMatchAsRegexesDo) {
  struct Case {
    const char* pattern;
    std::string text;
    bool match;
  };
  // Many cases sit on either side of a bound. (a?){3,5} takes the empty text, since an iteration
  // may be empty, but not six a's, since five iterations take at most five. (a|aa){3,4} takes
  // eight a's as four times aa, and nine would need a fifth iteration.
  const std::vector<Case> cases = {
      {"[01]*", "0101", true},
      {"[01]*", "", true},
      {"[01]*", "012", false},
      {"[01]+", "", false},
      {"-?[0-9]+", "-12", true},
      {"-?[0-9]+", "--1", false},
      {"a{2,}", "a", false},
      {"a{2,}", "aaaaa", true},
      {"(ab){2,}", "ababab", true},
      {"(ab){2,}", "ab", false},
      {"(ab)+c?", "ababc", true},
      {"(?:ab|c)*", "cabc", true},
      {"[^0-9]{3}", "a b", true},
      {"[^0-9]{3}", "a1b", false},
      {"[^a]", "\n", true},
      {".", "\n", false},
      {".", "\r", false},
      {".*", "a\x01\xff b", true},
      {"\\d+\\.\\d{2}", "12.50", true},
      {"\\d+\\.\\d{2}", "12x50", false},
      {"\\w+", "a_Z9", true},
      {"\\W", "_", false},
      {"\\s\\S", "\tx", true},
      {"\\S", " ", false},
      {"[\\d_-]+", "1-_", true},
      {"[\\D]", "5", false},
      {"[^\\s]+", "ab\x7f", true},
      {"a\\*b\\+\\?", "a*b+?", true},
      {"\\n", "\n", true},
      {"\\t\\r\\f\\v", "\t\r\f\v", true},
      {"(a|)*b", "aab", true},
      {"(a*)*b", "aaa", false},
      {"()*", "", true},
      {"(a?){3,5}", "aaaaaa", false},
      {"(a?){3,5}", "", true},
      {"a{0}b", "b", true},
      {"(x{2,3}y){2,3}", "xxyxxxy", true},
      {"(x{2,3}y){2,3}", "xxyxy", false},
      {"(a|bc){0,1000000000}d", "abcbcad", true},
      // Two counts reach one place: the fewer iterations (bounded) or the
      // more (unbounded) must be kept.
      {"(a|aa){1,2}", "aaaa", true},
      {"(a|aa){1,2}", "aaaaa", false},
      {"(a|aa){3,}", "aaa", true},
      {"(a|aa){3,}", "aa", false},
      {"(a|aa){3,4}", "aaaaaaaa", true},
      {"(a|aa){3,4}", "aaaaaaaaa", false},
      // Unchanged: what the language had before.
      {"[a-z+.e]{1,12}", "1.5e+3", false},
      {"[a-z+.e]{1,12}", "a.e+", true},
      {"x\\{\\[y", "x{[y", true},
      {"[a-]{3}", "-a-", true},
      {"((ab){1,2}|c){1,3}", "ababc", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.match, matches(c.pattern, c.text)) << c.pattern << " on '" << c.text << "'";
}

TEST(Patterns, WhatIsRefusedSaysWhatAndWhere) {
  struct Case {
    const char* pattern;
    const char* what;
    size_t offset;
  };
  // Offsets count from 0 and usually name the character at fault: 2 in "a|+" is the plus, 4 in
  // "(a)\1" the digit after the backslash. Some faults show only once more has been read: "a{3,1}"
  // gives 6, just past the closing brace, and "[z-a]" gives 4, just past the a. The matcher's
  // refusals give the start of what is repeated, so 1 for the group after x.
  const std::vector<Case> cases = {
      {"*a", "a quantifier with nothing to repeat", 0},
      {"a|+", "a quantifier with nothing to repeat", 2},
      {"(?a)", "a lookaround or a group other than (?:...), which patterns lack", 1},
      {"a(?=b)", "a lookaround or a group other than (?:...), which patterns lack", 2},
      {"a**", "a quantifier after a quantifier", 2},
      {"a{2}?", "a quantifier after a quantifier", 4},
      {"a+?", "a quantifier after a quantifier", 2},
      {"a{1}*", "a quantifier after a quantifier", 4},
      {"^a", "an anchor, which patterns lack (a pattern matches the whole text)", 0},
      {"a$", "an anchor, which patterns lack (a pattern matches the whole text)", 1},
      {"(a)\\1", "a backreference, which patterns lack", 4},
      {"a\\b", "an escape patterns lack (a letter or digit other than dDwWsSntrfv)", 2},
      {"[[:digit:]]", "a POSIX class, which patterns lack", 1},
      {"[\\d-z]", "a range from a class escape", 1},
      {"[a-\\d]", "a range to a class escape", 3},
      {"[^]", "an empty class", 2},
      {"a{,3}", "a repetition without a number", 2},
      {"a{3,1}", "a repetition with its bounds reversed", 6},
      {"a{2}{3}", "a misplaced bracket", 4},
      {"[z-a]", "a reversed range", 4},
      {"x\\", "a '\\' at the end", 2},
      // The matcher's refusals: what it would have to unroll too far.
      {"(ab){100000}", "a counted repetition too large to match in linear time", 0},
      {"x([a-z]{1,10} ){50000}", "a counted repetition too large to match in linear time", 1},
      {"b([a-z]{1,100000} ){1,100000}", "a counted repetition too large to match in linear time",
       1},
  };
  for (const Case& c : cases) {
    const Compiled compiled(c.pattern);
    ASSERT_TRUE(compiled.fault.what != NULL) << c.pattern;
    // Both sides are C strings, so the text must be compared with STREQ; EXPECT_EQ would compare
    // the pointers.
    EXPECT_STREQ(c.what, compiled.fault.what) << c.pattern;
    EXPECT_EQ(c.offset, compiled.fault.offset) << c.pattern;
  }
}

// A random pattern of a grammar std::regex reads the same way, over a small
// alphabet, so that matches are frequent.
std::string randomPattern(std::mt19937& g, int depth) {
  // Gives 0 to n - 1, for n above 0. The standard fixes the sequence of mt19937, and a plain
  // remainder keeps the patterns the same with every library, which the standard distributions do
  // not promise.
  const auto below = [&g](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
  std::string out;
  const int alternatives = below(3) == 0 ? 2 : 1;
  for (int a = 0; a < alternatives; ++a) {
    if (a) out += "|";
    // Zero items are allowed, so empty alternatives and empty groups come up too, such as "a|" or
    // "()".
    const int items = below(4);
    for (int i = 0; i < items; ++i) {
      static const char* const atoms[] = {"a", "b", "[ab]", "[^a]", ".", "[a-c]", "\\d", "1"};
      // Kinds 8 and 9 are the two sorts of group, and they are drawn only while depth is above 0.
      // That ends the recursion: a call with depth 2 nests groups at most two deep. The 8 must
      // stay equal to the number of atoms.
      const int kind = below(depth > 0 ? 10 : 8);
      if (kind < 8) {
        out += atoms[kind];
      } else {
        out += kind == 8 ? "(" : "(?:";
        out += randomPattern(g, depth - 1);
        out += ")";
      }
      static const char* const quantifiers[] = {"*",     "+",    "?",     "{2}",  "{0,2}",
                                                "{1,3}", "{2,}", "{3,4}", "{0,}", "{1,}"};
      // An item gets one quantifier at most and always has an atom or group before it, so the
      // parser's refusals of stacked or dangling quantifiers are not met. The 10 must match the
      // length of the table.
      if (below(2)) out += quantifiers[below(10)];
    }
  }
  return out;
}

TEST(Patterns, AgreeWithStdRegexOnRandomPatterns) {
  std::mt19937 g(20261231);
  int matched = 0, total = 0;
  for (int round = 0; round < 800; ++round) {
    const std::string pattern = randomPattern(g, 2);
    const Compiled compiled(pattern);
    ASSERT_EQ(NULL, compiled.fault.what) << pattern;
    const std::regex regex(pattern, std::regex::ECMAScript);
    for (int k = 0; k < 30; ++k) {
      std::string text(g() % 9, ' ');
      // Texts have 0 to 8 characters. Every third one may also hold a newline, which "." refuses
      // and "[^a]" accepts; the others draw from a, b and 1 only.
      for (char& c : text) c = "ab1\n"[g() % (k % 3 == 0 ? 4 : 3)];
      const bool expected = std::regex_match(text, regex);
      ASSERT_EQ(expected, compiled.matcher.matches(text)) << pattern << " on '" << text << "'";
      matched += expected;
      ++total;
    }
  }
  // Both outcomes are frequent, or the comparison shows little.
  EXPECT_GT(matched, total / 20);
  // 800 rounds of 30 texts make a total of 24000, so matched must lie strictly between 1200 and
  // 22800.
  EXPECT_LT(matched, total - total / 20);
}

// Shapes where backtracking is exponential, or a per-count matcher costs
// bound x text: each answers at once here (no time is asserted).
TEST(Patterns, LongTextsOnHardShapes) {
  const std::string as(100000, 'a'), letters(100000, 'q');
  std::string words;
  for (int i = 0; i < 50000; ++i) words += "ab ";
  std::string groups;
  for (int i = 0; i < 30000; ++i) groups += "xyxyz";
  struct Case {
    const char* pattern;
    std::string text;
    bool match;
  };
  // The false cases often miss by one, so a matcher that gives up early or loses count is caught.
  // The words text has 50000 words, one more than {1,49999} allows. In (a{0,6000}b){1,2}, 5999 a's
  // and "bab" split into a long iteration and "ab", while 6001 a's overrun the inner bound.
  // (a{2,5}){3,7} reaches 35 a's at most, far from 100000.
  const std::vector<Case> cases = {
      {"(a*)*b", as, false},
      {"(a*)*b", as + "b", true},
      {"(a|aa)*b", as, false},
      {"((a+)+)+", as, true},
      {"(a|a)*c", as, false},
      {"[a-z]{1,100000}", letters, true},
      {"[a-z]{1,100000}", letters + "q", false},
      {"[a-z]{1,99999}", letters, false},
      {"a{50000,}", as, true},
      {"a{100001,}", as, false},
      {"(a{0,3}){0,1000000000}", as, true},
      {"(a{2,5}){3,}", as, true},
      {"(a{2,5}){3,7}", as, false},
      {"([a-z]+ ){1,100000}", words, true},
      {"([a-z]+ ){1,49999}", words, false},
      {"([a-z]{1,10} ){1,50000}", words, true},
      {"((xy){1,3}z){2,100000}", groups, true},
      {"((xy){1,3}z){2,100000}", groups + "xy", false},
      {"(a{0,6000}b){1,2}", std::string(5999, 'a') + "bab", true},
      {"(a{0,6000}b){1,2}", std::string(6001, 'a') + "b", false},
      {"(x+x+)+y", std::string(100000, 'x'), false},
      {"(a|b)*a{10000,20000}b", as + "b", true},
      {"(a|b)*a{10000,20000}b", "b" + std::string(9999, 'a') + "b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.match, matches(c.pattern, c.text)) << c.pattern;
  }
}

TEST(Patterns, LengthsOfUnboundedRepetitionsSaturate) {
  struct Case {
    const char* pattern;
    ll shortest, longest;
  };
  // LLONG_MAX stands for no upper limit. Repeating something of length 0 without limit still adds
  // 0, so "()*x" is exactly 1 long. A large but finite bound is kept as it is, and (a|bc)?\d{1,3}
  // runs from 0 + 1 to 2 + 3.
  const std::vector<Case> cases = {{"[01]*", 0, LLONG_MAX},   {"(ab)+c", 3, LLONG_MAX},
                                   {"a?b{2,}", 2, LLONG_MAX}, {"()*x", 1, 1},
                                   {"(a|bc)?\\d{1,3}", 1, 5}, {".{0,1000000000}", 0, 1000000000}};
  for (const Case& c : cases) {
    qel::detail::Pattern p;
    ASSERT_EQ(NULL, qel::detail::parsePattern(c.pattern, p).what);
    // No expected length is negative, so a result that patternLengths failed to set would show up
    // as -1.
    ll shortest = -1, longest = -1;
    qel::detail::patternLengths(p, p.root, shortest, longest);
    EXPECT_EQ(c.shortest, shortest) << c.pattern;
    EXPECT_EQ(c.longest, longest) << c.pattern;
  }
}

TEST(Patterns, WhatRandomDrawsTheMatcherAccepts) {
  qel::Random random(31);
  for (const char* pattern : {"[01]*", "-?[1-9][0-9]*", "(ab|c)+d?", "[^a-y]{2,}", ".{3}",
                              "\\d+(\\.\\d{1,2})?", "(?:\\w|\\s){0,}x", "((a|b)*c){2,4}"}) {
    const Compiled compiled(pattern);
    ASSERT_EQ(NULL, compiled.fault.what) << pattern;
    for (int i = 0; i < 300; ++i) {
      // The draw starts from the pattern's text, while the matcher was compiled once above, so the
      // two must agree on what the pattern means.
      const std::string drawn = random.pattern(pattern);
      ASSERT_TRUE(compiled.matcher.matches(drawn)) << pattern << " drew '" << drawn << "'";
    }
  }
  // An unbounded repetition draws lo to lo + 8 times, each count seen.
  std::set<size_t> lengths;
  // Each x is one character, so the length of a draw is its repetition count: 2 up to 2 + 8 = 10.
  for (int i = 0; i < 2000; ++i) lengths.insert(random.pattern("x{2,}").size());
  EXPECT_EQ((std::set<size_t>{2, 3, 4, 5, 6, 7, 8, 9, 10}), lengths);
  // A negated class draws among its printable characters only.
  for (int i = 0; i < 300; ++i) {
    // The range from ! to ~ takes in every printable ASCII character but the space, which leaves
    // one possible draw.
    const std::string s = random.pattern("[^!-~]");
    ASSERT_EQ(" ", s);
  }
}

TEST(PatternsDeath, RefusedPatternsStopTheProgramAtFirstUse) {
  // Each statement runs in a child process, so the stop does not end the test. The expected text
  // is a regular expression searched for in the child's stderr, hence the escaped brackets and
  // carets.
  EXPECT_DEATH(qeltest::scannerOn("ab")->readWord("a^", "s"),
               "qel: pattern \"a\\^\": an anchor, which patterns lack \\(a pattern matches the "
               "whole text\\) at offset 1");
  EXPECT_DEATH(qeltest::scannerOn("ab\n")->readLine("(ab){100000}", "s"),
               "qel: pattern \"\\(ab\\)\\{100000\\}\": a counted repetition too large to match "
               "in linear time at offset 0");
  qel::Random random(1);
  // Here the range starts at the space, so no printable character is left. The fault belongs to
  // drawing, and its offset is that of the class, after the x.
  EXPECT_DEATH(random.pattern("x[^ -~]"),
               "qel: pattern \"x\\[\\^ -~\\]\": a class with no printable character to draw at "
               "offset 1");
  EXPECT_DEATH(random.pattern("a+?"), "a quantifier after a quantifier at offset 2");
}

TEST(Patterns, ThroughAScanner) {
  EXPECT_EQ(ok("0101"),
            outcomeOf(
                "0101", [](qel::Scanner& s) { return s.readWord("[01]*", "s"); }, qel::ENGLISH));
  // The message quotes the whole word, yet the place given is 1, 1, where the word begins.
  EXPECT_EQ(qeltest::err("s = '012' does not match [01]*", 1, 1),
            outcomeOf(
                "012", [](qel::Scanner& s) { return s.readWord("[01]*", "s"); }, qel::ENGLISH));
  // The line is exactly as long as the pattern's upper bound. The newline ends it and is not part
  // of what is matched or returned.
  const std::string line(100000, 'k');
  EXPECT_EQ(ok(line), outcomeOf(line + "\n", [](qel::Scanner& s) {
              return s.readLine("[a-z]{1,100000}", "s");
            }));
}
