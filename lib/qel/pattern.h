// qel/pattern.h: patterns: the small language of Random::pattern and of the pattern reads.
#ifndef QEL_PATTERN_H
#define QEL_PATTERN_H

#include "qel/base.h"

namespace qel {

// ---------------------------------------------------------------------------
// Patterns: the language that Random::pattern draws from and that
// Scanner::readWord and readLine check against, parsed once by one parser;
// docs/reference.md ("Patterns") has the grammar, what is refused and the
// bound of a drawn unbounded repetition. A read matches in time linear in
// the text: a Thompson simulation, with a counter where a repetition is
// counted, never a backtracking search.
// ---------------------------------------------------------------------------

namespace detail {

// The upper bound of x*, x+ and x{n,}.
static const ll PATTERN_UNBOUNDED = LLONG_MAX;
// Random::pattern draws an unbounded repetition lo to lo + this many times.
static const ll PATTERN_DRAWN_BEYOND = 8;
// The most states a matcher unrolls a counted repetition into (see
// PatternMatcher): above, the pattern is refused rather than slow.
static const size_t PATTERN_MOST_STATES = 5000;

// One item of a parsed pattern, repeated lo to hi times: a character (a
// literal, or a class of members), or a group of alternatives, each a
// sequence of items.
struct PatternItem {
  bool group;
  bool literal;
  std::string members;                          // what a draw picks from, in the order written
  std::string inClass;                          // 256 flags: which bytes match
  std::vector<std::vector<size_t> > sequences;  // a group's alternatives
  ll lo, hi;                                    // hi PATTERN_UNBOUNDED: no upper bound
  size_t offset;                                // where the item starts in the pattern
};

struct Pattern {
  std::vector<PatternItem> items;
  size_t root;  // a group
};

// PatternFault is what a pattern cannot be, and where: what is NULL for none.
struct PatternFault {
  const char* what;
  size_t offset;
};

// patternRefused stops the program with a pattern's fault, in every build:
// a malformed pattern is the program's fault, not the data's.
[[noreturn]] inline void patternRefused(const std::string& text, const PatternFault& fault) {
  abortWith("qel: pattern \"" + text + "\": " + fault.what + " at offset " +
            std::to_string(fault.offset));
}

// PatternParser reads a pattern left to right, once, stopping at its first
// fault.
class PatternParser {
 public:
  explicit PatternParser(const std::string& p) : text(p), at(0), depth(0), items(NULL) {
    fault.what = NULL;
    fault.offset = 0;
  }

  // parse fills pattern and returns the first fault, what NULL if none.
  PatternFault parse(Pattern& pattern) {
    pattern.items.clear();
    items = &pattern.items;
    pattern.root = alternatives();
    if (!fault.what && at < text.size()) fail("an unmatched ')'");
    return fault;
  }

  // parse returns the pattern; a fault stops the program (patternRefused).
  Pattern parse() {
    Pattern pattern;
    const PatternFault f = parse(pattern);
    if (f.what) patternRefused(text, f);
    return pattern;
  }

 private:
  // The deepest nesting taken: the parser recurses per level.
  static const int DEEPEST = 100;

  const std::string& text;
  size_t at;
  int depth;
  std::vector<PatternItem>* items;
  PatternFault fault;

  void fail(const char* what) {
    if (fault.what) return;
    fault.what = what;
    fault.offset = at;
  }
  bool ok() const { return fault.what == NULL; }
  bool more() const { return at < text.size(); }
  char next() const { return text[at]; }

  size_t add(const PatternItem& item) {
    items->push_back(item);
    return items->size() - 1;
  }

  static PatternItem blank(bool group, size_t offset) {
    PatternItem item;
    item.group = group;
    item.literal = false;
    item.lo = item.hi = 1;
    item.offset = offset;
    if (!group) item.inClass.assign(256, '\0');
    return item;
  }

  // alternatives parses a|b|... up to an unmatched ')' or the end.
  size_t alternatives() {
    PatternItem group = blank(true, at);
    group.sequences.push_back(sequence());
    while (ok() && more() && next() == '|') {
      ++at;
      group.sequences.push_back(sequence());
    }
    return add(group);
  }

  static bool isQuantifier(char c) { return c == '*' || c == '+' || c == '?'; }

  std::vector<size_t> sequence() {
    std::vector<size_t> sequence;
    while (ok() && more() && next() != '|' && next() != ')') {
      const size_t item = itemOnce();
      if (!ok()) break;
      ll lo = 1, hi = 1;
      const size_t before = at;
      if (more() && isQuantifier(next())) {
        lo = next() == '+' ? 1 : 0;
        hi = next() == '?' ? 1 : PATTERN_UNBOUNDED;
        ++at;
      } else if (more() && next() == '{') {
        repetition(lo, hi);
      }
      if (ok() && at != before && more() && isQuantifier(next()))
        fail("a quantifier after a quantifier");
      (*items)[item].lo = lo;
      (*items)[item].hi = hi;
      sequence.push_back(item);
    }
    return sequence;
  }

  size_t itemOnce() {
    const size_t start = at;
    const char c = next();
    if (c == '(') {
      if (++depth > DEEPEST) {
        fail("a nesting deeper than 100");
        return 0;
      }
      ++at;
      if (more() && next() == '?') {
        if (at + 1 < text.size() && text[at + 1] == ':') {
          at += 2;
        } else {
          fail("a lookaround or a group other than (?:...), which patterns lack");
          return 0;
        }
      }
      const size_t group = alternatives();
      if (!ok()) return 0;
      if (!more() || next() != ')') {
        fail("an unclosed '('");
        return 0;
      }
      ++at;
      --depth;
      (*items)[group].offset = start;
      return group;
    }
    if (c == '[') return characterClass();
    if (c == '{' || c == '}' || c == ']') {
      fail("a misplaced bracket");
      return 0;
    }
    if (isQuantifier(c)) {
      fail("a quantifier with nothing to repeat");
      return 0;
    }
    if (c == '^' || c == '$') {
      fail("an anchor, which patterns lack (a pattern matches the whole text)");
      return 0;
    }
    PatternItem item = blank(false, start);
    if (c == '.') {
      ++at;
      for (int ch = 0; ch < 256; ++ch) item.inClass[static_cast<size_t>(ch)] = 1;
      item.inClass['\n'] = item.inClass['\r'] = 0;
      printable(item);
      return add(item);
    }
    std::string set(256, '\0');
    int single = -1;
    escape(set, single);
    if (!ok()) return 0;
    if (single >= 0) {
      item.literal = true;
      item.members.assign(1, static_cast<char>(single));
      item.inClass[static_cast<size_t>(single)] = 1;
    } else {
      item.inClass = set;
      members(item, false);
    }
    return add(item);
  }

  // printable makes a class's members its printable characters, ascending:
  // what a negated class or '.' draws from.
  static void printable(PatternItem& item) {
    item.members.clear();
    for (int ch = ' '; ch <= '~'; ++ch)
      if (item.inClass[static_cast<size_t>(ch)]) item.members.push_back(static_cast<char>(ch));
  }

  // members fills a class escape's members: all of it, or only the
  // printable characters when it is a negation.
  static void members(PatternItem& item, bool negated) {
    if (negated) return printable(item);
    item.members.clear();
    for (int ch = 0; ch < 256; ++ch)
      if (item.inClass[static_cast<size_t>(ch)]) item.members.push_back(static_cast<char>(ch));
  }

  // escape reads one character or an escape at the reading position: a
  // single byte into single, or a class escape (\d \w \s and their
  // negations) into set, single left -1.
  void escape(std::string& set, int& single) {
    single = -1;
    if (next() != '\\') {
      single = static_cast<unsigned char>(text[at++]);
      return;
    }
    ++at;
    if (!more()) {
      fail("a '\\' at the end");
      return;
    }
    const char c = next();
    const char* controls = "n\nt\tr\rf\fv\v";
    for (const char* k = controls; *k; k += 2) {
      if (c == k[0]) {
        ++at;
        single = static_cast<unsigned char>(k[1]);
        return;
      }
    }
    const char lower = static_cast<char>(c | 0x20);
    if (lower == 'd' || lower == 'w' || lower == 's') {
      std::string flags(256, '\0');
      for (int ch = 0; ch < 256; ++ch) {
        const bool digit = ch >= '0' && ch <= '9';
        const bool word =
            digit || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
        const bool space = ch == ' ' || (ch >= '\t' && ch <= '\r');
        const bool in = lower == 'd' ? digit : lower == 'w' ? word : space;
        flags[static_cast<size_t>(ch)] = static_cast<char>((c == lower) == in);
      }
      for (size_t i = 0; i < 256; ++i) set[i] = static_cast<char>(set[i] | flags[i]);
      ++at;
      return;
    }
    if (c >= '1' && c <= '9') {
      fail("a backreference, which patterns lack");
      return;
    }
    if ((c >= '0' && c <= '9') || (lower >= 'a' && lower <= 'z')) {
      fail("an escape patterns lack (a letter or digit other than dDwWsSntrfv)");
      return;
    }
    single = static_cast<unsigned char>(text[at++]);
  }

  size_t characterClass() {
    const size_t start = at;
    ++at;  // '['
    PatternItem item = blank(false, start);
    const bool negated = more() && next() == '^';
    if (negated) ++at;
    std::string escapes(256, '\0');
    bool any = false;
    while (ok() && more() && next() != ']') {
      if (next() == '[' && at + 1 < text.size() &&
          (text[at + 1] == ':' || text[at + 1] == '.' || text[at + 1] == '=')) {
        fail("a POSIX class, which patterns lack");
        return 0;
      }
      int first = -1;
      const size_t firstAt = at;
      escape(escapes, first);
      if (!ok()) return 0;
      any = true;
      int last = first;
      if (at + 1 < text.size() && next() == '-' && text[at + 1] != ']') {
        if (first < 0) {
          at = firstAt;
          fail("a range from a class escape");
          return 0;
        }
        const size_t lastAt = ++at;
        escape(escapes, last);
        if (!ok()) return 0;
        if (last < 0) {
          at = lastAt;
          fail("a range to a class escape");
          return 0;
        }
        if (last < first) {
          fail("a reversed range");
          return 0;
        }
      }
      for (int ch = first; first >= 0 && ch <= last; ++ch)
        item.members.push_back(static_cast<char>(ch));
    }
    if (!ok()) return 0;
    if (!more()) {
      fail("an unclosed '['");
      return 0;
    }
    if (!any) {
      fail("an empty class");
      return 0;
    }
    ++at;  // ']'
    for (size_t i = 0; i < item.members.size(); ++i)
      item.inClass[static_cast<unsigned char>(item.members[i])] = 1;
    for (size_t ch = 0; ch < 256; ++ch) {
      if (escapes[ch]) {
        if (!item.inClass[ch]) item.members.push_back(static_cast<char>(ch));
        item.inClass[ch] = 1;
      }
    }
    if (negated) {
      for (size_t ch = 0; ch < 256; ++ch) item.inClass[ch] = static_cast<char>(!item.inClass[ch]);
      printable(item);
    }
    return add(item);
  }

  void repetition(ll& lo, ll& hi) {
    ++at;  // '{'
    lo = hi = number();
    if (ok() && more() && next() == ',') {
      ++at;
      hi = more() && next() == '}' ? PATTERN_UNBOUNDED : number();
    }
    if (!ok()) return;
    if (!more() || next() != '}') return fail("a malformed repetition");
    ++at;
    if (lo > hi) fail("a repetition with its bounds reversed");
  }

  ll number() {
    if (!more() || !isDigit(next())) {
      fail("a repetition without a number");
      return 0;
    }
    ll value = 0;
    while (more() && isDigit(next())) {
      value = value * 10 + (next() - '0');
      if (value > 1000000000) {
        fail("a repetition above 10^9");
        return 0;
      }
      ++at;
    }
    return value;
  }
};

// parsePattern parses text into pattern and returns its first fault (what
// NULL if none), never stopping the program.
inline PatternFault parsePattern(const std::string& text, Pattern& pattern) {
  return PatternParser(text).parse(pattern);
}

// PatternMatcher tells whether texts match a pattern whole. compile turns
// the pattern into states; matches runs them over the text once, keeping
// the set of states a match can stand in (each at most once a step), so
// that the time is linear in the text. A repetition counted by {n,m}
// becomes, by its shape:
//   - of one character: a counter of where its runs began, a deque: the
//     counts of all its runs grow together, one a character;
//   - of a group: a counter kept per state, the least count (m bounded,
//     n <= 1: fewer iterations can do all that more can) or the greatest
//     (no m: more can do all that fewer can, up to n), after n - 1 copies
//     of the group where n >= 2 and m is bounded;
//   - nested inside such a group counter, or what the shapes above cannot
//     serve: copies of its item, at most PATTERN_MOST_STATES states, else
//     compile refuses the pattern at the repetition.
class PatternMatcher {
 public:
  PatternMatcher() : start(0), emitted(0), counter(-1), stamp(0) {
    fault.what = NULL;
    fault.offset = 0;
  }

  // compile builds the states of pattern, returning the fault (what NULL
  // if none) of a repetition it would have to unroll too far.
  PatternFault compile(const Pattern& pattern) {
    states.clear();
    classes.clear();
    counters.clear();
    runs.clear();
    fault.what = NULL;
    fault.offset = 0;
    emitted = 0;
    counter = -1;
    const size_t match = newState(MATCH);
    start = group(pattern, pattern.root, match, false);
    return fault;
  }

  // matches tells whether text matches the compiled pattern whole.
  bool matches(const std::string& text) const {
    prepare();
    current.clear(++stamp);
    pending.clear();
    arrive(current, start, 0, 0);
    for (size_t p = 0; p < text.size() && !current.members.empty(); ++p) {
      step(static_cast<unsigned char>(text[p]), p);
      std::swap(current, upcoming);
    }
    return current.has(0);
  }

 private:
  enum Kind { MATCH, CHAR, SPLIT, RUN, ENTER, LOOP };
  struct State {
    Kind kind;
    size_t out,
        alt;       // successors: CHAR out; SPLIT both; RUN, ENTER, LOOP out the exit, alt the body
    size_t index;  // CHAR, RUN: its class; ENTER, LOOP: its counter
    size_t run;    // RUN: its run
    int counter;   // the group counter whose count a thread here carries, -1 none
  };
  struct Counter {
    ll lo, hi;
    bool least;  // keep the least count, else the greatest (saturated at lo)
  };
  struct Run {
    ll lo, hi;
    std::vector<size_t> starts;  // where its runs began, ascending, from head on
    size_t head;
  };
  // A set of states, each with a count, cleared in O(1) by a new stamp.
  struct Set {
    std::vector<size_t> members, seen;
    std::vector<ll> counts;
    size_t stamp;
    void clear(size_t s) {
      members.clear();
      stamp = s;
    }
    bool has(size_t state) const { return seen[state] == stamp; }
  };

  std::vector<State> states;
  std::vector<std::string> classes;
  std::vector<Counter> counters;
  mutable std::vector<Run> runs;
  size_t start;
  PatternFault fault;
  size_t emitted;  // states made, kept or dropped: bounds the compile's work
  int counter;     // the group counter being emitted, -1 none

  mutable Set current, upcoming;
  mutable size_t stamp;
  mutable std::vector<std::pair<size_t, ll> > pending, stack;

  size_t newState(Kind kind, size_t out = 0, size_t alt = 0, size_t index = 0) {
    State s = {kind, out, alt, index, 0, counter};
    states.push_back(s);
    ++emitted;
    return states.size() - 1;
  }
  bool roomy(const Pattern& p, size_t item) {
    if (fault.what) return false;
    if (states.size() > PATTERN_MOST_STATES || emitted > 50 * PATTERN_MOST_STATES) {
      fault.what = "a counted repetition too large to match in linear time";
      fault.offset = p.items[item].offset;
      return false;
    }
    return true;
  }

  // nullable tells whether an item, repeated, can match the empty text.
  static bool nullable(const Pattern& p, size_t index) {
    return p.items[index].lo == 0 || nullableOnce(p, index);
  }
  // nullableOnce tells whether an item, once, can match the empty text.
  static bool nullableOnce(const Pattern& p, size_t index) {
    const PatternItem& item = p.items[index];
    if (!item.group) return false;
    for (size_t a = 0; a < item.sequences.size(); ++a) {
      bool all = true;
      for (size_t i = 0; i < item.sequences[a].size() && all; ++i)
        all = nullable(p, item.sequences[a][i]);
      if (all) return true;
    }
    return false;
  }

  // The emitters build backwards: each takes the state that follows and
  // returns the first state of what it emitted.
  size_t group(const Pattern& p, size_t index, size_t next, bool inCounter) {
    const PatternItem& item = p.items[index];
    size_t first = 0;
    for (size_t a = item.sequences.size(); a-- > 0;) {
      size_t s = next;
      const std::vector<size_t>& sequence = item.sequences[a];
      for (size_t i = sequence.size(); i-- > 0 && !fault.what;)
        s = repeated(p, sequence[i], s, inCounter);
      first = a + 1 == item.sequences.size() ? s : newState(SPLIT, s, first);
    }
    return first;
  }

  size_t once(const Pattern& p, size_t index, size_t next, bool inCounter) {
    const PatternItem& item = p.items[index];
    if (item.group) return group(p, index, next, inCounter);
    return newState(CHAR, next, 0, classOf(item));
  }

  size_t classOf(const PatternItem& item) {
    classes.push_back(item.inClass);
    return classes.size() - 1;
  }

  size_t repeated(const Pattern& p, size_t index, size_t next, bool inCounter) {
    const PatternItem& item = p.items[index];
    ll lo = item.lo;
    const ll hi = item.hi;
    if (hi == 0) return next;
    if (lo > 0 && nullableOnce(p, index)) lo = 0;  // empty iterations make up any count
    if (lo == 1 && hi == 1) return once(p, index, next, inCounter);
    if (lo == 0 && hi == 1) return newState(SPLIT, once(p, index, next, inCounter), next);
    if (lo <= 1 && hi == PATTERN_UNBOUNDED) {
      const size_t loop = newState(SPLIT, 0, next);
      const size_t body = once(p, index, loop, inCounter);
      states[loop].out = body;
      return lo == 0 ? loop : body;
    }
    if (!inCounter) {
      if (!item.group) {
        Run run = {lo, hi, std::vector<size_t>(), 0};
        runs.push_back(run);
        const size_t s = newState(RUN, next, 0, classOf(item));
        states[s].run = runs.size() - 1;
        return s;
      }
      const size_t mark = states.size(), marks[] = {classes.size(), counters.size(), runs.size()};
      const size_t s = counted(p, index, lo, hi, next);
      if (!fault.what) return s;
      fault.what = NULL;  // too large so: unrolled below, with counters inside
      states.resize(mark);
      classes.resize(marks[0]);
      counters.resize(marks[1]);
      runs.resize(marks[2]);
    }
    return unrolled(p, index, lo, hi, next, inCounter);
  }

  // counted emits a group repeated lo to hi times with a counter, after
  // lo - 1 copies where lo >= 2 and hi is bounded.
  size_t counted(const Pattern& p, size_t index, ll lo, ll hi, size_t next) {
    size_t copies = 0;
    if (lo >= 2 && hi != PATTERN_UNBOUNDED) {
      copies = static_cast<size_t>(lo - 1);
      hi -= lo - 1;
      lo = 1;
    }
    Counter c = {lo, hi, hi != PATTERN_UNBOUNDED};
    counters.push_back(c);
    const size_t k = counters.size() - 1;
    const size_t enter = newState(ENTER, next, 0, k);
    counter = static_cast<int>(k);
    const size_t loop = newState(LOOP, next, 0, k);
    const size_t body = once(p, index, loop, true);
    counter = -1;
    states[loop].alt = states[enter].alt = body;
    size_t s = enter;
    for (size_t i = 0; i < copies && roomy(p, index); ++i) s = once(p, index, s, false);
    roomy(p, index);
    return s;
  }

  // unrolled emits copies: lo of the item, then hi - lo optional ones
  // nested, or a loop where hi is unbounded.
  size_t unrolled(const Pattern& p, size_t index, ll lo, ll hi, size_t next, bool inCounter) {
    size_t s = next;
    if (hi == PATTERN_UNBOUNDED) {
      const size_t loop = newState(SPLIT, 0, next);
      const size_t body = once(p, index, loop, inCounter);
      states[loop].out = body;
      s = body;
      --lo;
    } else {
      for (ll i = lo; i < hi && roomy(p, index); ++i)
        s = newState(SPLIT, once(p, index, s, inCounter), next);
    }
    for (ll i = 0; i < lo && roomy(p, index); ++i) s = once(p, index, s, inCounter);
    roomy(p, index);
    return s;
  }

  void prepare() const {
    const size_t n = states.size();
    for (Set* set : {&current, &upcoming}) {
      if (set->seen.size() != n) {
        set->seen.assign(n, 0);
        set->counts.assign(n, 0);
      }
    }
    for (size_t i = 0; i < runs.size(); ++i) {
      runs[i].starts.clear();
      runs[i].head = 0;
    }
  }

  // arrive adds state s with count c to set at text position p, and what
  // it leads to without a character; a state already there is taken again
  // only with a better count.
  void arrive(Set& set, size_t s, ll c, size_t p) const {
    stack.clear();
    stack.push_back(std::make_pair(s, c));
    while (!stack.empty()) {
      const size_t at = stack.back().first;
      const ll count = stack.back().second;
      stack.pop_back();
      const State& state = states[at];
      if (set.has(at)) {
        if (state.kind != RUN) {
          if (state.counter < 0) continue;
          const Counter& k = counters[static_cast<size_t>(state.counter)];
          if (k.least ? count >= set.counts[at] : count <= set.counts[at]) continue;
        }
      } else {
        set.seen[at] = set.stamp;
        set.members.push_back(at);
      }
      set.counts[at] = count;
      switch (state.kind) {
        case MATCH:
        case CHAR:
          break;
        case SPLIT:
          stack.push_back(std::make_pair(state.alt, count));
          stack.push_back(std::make_pair(state.out, count));
          break;
        case RUN: {
          Run& run = runs[state.run];
          const bool empty = run.head == run.starts.size();
          if (empty || (run.hi != PATTERN_UNBOUNDED && run.starts.back() != p)) {
            if (empty) {
              run.starts.clear();
              run.head = 0;
            }
            run.starts.push_back(p);
          }
          if (run.lo == 0) stack.push_back(std::make_pair(state.out, 0));
          break;
        }
        case ENTER: {
          const Counter& k = counters[state.index];
          if (k.lo == 0) stack.push_back(std::make_pair(state.out, 0));
          stack.push_back(std::make_pair(state.alt, 0));
          break;
        }
        case LOOP: {
          const Counter& k = counters[state.index];
          ll done = count + 1;
          if (!k.least && done > k.lo) done = k.lo;
          if (done >= k.lo) stack.push_back(std::make_pair(state.out, 0));
          if (!k.least || done < k.hi) stack.push_back(std::make_pair(state.alt, done));
          break;
        }
      }
    }
  }

  // step takes the character at p from current into upcoming.
  void step(unsigned char ch, size_t p) const {
    upcoming.clear(++stamp);
    pending.clear();
    for (size_t i = 0; i < current.members.size(); ++i) {
      const size_t at = current.members[i];
      const State& state = states[at];
      if (state.kind == CHAR) {
        if (classes[state.index][ch])
          pending.push_back(std::make_pair(state.out, current.counts[at]));
      } else if (state.kind == RUN) {
        Run& run = runs[state.run];
        if (!classes[state.index][ch]) {
          run.head = run.starts.size();
          continue;
        }
        const ll longest = static_cast<ll>(p + 1 - run.starts[run.head]);
        if (longest >= run.lo) pending.push_back(std::make_pair(state.out, 0));
        while (run.head < run.starts.size() && run.hi != PATTERN_UNBOUNDED &&
               static_cast<ll>(p + 1 - run.starts[run.head]) >= run.hi)
          ++run.head;
        if (run.head > 4096 && run.head * 2 > run.starts.size()) {  // the ended runs dropped
          run.starts.erase(run.starts.begin(),
                           run.starts.begin() + static_cast<std::ptrdiff_t>(run.head));
          run.head = 0;
        }
        if (run.head < run.starts.size()) {  // carried on, no new run begun
          upcoming.seen[at] = upcoming.stamp;
          upcoming.members.push_back(at);
        }
      }
    }
    for (size_t i = 0; i < pending.size(); ++i)
      arrive(upcoming, pending[i].first, pending[i].second, p + 1);
  }
};

// patternLengths returns the shortest and longest text a pattern item
// allows, the longest saturated at LLONG_MAX (so for x*, x+ and x{n,}).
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
