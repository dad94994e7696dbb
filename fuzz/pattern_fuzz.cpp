// Fuzz target for the patterns' parser and matcher. The input is a pattern,
// then a zero byte, then a text (no zero byte: the text is empty). A pattern
// parses or compiles to a fault with an offset inside it, never stopping the
// program; one that compiles matches the text the same way twice, a match
// has a length the pattern allows, and what Random::pattern draws from it
// (when that is short) matches. The matcher is linear in the text, so the
// fuzzer's timeout catches a superlinear one.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qel.h"

using qel::ll;

namespace {

[[noreturn]] void broken(const char* what, const std::string& pattern) {
  std::fprintf(stderr, "property broken: %s (pattern \"%s\")\n", what, pattern.c_str());
  std::abort();
}

// The longest text Random::pattern can draw from an item, saturated at
// LLONG_MAX: patternLengths with an unbounded repetition drawn lo + 8 times.
ll drawnLongest(const qel::detail::Pattern& p, size_t index) {
  const qel::detail::PatternItem& item = p.items[index];
  ll once = 1;
  if (item.group) {
    once = 0;
    for (const std::vector<size_t>& sequence : item.sequences) {
      ll sum = 0;
      for (size_t i : sequence) {
        const ll l = drawnLongest(p, i);
        sum = sum > LLONG_MAX - l ? LLONG_MAX : sum + l;
      }
      once = std::max(once, sum);
    }
  }
  const ll times = item.hi == qel::detail::PATTERN_UNBOUNDED
                       ? item.lo + qel::detail::PATTERN_DRAWN_BEYOND
                       : item.hi;
  return once != 0 && times > LLONG_MAX / once ? LLONG_MAX : once * times;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string pattern = input.substr(0, split);
  const std::string text = split == std::string::npos ? "" : input.substr(split + 1);

  qel::detail::Pattern parsed;
  qel::detail::PatternFault fault = qel::detail::parsePattern(pattern, parsed);
  qel::detail::PatternMatcher matcher;
  if (!fault.what) fault = matcher.compile(parsed);
  if (fault.what) {
    if (fault.offset > pattern.size()) broken("a fault's offset beyond the pattern", pattern);
    return 0;
  }
  const bool match = matcher.matches(text);
  if (matcher.matches(text) != match) broken("two answers for one text", pattern);
  ll shortest = 0, longest = 0;
  qel::detail::patternLengths(parsed, parsed.root, shortest, longest);
  if (match && (static_cast<ll>(text.size()) < shortest || static_cast<ll>(text.size()) > longest))
    broken("a match of a length the pattern does not allow", pattern);

  bool drawable = drawnLongest(parsed, parsed.root) <= 4096;
  for (const qel::detail::PatternItem& item : parsed.items)
    drawable = drawable && (item.group || !item.members.empty());
  if (drawable) {
    qel::Random random(static_cast<unsigned>(size));
    for (int i = 0; i < 4; ++i)
      if (!matcher.matches(random.pattern(pattern))) broken("a draw that does not match", pattern);
  }
  return 0;
}
