// qel/pattern.h: patterns: the small language of Random::pattern and of the pattern reads.
#ifndef QEL_PATTERN_H
#define QEL_PATTERN_H

#include "qel/base.h"

namespace qel {

// ---------------------------------------------------------------------------
// Patterns: the small language that Random::pattern draws from and that
// Scanner::readWord and readLine check against, parsed once by one parser:
//   [a-z0-9_]     one character of the class (ranges and single characters)
//   (ab|c)        one of the alternatives
//   x{3} x{1,10}  the preceding item, that many times (at most 10^9)
//   \c            the character c itself; any other character stands for itself
// ---------------------------------------------------------------------------

namespace detail {

// One item of a parsed pattern, repeated lo to hi times: a character (a
// literal, or a class of members), or a group of alternatives, each a
// sequence of items.
struct PatternItem {
  bool group;
  bool literal;
  std::string members;                          // a class's, in the order written
  std::string inClass;                          // 256 flags: which bytes are members
  std::vector<std::vector<size_t> > sequences;  // a group's alternatives
  ll lo, hi;
};

struct Pattern {
  std::vector<PatternItem> items;
  size_t root;  // a group
};

// PatternParser reads a pattern left to right, once. A malformed one stops
// the program with what is wrong and where, in every build: it is the
// program's fault, not the data's.
class PatternParser {
 public:
  explicit PatternParser(const std::string& p) : text(p), at(0), depth(0), items(NULL) {}

  Pattern parse() {
    Pattern pattern;
    items = &pattern.items;
    pattern.root = alternatives();
    if (at < text.size()) fail("an unmatched ')'");
    return pattern;
  }

 private:
  // The deepest nesting taken: the parser recurses per level.
  static const int DEEPEST = 100;

  const std::string& text;
  size_t at;
  int depth;
  std::vector<PatternItem>* items;

  [[noreturn]] void fail(const char* what) const {
    abortWith("qel: pattern \"" + text + "\": " + what + " at offset " + std::to_string(at));
  }
  bool more() const { return at < text.size(); }
  char next() const { return text[at]; }

  size_t add(const PatternItem& item) {
    items->push_back(item);
    return items->size() - 1;
  }

  // alternatives parses a|b|... up to an unmatched ')' or the end.
  size_t alternatives() {
    PatternItem group = {true, false, "", "", std::vector<std::vector<size_t> >(), 1, 1};
    group.sequences.push_back(sequence());
    while (more() && next() == '|') {
      ++at;
      group.sequences.push_back(sequence());
    }
    return add(group);
  }

  std::vector<size_t> sequence() {
    std::vector<size_t> sequence;
    while (more() && next() != '|' && next() != ')') {
      const size_t item = itemOnce();
      ll lo = 1, hi = 1;
      if (more() && next() == '{') repetition(lo, hi);
      (*items)[item].lo = lo;
      (*items)[item].hi = hi;
      sequence.push_back(item);
    }
    return sequence;
  }

  size_t itemOnce() {
    const char c = next();
    if (c == '(') {
      if (++depth > DEEPEST) fail("a nesting deeper than 100");
      ++at;
      const size_t group = alternatives();
      if (!more() || next() != ')') fail("an unclosed '('");
      ++at;
      --depth;
      return group;
    }
    if (c == '[') return characterClass();
    if (c == '{' || c == '}' || c == ']') fail("a misplaced bracket");
    const char literal = escaped();
    return add(character(std::string(1, literal), true));
  }

  static PatternItem character(const std::string& members, bool literal) {
    PatternItem item = {
        false, literal, members, std::string(256, '\0'), std::vector<std::vector<size_t> >(), 1, 1};
    for (size_t i = 0; i < members.size(); ++i)
      item.inClass[static_cast<unsigned char>(members[i])] = 1;
    return item;
  }

  char escaped() {
    if (next() == '\\') {
      ++at;
      if (!more()) fail("a '\\' at the end");
    }
    return text[at++];
  }

  size_t characterClass() {
    ++at;  // '['
    std::string members;
    while (more() && next() != ']') {
      const char first = escaped();
      char last = first;
      if (at + 1 < text.size() && next() == '-' && text[at + 1] != ']') {
        ++at;
        last = escaped();
        if (static_cast<unsigned char>(last) < static_cast<unsigned char>(first))
          fail("a reversed range");
      }
      for (int ch = static_cast<unsigned char>(first); ch <= static_cast<unsigned char>(last); ++ch)
        members.push_back(static_cast<char>(ch));
    }
    if (!more()) fail("an unclosed '['");
    if (members.empty()) fail("an empty class");
    ++at;  // ']'
    return add(character(members, false));
  }

  void repetition(ll& lo, ll& hi) {
    ++at;  // '{'
    lo = hi = number();
    if (more() && next() == ',') {
      ++at;
      hi = number();
    }
    if (!more() || next() != '}') fail("a malformed repetition");
    ++at;
    if (lo > hi) fail("a repetition with its bounds reversed");
  }

  ll number() {
    if (!more() || !isDigit(next())) fail("a repetition without a number");
    ll value = 0;
    while (more() && isDigit(next())) {
      value = value * 10 + (next() - '0');
      if (value > 1000000000) fail("a repetition above 10^9");
      ++at;
    }
    return value;
  }
};

// PatternMatcher tells whether a text matches a pattern whole. It follows
// the sets of positions where a match can stand: one pass per repetition,
// which stops when the set empties or stays the same (a set that can grow
// only grows), so that at most |text| + 2 passes serve any bound.
class PatternMatcher {
 public:
  PatternMatcher(const Pattern& p, const std::string& t) : pattern(p), text(t) {}

  bool matches() const {
    const std::vector<size_t> ends = once(pattern.root, std::vector<size_t>(1, 0));
    return !ends.empty() && ends.back() == text.size();
  }

 private:
  typedef std::vector<size_t> Positions;  // sorted, distinct

  const Pattern& pattern;
  const std::string& text;

  static Positions united(const Positions& a, const Positions& b) {
    Positions both;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
  }

  Positions once(size_t index, const Positions& from) const {
    const PatternItem& item = pattern.items[index];
    Positions to;
    if (!item.group) {
      for (size_t i = 0; i < from.size(); ++i) {
        const size_t p = from[i];
        if (p < text.size() && item.inClass[static_cast<unsigned char>(text[p])])
          to.push_back(p + 1);
      }
      return to;
    }
    for (size_t a = 0; a < item.sequences.size(); ++a) {
      Positions here = from;
      for (size_t i = 0; i < item.sequences[a].size() && !here.empty(); ++i)
        here = repeated(item.sequences[a][i], here);
      to = united(to, here);
    }
    return to;
  }

  Positions repeated(size_t index, const Positions& from) const {
    const PatternItem& item = pattern.items[index];
    Positions all = item.lo == 0 ? from : Positions(), current = from;
    for (ll times = 1; times <= item.hi; ++times) {
      const Positions next = once(index, current);
      if (next.empty()) break;
      if (times >= item.lo || next == current) all = united(all, next);
      if (next == current) break;
      current = next;
    }
    return all;
  }
};

// patternLengths returns the shortest and longest text a pattern item
// allows, the longest saturated at LLONG_MAX.
inline void patternLengths(const Pattern& p, size_t index, ll& shortest, ll& longest) {
  const PatternItem& item = p.items[index];
  ll low = 1, high = 1;
  if (item.group) {
    low = LLONG_MAX;
    high = 0;
    for (size_t a = 0; a < item.sequences.size(); ++a) {
      ll sumLow = 0, sumHigh = 0;
      for (size_t i = 0; i < item.sequences[a].size(); ++i) {
        ll l = 0, h = 0;
        patternLengths(p, item.sequences[a][i], l, h);
        sumLow = sumLow > LLONG_MAX - l ? LLONG_MAX : sumLow + l;
        sumHigh = sumHigh > LLONG_MAX - h ? LLONG_MAX : sumHigh + h;
      }
      low = std::min(low, sumLow);
      high = std::max(high, sumHigh);
    }
  }
  const auto times = [](ll a, ll b) { return a != 0 && b > LLONG_MAX / a ? LLONG_MAX : a * b; };
  shortest = times(low, item.lo);
  longest = times(high, item.hi);
}

}  // namespace detail

}  // namespace qel

#endif  // QEL_PATTERN_H
