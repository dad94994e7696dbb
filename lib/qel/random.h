// qel/random.h: random numbers for test generators: the generator and the draws built on it.
#ifndef QEL_RANDOM_H
#define QEL_RANDOM_H

#include "qel/pattern.h"

namespace qel {

// ---------------------------------------------------------------------------
// Random numbers, for test generators: the same seed gives the same numbers on
// every machine and compiler.
// ---------------------------------------------------------------------------

// MultipleRecursiveGenerator produces x_n = (c_0 x_{n-k} + ... + c_{k-1} x_{n-1})
// mod m. state holds the last k values, oldest first.
class MultipleRecursiveGenerator {
 public:
  // The generator copies the coefficients (k of them, at least one; modulus at
  // least 1, else the check fails) and is seeded with 0.
  MultipleRecursiveGenerator(unsigned m, const std::vector<unsigned>& c)
      : order(static_cast<int>(c.size())), modulus(m), coefficients(c), state(c.size(), 0) {
    QEL_DETAIL_CHECK(order >= 1 && modulus >= 1);
    setSeed(0);
  }

  // setSeed restarts the sequence: the state becomes the k values following
  // seed (counting in 32 bits, then modulo m), and k steps are discarded.
  void setSeed(unsigned seed) {
    for (size_t i = 0; i < state.size(); ++i) {
      seed = (seed + 1) % modulus;
      state[i] = seed;
    }
    for (int i = 0; i < order; ++i) next();
  }

  // next takes one step and returns the new value, in [0, m - 1]: the full
  // remainder, up to 32 bits.
  unsigned next() {
    // Each product is reduced before the sum: the same remainder as summing
    // first, and no overflow for any 32-bit parameters.
    ull r = 0;
    const size_t k = state.size();
    for (size_t i = 0; i < k; ++i) {
      r = (r + static_cast<ull>(coefficients[i]) * state[i] % modulus) % modulus;
      if (i < k - 1) state[i] = state[i + 1];
    }
    state[k - 1] = static_cast<unsigned>(r);
    return static_cast<unsigned>(r);
  }

  // next16Bits is next's old name, kept for programs built against it: it
  // returns the full remainder too, up to 32 bits, not 16.
  unsigned next16Bits() { return next(); }

 private:
  int order;
  unsigned modulus;
  std::vector<unsigned> coefficients;
  std::vector<unsigned> state;
};

namespace detail {

// A request that no draw can meet (k values from a smaller range, a partition
// below its minimum, a malformed pattern) stops the program with what was
// asked, in every build.
[[noreturn]] QEL_DETAIL_PRINTF_FORMAT(1, 2) inline void requestFailed(const char* format, ...) {
  QEL_DETAIL_FORMAT_MESSAGE(message, format);
  abortWith("qel: " + message);
}

// toSigned returns the ll with the bits of x, without the implementation-defined
// conversion of values above LLONG_MAX.
inline ll toSigned(ull x) {
  return x <= static_cast<ull>(LLONG_MAX) ? static_cast<ll>(x) : -static_cast<ll>(~x) - 1;
}

// The weighted draws' closed form. The largest of k uniform values in [0, 1)
// has the law of U^(1/k) for one uniform U; it is computed as 2^(log2(U) / k)
// in fixed point, in integers only, because a C library's pow or log may
// differ in the last bit between platforms and the draws must not.

// Fractional bits of the logarithm and of the exponent.
const int LOG_BITS = 57;

// minusLog2 returns -log2(r / 2^64) for r > 0, in (0, 64], with LOG_BITS
// fractional bits (truncated): the leading bit gives the integer part, then
// each squaring of the rest, in [1, 2), gives one bit of the fraction.
// squaredBit is one step of minusLog2: x squared, the bit it gives shifted
// into fraction, and the square brought back into [1, 2).
inline ull squaredBit(ull x, ull& fraction) {
  const Wide square = multiplyWide(x, x);  // in [1, 4), 126 fractional bits
  const bool twoOrMore = (square.hi >> 63) != 0;
  fraction = (fraction << 1) | (twoOrMore ? 1u : 0u);
  return twoOrMore ? square.hi : (square.hi << 1) | (square.lo >> 63);
}

inline ull minusLog2(ull r) {
  const int e = bitLength(r) - 1;
  ull x = r << (63 - e);  // r / 2^e with 63 fractional bits
  ull fraction = 0;
  // Three steps a turn: the loop's own count and test a third as often.
  static_assert(LOG_BITS % 3 == 0, "whole turns of three steps");
  for (int i = 0; i < LOG_BITS; i += 3) {
    x = squaredBit(x, fraction);
    x = squaredBit(x, fraction);
    x = squaredBit(x, fraction);
  }
  return (static_cast<ull>(64 - e) << LOG_BITS) - fraction;
}

// twoToMinus returns 2^(-f / 2^LOG_BITS) for f < 2^LOG_BITS as a fraction of
// 2^64, below 1: a product of the roots 2^(-2^-i) of the set bits of f.
inline ull twoToMinus(ull f) {
  QEL_DETAIL_DEBUG_CHECK(f < (1ull << LOG_BITS));
  // 2^(-2^-i) for i = 1..LOG_BITS, times 2^64, rounded down.
  static const ull ROOTS[LOG_BITS] = {
      0xB504F333F9DE6484ull, 0xD744FCCAD69D6AF4ull, 0xEAC0C6E7DD24392Eull, 0xF5257D152486CC2Cull,
      0xFA83B2DB722A033Aull, 0xFD3E0C0CF486C174ull, 0xFE9E115C7B8F884Bull, 0xFF4ECB59511EC8A5ull,
      0xFFA756521C8DAED1ull, 0xFFD3A751C0F7E10Bull, 0xFFE9D2B2F7DB2755ull, 0xFFF4E91BFF1B8C3Dull,
      0xFFFA747EA0040664ull, 0xFFFD3A3B7814EB53ull, 0xFFFE9D1CC60DDAB1ull, 0xFFFF4E8E25879BFAull,
      0xFFFFA7470363F451ull, 0xFFFFD3A37DDA0313ull, 0xFFFFE9D1BDF703AEull, 0xFFFFF4E8DEBE025Eull,
      0xFFFFFA746F4FA150ull, 0xFFFFFD3A37A3F8B0ull, 0xFFFFFE9D1BD1065Aull, 0xFFFFFF4E8DE845ADull,
      0xFFFFFFA746F41376ull, 0xFFFFFFD3A37A05E3ull, 0xFFFFFFE9D1BD01FBull, 0xFFFFFFF4E8DE80C0ull,
      0xFFFFFFFA746F4050ull, 0xFFFFFFFD3A37A024ull, 0xFFFFFFFE9D1BD011ull, 0xFFFFFFFF4E8DE808ull,
      0xFFFFFFFFA746F404ull, 0xFFFFFFFFD3A37A02ull, 0xFFFFFFFFE9D1BD01ull, 0xFFFFFFFFF4E8DE80ull,
      0xFFFFFFFFFA746F40ull, 0xFFFFFFFFFD3A37A0ull, 0xFFFFFFFFFE9D1BD0ull, 0xFFFFFFFFFF4E8DE8ull,
      0xFFFFFFFFFFA746F4ull, 0xFFFFFFFFFFD3A37Aull, 0xFFFFFFFFFFE9D1BDull, 0xFFFFFFFFFFF4E8DEull,
      0xFFFFFFFFFFFA746Full, 0xFFFFFFFFFFFD3A37ull, 0xFFFFFFFFFFFE9D1Bull, 0xFFFFFFFFFFFF4E8Dull,
      0xFFFFFFFFFFFFA746ull, 0xFFFFFFFFFFFFD3A3ull, 0xFFFFFFFFFFFFE9D1ull, 0xFFFFFFFFFFFFF4E8ull,
      0xFFFFFFFFFFFFFA74ull, 0xFFFFFFFFFFFFFD3Aull, 0xFFFFFFFFFFFFFE9Dull, 0xFFFFFFFFFFFFFF4Eull,
      0xFFFFFFFFFFFFFFA7ull,
  };
  // The set bits from the highest down, the roots' order (each product is
  // truncated, so the order is part of the value): a turn per set bit, not
  // per bit.
  ull y = ~0ull;
  for (ull rest = f; rest != 0;) {
    const int bit = bitLength(rest) - 1;
    rest &= ~(1ull << bit);
    y = multiplyWide(y, ROOTS[LOG_BITS - 1 - bit]).hi;
  }
#ifdef QEL_DEBUG
  ull plain = ~0ull;
  for (int i = 0; i < LOG_BITS; ++i) {
    if ((f >> (LOG_BITS - 1 - i)) & 1) plain = multiplyWide(plain, ROOTS[i]).hi;
  }
  QEL_DETAIL_DEBUG_CHECK(plain == y);
#endif
  return y;
}

// largestOf returns floor((span + 1) (r / 2^64)^(1/k)) for k >= 2, which is
// distributed as the largest of k uniform values of [0, span] when r is
// uniform.
inline ull largestOf(ull r, ull k, ull span) {
  if (r == 0) return 0;
  const ull exponent = minusLog2(r) / k;
  const int whole = static_cast<int>(exponent >> LOG_BITS);  // at most 32 for k >= 2
  const ull y = twoToMinus(exponent & ((1ull << LOG_BITS) - 1)) >> whole;
  return span == ULLONG_MAX ? y : multiplyWide(y, span + 1).hi;
}

// sortValues sorts v in increasing order. Large arrays take a radix sort, 11
// bits a pass and only as many passes as the largest value needs, three or
// four for the values a generator draws, where a comparison sort takes about
// log2(n) passes; the order is the same.
inline void sortValues(std::vector<ull>& v) {
  if (v.size() < 1024) {
    std::sort(v.begin(), v.end());
    return;
  }
  ull largest = 0;
  for (size_t i = 0; i < v.size(); ++i) largest = std::max(largest, v[i]);
  std::vector<ull> other(v.size());
  for (int shift = 0; shift < 64 && (largest >> shift) != 0; shift += 11) {
    size_t start[2049] = {0};
    for (size_t i = 0; i < v.size(); ++i) ++start[((v[i] >> shift) & 2047) + 1];
    for (size_t d = 1; d < 2049; ++d) start[d] += start[d - 1];
    for (size_t i = 0; i < v.size(); ++i) other[start[(v[i] >> shift) & 2047]++] = v[i];
    v.swap(other);
  }
  QEL_DETAIL_DEBUG_CHECK(std::is_sorted(v.begin(), v.end()));
}

// FlatSet keeps distinct 64-bit values in one array by open addressing, for
// distinct(): linear memory and no allocation per value, where a tree costs
// both and most of the time of drawing a large graph.
class FlatSet {
 public:
  // FlatSet makes room for most values, at a load of at most one half.
  explicit FlatSet(size_t most) : bits(3) {
    while ((size_t(1) << bits) < 2 * most + 1) ++bits;
    slots.resize(size_t(1) << bits);
    used.resize(slots.size());
    values.reserve(most);
  }

  // insert adds v and tells whether it was new.
  bool insert(ull v) {
    const size_t mask = slots.size() - 1;
    for (size_t i = slot(v);; i = (i + 1) & mask) {
      if (!used[i]) {
        used[i] = 1;
        slots[i] = v;
        values.push_back(v);
        return true;
      }
      if (slots[i] == v) return false;
    }
  }

  std::vector<ull> values;  // in the order inserted

 private:
  // slot spreads the values by Fibonacci hashing: the high bits of a product.
  size_t slot(ull v) const {
    return static_cast<size_t>((v * 0x9E3779B97F4A7C15ull) >> (64 - bits));
  }

  int bits;
  std::vector<ull> slots;
  std::vector<unsigned char> used;
};

}  // namespace detail

// Random draws 32- and 64-bit numbers from a multiple recursive generator of
// order 5 modulo 2^31 - 1, and everything a test generator builds on them.
//
// Every draw beyond the raw bits is a stated construction on randUInt and
// randULL, written out below, so that it gives the same values with every
// compiler, standard library and word size. The standard library's
// distributions and std::shuffle accept a Random (it is a uniform random bit
// generator) but are not reproducible: libstdc++ and libc++ draw differently.
class Random {
 public:
  // The uniform random bit generator interface: operator() is randUInt.
  typedef unsigned result_type;

  // Random() is seeded with 0; Random(seed) with seed.
  Random() { setSeed(0); }
  explicit Random(unsigned seed) { setSeed(seed); }
  // Random(argc, argv) is seeded with seedOf(argc, argv): the same arguments
  // give the same numbers, any other arguments other numbers.
  Random(int argc, char* argv[]) { setSeed(seedOf(argc, argv)); }

  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

  // seedOf hashes argv[1] to argv[argc - 1] (64-bit FNV-1a over each argument
  // and a zero byte after it, the halves folded together by xor).
  static unsigned seedOf(int argc, char* argv[]) {
    ull hash = 14695981039346656037ull;
    for (int i = 1; i < argc; ++i) {
      for (const char* p = argv[i];; ++p) {
        hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
        if (*p == '\0') break;
      }
    }
    return static_cast<unsigned>(hash ^ (hash >> 32));
  }

  // setSeed restarts the sequence: Random(s) and Random() then setSeed(s) agree.
  void setSeed(unsigned seed) {
    // As MultipleRecursiveGenerator::setSeed: seed + 1, seed + 2, ... modulo
    // 2^31 - 1 as the state, then five steps discarded.
    for (int i = 0; i < HISTORY; ++i) {
      seed = (seed + 1) % MODULUS;
      sequence[BLOCK + i] = seed;
    }
    next = blockEnd();
    for (int i = 0; i < HISTORY; ++i) step();
  }

  // randUInt returns 32 bits from two steps: the first value plus the second
  // shifted up by 16, wrapping.
  unsigned randUInt() {
    if (next > blockEnd() - 2) return randUIntAcross();
    // Both steps from the block at once: one test of its end.
    const unsigned s = joined32(next);
    next += 2;
    return s;
  }

  // randSInt returns randUInt's bits as a signed number.
  int randSInt() { return static_cast<int>(randUInt()); }

  // rand returns a number in [0, 2^31 - 1]: randSInt, complemented when negative.
  int rand() {  // bt ignore: the seeded generator's own draw, not the C library's
    const int x = randSInt();
    return x < 0 ? ~x : x;
  }

  // randULL returns 64 bits from four steps, the i-th shifted up by 16 i, wrapping.
  ull randULL() {
    if (next > blockEnd() - 4) return randULLAcross();
    // The four steps from the block at once: one test of its end.
    const unsigned* const v = next;
    next += 4;
    return v[0] + (static_cast<ull>(v[1]) << 16) + (static_cast<ull>(v[2]) << 32) +
           (static_cast<ull>(v[3]) << 48);
  }

  // randSLL returns randULL's bits as a signed number.
  ll randSLL() { return static_cast<ll>(randULL()); }

  // min, max and operator() make Random a uniform random bit generator.
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return UINT_MAX; }
  result_type operator()() { return randUInt(); }

  // --- Ranges ----------------------------------------------------------------
  //
  // upTo(span) is uniform in [0, span]. With n = span + 1 values, it draws x
  // until x is at least 2^w mod n and returns x mod n, where x is randUInt
  // (w = 32) when span < 2^32 and randULL (w = 64) otherwise; the full ranges
  // take one draw as it is. The ranges below are lo + upTo(hi - lo).

  // upTo returns a number uniform in [0, span].
  ull upTo(ull span) {
    if (span <= UINT_MAX) return upTo32(static_cast<unsigned>(span));
    return upTo64(span);
  }

  // randInt returns an int uniform in [lo, hi]; lo > hi stops the program.
  int randInt(int lo, int hi) { return static_cast<int>(randLL(lo, hi)); }

  // randLL returns an ll uniform in [lo, hi]; lo > hi stops the program.
  ll randLL(ll lo, ll hi) {
    if (lo > hi) detail::requestFailed("randLL(%lld, %lld): lo > hi", lo, hi);
    return detail::toSigned(static_cast<ull>(lo) +
                            upTo(static_cast<ull>(hi) - static_cast<ull>(lo)));
  }

  // randULL returns an ull uniform in [lo, hi]; lo > hi stops the program.
  ull randULL(ull lo, ull hi) {
    if (lo > hi) detail::requestFailed("randULL(%llu, %llu): lo > hi", lo, hi);
    return lo + upTo(hi - lo);
  }

  // randDouble returns lo + (hi - lo) u, each step rounded to double and
  // drawn again while it rounds to hi, where u = (randULL() >> 11) / 2^53;
  // lo == hi gives lo. Where hi - lo exceeds the doubles, it is computed in
  // halves, 2 (lo / 2 + (hi / 2 - lo / 2) u). Bounds in the wrong order or not
  // finite stop the program.
  double randDouble(double lo, double hi) {
    if (!(lo <= hi) || !(lo >= -DBL_MAX) || !(hi <= DBL_MAX))
      detail::requestFailed("randDouble(%g, %g): needs finite lo <= hi", lo, hi);
    if (lo == hi) return lo;
    const bool halves = !(hi - lo <= DBL_MAX);
    for (;;) {
      const ull bits = randULL() >> 11;
      const double x = halves ? scaledHalves(lo, hi, bits) : scaledUnit(lo, hi, bits);
      if (x < hi) return x;
    }
  }

  // randInt(lo, hi, t) and randLL(lo, hi, t) are weighted draws: the largest
  // of t + 1 draws of randLL(lo, hi) for t > 0, the smallest of |t| + 1 for
  // t < 0, one draw for 0. For |t| < 25 they are that many draws; from
  // |t| = 25 on, one randULL r gives the same law in closed form, m =
  // floor((hi - lo + 1) (r / 2^64)^(1 / (|t| + 1))) computed in integers
  // (lo + m for t > 0, hi - m for t < 0). lo > hi stops the program.
  int randInt(int lo, int hi, int t) { return static_cast<int>(randLL(lo, hi, t)); }
  ll randLL(ll lo, ll hi, int t) {
    if (t >= WEIGHTED_CLOSED_FORM || t <= -WEIGHTED_CLOSED_FORM) {
      if (lo > hi) detail::requestFailed("randLL(%lld, %lld): lo > hi", lo, hi);
      const ull span = static_cast<ull>(hi) - static_cast<ull>(lo);
      const ull k = (t < 0 ? 0 - static_cast<ull>(static_cast<ll>(t)) : static_cast<ull>(t)) + 1;
      const ull m = detail::largestOf(randULL(), k, span);
      QEL_DETAIL_DEBUG_CHECK(m <= span);
      return detail::toSigned(static_cast<ull>(lo) + (t > 0 ? m : span - m));
    }
    ll best = randLL(lo, hi);
    const ll more = t < 0 ? -static_cast<ll>(t) : t;
    for (ll i = 0; i < more; ++i) {
      const ll x = randLL(lo, hi);
      if (t > 0 ? x > best : x < best) best = x;
    }
    return best;
  }

  // --- Draws on sequences ----------------------------------------------------

 private:
  // shuffleFirst is shuffle's loop over the first n elements, n >= 1 and
  // below 2^32: each draws below 2^32 - 1, where upTo(i) is below(i + 1),
  // so no draw tests the span's size.
  template <class RandomAccessIterator>
  void shuffleFirst(RandomAccessIterator first, unsigned n) {
    typedef typename std::iterator_traits<RandomAccessIterator>::difference_type Index;
    using std::swap;
    for (unsigned i = n - 1; i > 0; --i)
      swap(first[static_cast<Index>(i)], first[static_cast<Index>(below(i + 1))]);
  }

  // shuffleLongSpans is shuffle's loop from element i down to the last one
  // of span 2^32 - 1 or more, and returns where it stopped. Out of line, so
  // that a compiler that knows a container holds fewer elements does not
  // warn of accesses beyond them in code that never runs for it.
  template <class RandomAccessIterator, class Index>
  QEL_DETAIL_NOINLINE Index shuffleLongSpans(RandomAccessIterator first, Index i) {
    using std::swap;
    for (; static_cast<ull>(i) >= UINT_MAX; --i)
      swap(first[i], first[static_cast<Index>(upTo(static_cast<ull>(i)))]);
    return i;
  }

 public:
  // shuffle permutes [first, last) uniformly: for i = n - 1 down to 1, swap
  // element i with element upTo(i).
  template <class RandomAccessIterator>
  void shuffle(RandomAccessIterator first, RandomAccessIterator last) {
    typedef typename std::iterator_traits<RandomAccessIterator>::difference_type Index;
    Index i = (last - first) - 1;
    if (i > 0 && static_cast<ull>(i) >= UINT_MAX) i = shuffleLongSpans(first, i);
    if (i > 0) shuffleFirst(first, static_cast<unsigned>(i + 1));
  }

  // permutation returns first, first + 1, ..., first + n - 1, shuffled.
  std::vector<int> permutation(int n, int first = 0) {
    if (n < 0) detail::requestFailed("permutation(%d): n < 0", n);
    std::vector<int> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) p[static_cast<size_t>(i)] = first + i;
    shuffle(p.begin(), p.end());
    return p;
  }

  // pick returns a uniformly chosen element of a random-access container (the
  // one at upTo(size - 1)); an empty one stops the program.
  template <class Container>
  const typename Container::value_type& pick(const Container& c) {
    if (c.empty()) detail::requestFailed("pick: the container is empty");
    typedef
        typename std::iterator_traits<typename Container::const_iterator>::difference_type Index;
    return c.begin()[static_cast<Index>(upTo(static_cast<ull>(c.size()) - 1))];
  }

  // distinct returns k distinct values of [lo, hi], in increasing order, each
  // set of k equally likely (Floyd's sampling: for j over the last k offsets
  // of the range, t = upTo(j), keep t, or j if t is already kept). It needs
  // memory for k values, whatever the width of the range; k < 0 or more
  // values than the range holds stop the program.
  std::vector<ll> distinct(ll k, ll lo, ll hi) {
    if (lo > hi) detail::requestFailed("distinct(%lld, %lld, %lld): lo > hi", k, lo, hi);
    const ull span = static_cast<ull>(hi) - static_cast<ull>(lo);
    if (k < 0 || (span != ULLONG_MAX && span + 1 < static_cast<ull>(k))) {
      detail::requestFailed(
          "distinct(%lld, %lld, %lld): %lld distinct values asked from a range of %llu", k, lo, hi,
          k, span + 1);
    }
    detail::FlatSet kept(static_cast<size_t>(k));
    for (ull j = span - static_cast<ull>(k) + 1, i = 0; i < static_cast<ull>(k); ++i, ++j) {
      const ull t = upTo(j);
      if (!kept.insert(t)) kept.insert(j);
    }
    detail::sortValues(kept.values);
    std::vector<ll> values;
    values.reserve(static_cast<size_t>(k));
    for (size_t i = 0; i < kept.values.size(); ++i)
      values.push_back(detail::toSigned(static_cast<ull>(lo) + kept.values[i]));
    return values;
  }

  // partition returns k parts, each at least min, that add up to sum, every
  // such sequence equally likely: k - 1 bars among sum - k min stars, the bars
  // placed by distinct(k - 1, 0, sum - k min + k - 2). k < 1, min < 0 or
  // sum < k min stop the program.
  std::vector<ll> partition(ll sum, ll k, ll min = 1) {
    if (k < 1 || min < 0 || sum < 0 || (min > 0 && k > sum / min)) {
      detail::requestFailed(
          "partition(%lld, %lld, %lld): %lld parts of at least %lld cannot add up to %lld", sum, k,
          min, k, min, sum);
    }
    const ll stars = sum - k * min;
    if (k == 1) return std::vector<ll>(1, sum);
    // The bars' range ends at stars + k - 2, which must be a long long.
    if (stars > 2 && stars - 2 > LLONG_MAX - k)
      detail::requestFailed("partition(%lld, %lld, %lld): too many parts", sum, k, min);
    const ll last = (k - 2) + stars;  // k >= 2 here: no sum beyond the bound
    const std::vector<ll> bars = distinct(k - 1, 0, last);
    std::vector<ll> parts;
    parts.reserve(static_cast<size_t>(k));
    ll previous = -1;
    for (size_t i = 0; i < bars.size(); ++i) {
      parts.push_back(bars[i] - previous - 1 + min);
      previous = bars[i];
    }
    parts.push_back(last - previous + min);
    return parts;
  }

  // distinct<T>(k, lo, hi) and partition<T>(sum, k, min) return the same
  // values as vectors of the signed integer type T (distinct<int>: the same
  // draws, no long long vectors in an all-int program); a range or sum beyond
  // T stops the program.
  template <class T>
  std::vector<T> distinct(ll k, ll lo, ll hi) {
    if (lo < lowest<T>() || hi > highest<T>()) {
      detail::requestFailed("distinct(%lld, %lld, %lld): the range exceeds the values' type", k, lo,
                            hi);
    }
    return narrowed<T>(distinct(k, lo, hi));
  }
  template <class T>
  std::vector<T> partition(ll sum, ll k, ll min = 1) {
    if (sum > highest<T>()) {
      detail::requestFailed("partition(%lld, %lld, %lld): the sum exceeds the parts' type", sum, k,
                            min);
    }
    return narrowed<T>(partition(sum, k, min));
  }

  // --- Structures --------------------------------------------------------------

  typedef std::pair<int, int> Edge;

  // tree returns the n - 1 edges of a labelled tree on vertices 1..n, every
  // tree equally likely: a Pruefer code of n - 2 draws of randInt(1, n),
  // decoded smallest leaf first, then the edges shuffled and each turned round
  // when randInt(0, 1) is 1. n < 1 stops the program.
  std::vector<Edge> tree(int n) {
    if (n < 1) detail::requestFailed("tree(%d): n < 1", n);
    std::vector<int> code(static_cast<size_t>(n > 2 ? n - 2 : 0));
    for (size_t i = 0; i < code.size(); ++i) code[i] = randInt(1, n);
    std::vector<Edge> edges = decodePruefer(n, code);
    scramble(edges);
    return edges;
  }

  // tree(n, t) grows a tree: vertex i = 2..n hangs from randInt(1, i - 1, t),
  // so a large t makes long paths and a very negative t stars (t = 0 is a
  // random recursive tree); then the vertices get the labels of
  // permutation(n, 1) and the edges are scrambled as in tree(n). It takes
  // time linear in n whatever t.
  std::vector<Edge> tree(int n, int t) {
    if (n < 1) detail::requestFailed("tree(%d, %d): n < 1", n, t);
    std::vector<Edge> edges;
    edges.reserve(static_cast<size_t>(n - 1));
    for (int i = 2; i <= n; ++i) edges.push_back(Edge(randInt(1, i - 1, t), i));
    const std::vector<int> label = permutation(n, 1);
    for (size_t i = 0; i < edges.size(); ++i) {
      edges[i] = Edge(label[static_cast<size_t>(edges[i].first - 1)],
                      label[static_cast<size_t>(edges[i].second - 1)]);
    }
    scramble(edges);
    return edges;
  }

  // graph returns the m edges of a simple connected graph on vertices 1..n:
  // the edges of tree(n), then m - n + 1 further pairs chosen by distinct()
  // among the pairs u < v that the tree lacks (in the order (1,2), (1,3), ...,
  // (2,3), ...), the whole scrambled as in tree(n). An m outside
  // [n - 1, n (n - 1) / 2] stops the program.
  std::vector<Edge> graph(int n, ll m) {
    const ll pairs = n < 1 ? 0 : static_cast<ll>(n) * (n - 1) / 2;
    if (n < 1 || m < n - 1 || m > pairs) {
      detail::requestFailed(
          "graph(%d, %lld): a simple connected graph on %d vertices has %d to %lld edges", n, m, n,
          n - 1, pairs);
    }
    std::vector<Edge> edges = tree(n);
    std::vector<ll> taken;
    for (size_t i = 0; i < edges.size(); ++i) {
      taken.push_back(pairIndex(n, std::min(edges[i].first, edges[i].second),
                                std::max(edges[i].first, edges[i].second)));
    }
    std::sort(taken.begin(), taken.end());
    const std::vector<ll> extra =
        m > n - 1 ? distinct(m - (n - 1), 0, pairs - n) : std::vector<ll>();
    size_t skipped = 0;  // tree pairs at or below the current one
    int u = 1;
    ll rowStart = 0;  // pairIndex(n, u, u + 1)
    for (size_t i = 0; i < extra.size(); ++i) {
      while (skipped < taken.size() && taken[skipped] <= extra[i] + static_cast<ll>(skipped))
        ++skipped;
      const ll index = extra[i] + static_cast<ll>(skipped);
      while (index >= rowStart + (n - u)) rowStart += n - u++;
      edges.push_back(Edge(u, u + 1 + static_cast<int>(index - rowStart)));
    }
    scramble(edges);
    return edges;
  }

  // randString returns length characters, each alphabet[upTo(size - 1)]; an
  // empty alphabet stops the program.
  std::string randString(ll length, const std::string& alphabet) {
    if (alphabet.empty() || length < 0) {
      detail::requestFailed("randString(%lld, \"%s\"): needs length >= 0 and a letter", length,
                            alphabet.c_str());
    }
    std::string s(static_cast<size_t>(length), ' ');
    for (size_t i = 0; i < s.size(); ++i) s[i] = pick(alphabet);
    return s;
  }

  // pattern returns a string of the language of patterns (docs/reference.md,
  // "Patterns"), drawing left to right: one of a group's alternatives by
  // upTo(count - 1), a repetition's count by randLL(lo, hi) before its items
  // (an unbounded one up to lo + 8), a class's character by pick (a negated
  // class or '.' among its printable characters). A malformed pattern, or a
  // class with nothing printable to draw, stops the program with the place
  // of the fault.
  std::string pattern(const std::string& p) {
    const detail::Pattern parsed = detail::PatternParser(p).parse();
    for (size_t i = 0; i < parsed.items.size(); ++i) {
      if (!parsed.items[i].group && parsed.items[i].members.empty()) {
        const detail::PatternFault fault = {"a class with no printable character to draw",
                                            parsed.items[i].offset};
        detail::patternRefused(p, fault);
      }
    }
    std::string out;
    drawGroup(parsed, parsed.root, out);
    return out;
  }

 private:
  // From this |t| on a weighted draw takes the closed form.
  static const int WEIGHTED_CLOSED_FORM = 25;

  template <class T>
  static ll lowest() {
    static_assert(std::is_integral<T>::value && std::is_signed<T>::value, "a signed integer type");
    return static_cast<ll>(std::numeric_limits<T>::min());
  }
  template <class T>
  static ll highest() {
    static_assert(std::is_integral<T>::value && std::is_signed<T>::value, "a signed integer type");
    return static_cast<ll>(std::numeric_limits<T>::max());
  }
  template <class T>
  static std::vector<T> narrowed(const std::vector<ll>& wide) {
    std::vector<T> out(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) out[i] = static_cast<T>(wide[i]);
    return out;
  }

  // Random's generator is a MultipleRecursiveGenerator of modulus 2^31 - 1
  // and coefficients {107374182, 0, 0, 0, 104480}: x_i = 107374182 x_(i-5) +
  // 104480 x_(i-1). Its values are computed a block at a time into one array,
  // the five before the block first, so that a step is a load and no state
  // shifts (the generic class shifts its state on every step).
  static const unsigned MODULUS = 2147483647u;
  static const unsigned OLDEST = 107374182u, NEWEST = 104480u;  // the coefficients
  static const int HISTORY = 5;
  static const int BLOCK = 520;  // two halves of whole rounds of ten

  // blockEnd is the end of the block, where a refill is due.
  const unsigned* blockEnd() const { return sequence + HISTORY + BLOCK; }

  // step returns the generator's next value, as next would.
  unsigned step() {
    if (next == blockEnd()) refill();
    return *next++;
  }

  // stepped returns the value after oldest (five back) and newest.
  static unsigned stepped(ull oldest, ull newest) {
    const ull x = static_cast<ull>(OLDEST) * oldest + static_cast<ull>(NEWEST) * newest;
    ull r = (x & MODULUS) + (x >> 31);
    if (r >= MODULUS) r -= MODULUS;
    QEL_DETAIL_DEBUG_CHECK(r == x % MODULUS);
    return static_cast<unsigned>(r);
  }

#if QEL_DETAIL_SSE2
  // refill computes the next block after the last five values, both halves
  // at once in the two 64-bit lanes of SSE2: the first half from the five
  // values before the block, the second from the five before it, found by a
  // jump ahead (ahead). Each lane step is the scalar step without its last
  // subtraction: the values stay below 2^31 + 2^28, where they still step
  // correctly modulo 2^31 - 1 (the sum stays below 2^59, one fold), and the
  // subtraction is done four values at a time as they are stored. Half the
  // instructions of the scalar steps.
  void refill() {
    for (int i = 0; i < HISTORY; ++i) sequence[i] = sequence[BLOCK + i];
    unsigned jumped[HISTORY];
    ahead(sequence, jumped);
    __m128i r0 = lanes(sequence[0], jumped[0]), r1 = lanes(sequence[1], jumped[1]),
            r2 = lanes(sequence[2], jumped[2]), r3 = lanes(sequence[3], jumped[3]),
            r4 = lanes(sequence[4], jumped[4]);
    // Ten steps a round, so that the values pair up for the stores and the
    // five newest stay in registers from one round to the next.
    for (unsigned* out = sequence + HISTORY; out != sequence + HISTORY + HALF; out += 10) {
      r0 = laneStep(r0, r4);
      r1 = laneStep(r1, r0);
      storePair(out, r0, r1);
      r2 = laneStep(r2, r1);
      r3 = laneStep(r3, r2);
      storePair(out + 2, r2, r3);
      r4 = laneStep(r4, r3);
      r0 = laneStep(r0, r4);
      storePair(out + 4, r4, r0);
      r1 = laneStep(r1, r0);
      r2 = laneStep(r2, r1);
      storePair(out + 6, r1, r2);
      r3 = laneStep(r3, r2);
      r4 = laneStep(r4, r3);
      storePair(out + 8, r3, r4);
    }
    // The first half ends where the jump landed.
    QEL_DETAIL_DEBUG_CHECK(std::equal(jumped, jumped + HISTORY, sequence + HALF));
    next = sequence + HISTORY;
  }

  // HALF values a lane; ten a round.
  static const int HALF = BLOCK / 2;
  static_assert(HALF % 10 == 0, "whole rounds of ten steps");

  // lanes puts first in the low lane and second in the high.
  static __m128i lanes(unsigned first, unsigned second) {
    return _mm_set_epi64x(static_cast<ll>(second), static_cast<ll>(first));
  }

  // laneStep is stepped in each lane, but for the last subtraction.
  static __m128i laneStep(__m128i oldest, __m128i newest) {
    const __m128i x = _mm_add_epi64(_mm_mul_epu32(oldest, _mm_set1_epi64x(OLDEST)),
                                    _mm_mul_epu32(newest, _mm_set1_epi64x(NEWEST)));
    return _mm_add_epi64(_mm_and_si128(x, _mm_set1_epi64x(MODULUS)), _mm_srli_epi64(x, 31));
  }

  // storePair stores two consecutive steps of both lanes, reduced: the low
  // lane's at out, the high lane's half a block on.
  static void storePair(unsigned* out, __m128i first, __m128i second) {
    // As 32-bit values: first low, second low, first high, second high.
    __m128i v = _mm_or_si128(first, _mm_slli_epi64(second, 32));
    // Below 2^31 + 2^28, v >= 2^31 - 1 where v + 1 has its top bit: all
    // ones where 2^31 - 1 is to be taken off.
    const __m128i over = _mm_srai_epi32(_mm_add_epi32(v, _mm_set1_epi32(1)), 31);
    v = _mm_sub_epi32(v, _mm_and_si128(over, _mm_set1_epi32(static_cast<int>(MODULUS))));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), v);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + HALF), _mm_shuffle_epi32(v, 0xEE));
  }

  // Jump holds the steps of HALF values at once: the five values HALF on
  // from five values s are sum_m c[k][m] s[m] modulo 2^31 - 1. The steps are
  // linear, so column m is where the unit vector m lands.
  struct Jump {
    unsigned c[HISTORY][HISTORY];
    Jump() {
      for (int m = 0; m < HISTORY; ++m) {
        unsigned s[HISTORY + HALF] = {};
        s[m] = 1;
        for (int i = HISTORY; i < HISTORY + HALF; ++i) s[i] = stepped(s[i - 5], s[i - 1]);
        for (int k = 0; k < HISTORY; ++k) c[k][m] = s[HALF + k];
      }
    }
  };

  // ahead sets jumped to the five values HALF on from the five at s.
  static void ahead(const unsigned* s, unsigned* jumped) {
    static const Jump jump;
    for (int k = 0; k < HISTORY; ++k) {
      // Each product is below 2^62: four of them add up below 2^64.
      ull sum = 0;
      for (int m = 0; m < HISTORY - 1; ++m) sum += static_cast<ull>(jump.c[k][m]) * s[m];
      jumped[k] = reduced(reduced(sum) + static_cast<ull>(jump.c[k][HISTORY - 1]) * s[HISTORY - 1]);
    }
  }

  // reduced returns x modulo 2^31 - 1 for any x: two folds leave it below
  // 2^31 + 8.
  static unsigned reduced(ull x) {
    ull r = (x & MODULUS) + (x >> 31);
    r = (r & MODULUS) + (r >> 31);
    if (r >= MODULUS) r -= MODULUS;
    QEL_DETAIL_DEBUG_CHECK(r == x % MODULUS);
    return static_cast<unsigned>(r);
  }
#else
  // refill computes the next block after the last five values. The reduction
  // needs no division: 2^31 = 1 modulo 2^31 - 1, so the high bits fold onto
  // the low. The coefficients are below 2^27 and 2^17, so the sum stays below
  // 2^59 and one fold leaves it below 2 (2^31 - 1).
  void refill() {
    for (int i = 0; i < HISTORY; ++i) sequence[i] = sequence[BLOCK + i];
    // Five values a round: the newest stays in a register from one to the next.
    ull last = sequence[HISTORY - 1];
    for (int i = HISTORY; i < HISTORY + BLOCK; i += 5) {
      last = sequence[i] = stepped(sequence[i - 5], last);
      last = sequence[i + 1] = stepped(sequence[i - 4], last);
      last = sequence[i + 2] = stepped(sequence[i - 3], last);
      last = sequence[i + 3] = stepped(sequence[i - 2], last);
      last = sequence[i + 4] = stepped(sequence[i - 1], last);
    }
    next = sequence + HISTORY;
  }
#endif

  // randUIntAcross and randULLAcross are randUInt and randULL step by step,
  // where the steps reach past the block.
  QEL_DETAIL_NOINLINE unsigned randUIntAcross() {
    unsigned v[2];
    v[0] = step();
    v[1] = step();
    return joined32(v);
  }

  // joined32 is randUInt's value of two steps: the first plus the second
  // shifted up by 16, wrapping.
  static unsigned joined32(const unsigned* v) { return v[0] + (v[1] << 16); }
  QEL_DETAIL_NOINLINE ull randULLAcross() {
    ull s = 0;
    for (int i = 0; i < 4; ++i) s += static_cast<ull>(step()) << (16 * i);
    return s;
  }

  // scaledUnit is randDouble's arithmetic on 53 random bits, two roundings:
  // the product is stored before the sum, so that no compiler fuses the two
  // into one multiply-add (aarch64 has one, and clang and g++ use it). On
  // x86-64 without FMA there is none to fuse into, and the store is left out.
  QEL_DETAIL_DOUBLE_STEPS static double scaledHalves(double lo, double hi, ull bits) {
    const double u = static_cast<double>(bits) / 9007199254740992.0;  // exact
    const volatile double half = hi / 2 - lo / 2;
    const volatile double product = half * u;
    const volatile double sum = lo / 2 + product;
    return sum * 2;
  }

  QEL_DETAIL_DOUBLE_STEPS static double scaledUnit(double lo, double hi, ull bits) {
    const double u = static_cast<double>(bits) / 9007199254740992.0;  // exact
    const QEL_DETAIL_UNFUSED double product = (hi - lo) * u;
    return lo + product;
  }

  // upTo32 is upTo for spans below 2^32.
  unsigned upTo32(unsigned span) {
    if (span == UINT_MAX) return randUInt();
    return below(span + 1);
  }

  // below returns upTo(n - 1) for 0 < n < 2^32: a randUInt x at least
  // 2^32 mod n, as x mod n. Its usual case, one draw from the block and
  // accepted, calls nothing; the rest continues in a function of its own,
  // entered by a tail call, so that the usual case saves no registers for a
  // call. 2^32 mod n is below n, so a draw of n or more is accepted without
  // computing it: one division saved on nearly every draw of a small range.
  unsigned below(unsigned n) {
    QEL_DETAIL_DEBUG_CHECK(n != 0);
    if (next <= blockEnd() - 2) {
      const unsigned x = joined32(next);  // randUInt
      next += 2;
      if (x >= n || x >= lowOf(n)) return x % n;
    }
    return belowRest(n);
  }

  // lowOf is 2^32 mod n: below it the values would repeat unevenly.
  static unsigned lowOf(unsigned n) { return (0u - n) % n; }

  // belowRest draws until a value is at least 2^32 mod n, and returns it mod n.
  QEL_DETAIL_NOINLINE unsigned belowRest(unsigned n) {
    const unsigned low = lowOf(n);
    for (;;) {
      const unsigned x = randUInt();
      if (x >= low) return x % n;
    }
  }

  // upTo64 is upTo for spans of 2^32 and more.
  QEL_DETAIL_NOINLINE ull upTo64(ull span) {
    if (span == ULLONG_MAX) return randULL();
    const ull n = span + 1;
    const ull low = (0 - n) % n;  // 2^64 mod n: below it the values would repeat unevenly
    for (;;) {
      const ull x = randULL();
      if (x >= low) return x % n;
    }
  }

  // scramble shuffles the edges, then turns each round when randInt(0, 1) is 1.
  void scramble(std::vector<Edge>& edges) {
    shuffle(edges.begin(), edges.end());
    for (size_t i = 0; i < edges.size(); ++i)
      if (randInt(0, 1) == 1) std::swap(edges[i].first, edges[i].second);
  }

  // decodePruefer returns the tree of a Pruefer code, one edge (leaf, parent)
  // per code value and the last edge (leaf, n), the leaf always the smallest.
  static std::vector<Edge> decodePruefer(int n, const std::vector<int>& code) {
    std::vector<Edge> edges;
    if (n < 2) return edges;
    std::vector<int> degree(static_cast<size_t>(n) + 1, 1);
    for (size_t i = 0; i < code.size(); ++i) ++degree[static_cast<size_t>(code[i])];
    int next = 1;
    while (degree[static_cast<size_t>(next)] != 1) ++next;
    int leaf = next;
    for (size_t i = 0; i < code.size(); ++i) {
      const int v = code[i];
      edges.push_back(Edge(leaf, v));
      if (--degree[static_cast<size_t>(v)] == 1 && v < next) {
        leaf = v;
      } else {
        do ++next;
        while (degree[static_cast<size_t>(next)] != 1);
        leaf = next;
      }
    }
    edges.push_back(Edge(leaf, n));
    return edges;
  }

  // pairIndex numbers the pairs u < v of 1..n as (1,2), (1,3), ..., (2,3), ...
  static ll pairIndex(int n, int u, int v) {
    const ll before = static_cast<ll>(u - 1) * n - static_cast<ll>(u - 1) * u / 2;
    return before + (v - u - 1);
  }

  // drawGroup draws one of a group's alternatives, upTo(count - 1), then
  // each item of it: a repetition's count first, randLL(lo, hi), then the
  // item that many times, a class's character by pick.
  void drawGroup(const detail::Pattern& p, size_t index, std::string& out) {
    const detail::PatternItem& group = p.items[index];
    const std::vector<size_t>& chosen =
        group.sequences[static_cast<size_t>(upTo(group.sequences.size() - 1))];
    for (size_t i = 0; i < chosen.size(); ++i) {
      const detail::PatternItem& item = p.items[chosen[i]];
      const ll hi =
          item.hi == detail::PATTERN_UNBOUNDED ? item.lo + detail::PATTERN_DRAWN_BEYOND : item.hi;
      const ll times = item.lo == hi ? item.lo : randLL(item.lo, hi);
      for (ll t = 0; t < times; ++t) {
        if (item.group) {
          drawGroup(p, chosen[i], out);
        } else if (item.literal) {
          out.push_back(item.members[0]);
        } else {
          out.push_back(pick(item.members));
        }
      }
    }
  }

  unsigned sequence[HISTORY + BLOCK];  // the five before the block, then the block
  // The next value; at the block's end, a refill. A pointer, not an index: a
  // draw then needs no address computed (Random is never copied).
  const unsigned* next;
};

}  // namespace qel

#endif  // QEL_RANDOM_H
