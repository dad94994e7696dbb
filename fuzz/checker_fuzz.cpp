// Fuzz target for the checker's decision. The input holds the three files:
//   bytes 0-1  the length of the test's input (little-endian)
//   bytes 2-3  the length of the contestant's output
//   the rest   the input, the output, then the reference
// They run through the checker's own judge() on in-memory streams, with end
// functions that print what the checker's would and leave by throwing. The
// printed outcome must be one of the defined ones, and must agree with an
// independent reading of the three files done here.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#define MUBCHK_NO_MAIN
#include "../checker/mubchk.cpp"

namespace {

// Thrown by the end functions to unwind out of judge(); it carries nothing, since the text is
// already in printed.
struct Ended {};
std::string printed;

void inputEnd(const char* message, int line, int position) {
  char text[256];
  std::snprintf(text, sizeof text, "ERROR(line: %d, position: %d): %s\n", line, position, message);
  printed = text;
  throw Ended();
}

void answerEnd(const char* message, int line, int position) {
  char text[256];
  std::snprintf(text, sizeof text, "WRONG\n%d:%d: %s\n", line, position, message);
  printed = text;
  throw Ended();
}

// The stream reads s's own bytes, so s must outlive it. An empty string goes to /dev/null because
// fmemopen may refuse a size of zero.
FILE* streamOf(const std::string& s) {
  FILE* f = s.empty() ? std::fopen("/dev/null", "r")
                      : fmemopen(const_cast<char*>(s.data()), s.size(), "r");
  if (f == NULL) std::abort();
  return f;
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "property broken: %s\noutput: %s\n", what, printed.c_str());
  std::abort();
}
#define REQUIRE(condition) ((condition) ? (void)0 : fail(#condition))

// A tiny strict reader of its own: canonical positive numbers only.
struct Text {
  const std::string& s;
  size_t i;
  // The first digit must be 1 to 9, which rules out zero, signs and leading zeros. Checking v
  // against hi after each digit stops a long run of digits before v can overflow: with hi = 5,
  // "12" fails at v = 12.
  bool number(long long lo, long long hi, long long& v) {
    if (i >= s.size() || s[i] < '1' || s[i] > '9') return false;
    v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      v = v * 10 + (s[i++] - '0');
      if (v > hi) return false;
    }
    return v >= lo;
  }
  // Moves past c only on a match, so a failed test leaves i in place for the next alternative.
  bool is(char c) { return i < s.size() && s[i] == c ? (++i, true) : false; }
  bool end() const { return i == s.size(); }
};

bool polishMessage(const std::string& m) {
  const char* const texts[] = {qel::msgLeadingZeros[1], qel::msgMinusZero[1], qel::msgNoNumber[1],
                               qel::msgNotEof[1],       qel::msgNotEoln[1],   qel::msgNotSpace[1],
                               qel::msgOutOfRangeInt[1]};
  for (const char* t : texts)
    if (m == t) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  // The lengths may exceed what is there: substr cuts the excess, and std::min keeps its start
  // within the string, as it throws beyond the end. With 6 bytes and lengths 4 and 5, the input
  // gets 4, the output 2 and the reference none.
  const size_t inLength = data[0] | (data[1] << 8), outLength = data[2] | (data[3] << 8);
  const std::string all(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::string input = all.substr(0, inLength);
  const std::string output = all.substr(std::min(all.size(), inLength), outLength);
  const std::string reference = all.substr(std::min(all.size(), inLength + outLength));

  printed.clear();
  std::ostringstream verdict;
  {
    qel::Scanner in(streamOf(input), inputEnd, qel::POLISH);
    qel::Scanner out(streamOf(output), answerEnd, qel::POLISH);
    // The reference shares answerEnd with the output, so a fault in either is expected as WRONG
    // with a place.
    qel::Scanner ref(streamOf(reference), answerEnd, qel::POLISH);
    try {
      judge(in, out, ref, verdict);
      // Reached only when judge() returns; after a throw, printed keeps the end function's text.
      printed = verdict.str();
    } catch (const Ended&) {
    }
  }

  // The independent reading.
  std::vector<std::pair<long long, long long> > trees;
  Text t{input, 0};
  long long n = 0;
  bool inputOk = t.number(2, MAXN, n) && t.is('\n');
  for (long long k = 0; inputOk && k < n; ++k) {
    long long x, y;
    inputOk = t.number(1, MAXXY, x) && t.is(' ') && t.number(1, MAXXY, y) && t.is('\n');
    trees.push_back(std::make_pair(x, y));
  }
  inputOk = inputOk && t.end();
  long long a = 0, b = 0, c = 0, d = 0;
  Text r{reference, 0};
  // Whatever follows b in the reference is left unchecked, unlike the output, which must end after
  // its whitespace.
  const bool referenceOk = inputOk && r.number(1, n, a) && r.is(' ') && r.number(1, n, b);
  Text o{output, 0};
  bool outputOk = referenceOk && o.number(1, n, c);
  while (outputOk && (o.is(' ') || o.is('\t'))) continue;
  // "12" cannot pass as 1 and 2: number() has already taken every digit, so d needs a blank before
  // it. A line feed is accepted only after d.
  outputOk = outputOk && o.number(1, n, d);
  while (outputOk && (o.is(' ') || o.is('\t') || o.is('\n'))) continue;
  outputOk = outputOk && o.end();

  const std::string comment = "wyjscie sie rozni o ";
  if (!inputOk) {
    REQUIRE(printed.compare(0, 6, "ERROR(") == 0);
    const size_t colon = printed.find("): ");
    REQUIRE(colon != std::string::npos && printed.back() == '\n');
    // The message starts 3 characters after the colon index, which is that of ")", and the final
    // line feed is dropped: hence size - colon - 4.
    REQUIRE(polishMessage(printed.substr(colon + 3, printed.size() - colon - 4)));
  } else if (!referenceOk || !outputOk) {
    int line = 0, position = 0, used = 0;
    // %n stores how many characters were read but is not counted in the result, so success is 2.
    // For "WRONG\n1:3: " used is 11.
    REQUIRE(std::sscanf(printed.c_str(), "WRONG\n%d:%d: %n", &line, &position, &used) == 2);
    REQUIRE(line >= 1 && position >= 1 && printed.back() == '\n');
    REQUIRE(polishMessage(printed.substr(used, printed.size() - used - 1)));
  } else {
    const auto& p = trees[c - 1];
    const auto& q = trees[d - 1];
    // Equal first coordinates would divide by zero below. Choosing the same tree twice (c == d)
    // ends here too.
    if (p.first == q.first || p.second == q.second) {
      REQUIRE(printed == "WRONG\nNiepoprawna para drzew\n");
    } else {
      const long double rs =
          std::fabs(static_cast<long double>(trees[a - 1].second - trees[b - 1].second) /
                    static_cast<long double>(trees[a - 1].first - trees[b - 1].first));
      const long double ss = std::fabs(static_cast<long double>(p.second - q.second) /
                                       static_cast<long double>(p.first - q.first));
      const long double difference = std::fabs(rs - ss);
      // to_string gives six decimals, so a difference of 1e-9 prints as 0.000000 and is still
      // WRONG.
      const std::string expected = (difference <= 1e-11L ? "OK\n" : "WRONG\n") + comment +
                                   std::to_string(difference) + ".\n";
      REQUIRE(printed == expected);
    }
  }
  return 0;
}
