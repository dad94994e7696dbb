// Prints the first values of every draw of qel::Random for a few seeds and
// arguments: the library's published test vectors. The output must be the
// same bytes with every compiler, standard library and word size; the tests
// compare it with random_vectors.txt.
//
//   random_vectors            prints them
//   random_vectors EXPECTED   compares them with the file, status 1 if they differ
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "qel.h"

namespace {

// Everything the program prints gathers here first, so main can either write it out or compare it
// as one string of bytes.
std::string printed;

#if defined(__GNUC__)
// Lets the compiler check each call's arguments against its format: format is parameter 1 and the
// variable arguments begin at 2.
__attribute__((format(printf, 1, 2)))
#endif
void emit(const char* format, ...) {
  // One call adds at most 511 characters, since vsnprintf cuts off what does not fit. Lists stay
  // well below that because line and edges emit one value per call.
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  printed += text;
}

void line(const char* what, const std::vector<long long>& values) {
  emit("%s:", what);
  for (size_t i = 0; i < values.size(); ++i) emit(" %lld", values[i]);
  emit("\n");
}

void edges(const char* what, const std::vector<qel::Random::Edge>& e) {
  emit("%s:", what);
  for (size_t i = 0; i < e.size(); ++i) emit(" %d-%d", e[i].first, e[i].second);
  emit("\n");
}

// Calls draw count times in order, so the list shows the order of the generator's draws. Widening
// to long long lets int and long long draws share line.
template <class Draw>
std::vector<long long> draws(int count, Draw draw) {
  std::vector<long long> v;
  for (int i = 0; i < count; ++i) v.push_back(static_cast<long long>(draw()));
  return v;
}

}  // namespace

int main(int argc, char* argv[]) {
  const unsigned seeds[] = {0u, 1u, 12345u, 4294967295u};
  for (unsigned seed : seeds) {
    // One generator serves all the draws of a seed, so each result depends on the draws before it.
    // Adding, removing or moving a draw here can change every later line of the same seed, and the
    // expected file with them.
    qel::Random r(seed);
    emit("seed %u\n", seed);
    line("randInt(1, 6)", draws(8, [&] { return r.randInt(1, 6); }));
    line("randInt(INT_MIN, INT_MAX)", draws(4, [&] { return r.randInt(INT_MIN, INT_MAX); }));
    line("randLL(-10^18, 10^18)",
         draws(4, [&] { return r.randLL(-1000000000000000000ll, 1000000000000000000ll); }));
    line("randLL(LLONG_MIN, LLONG_MAX)", draws(4, [&] { return r.randLL(LLONG_MIN, LLONG_MAX); }));
    // One draw per statement: the order in which function arguments are
    // evaluated differs between compilers.
    const unsigned long long full0 = r.randULL(0, ULLONG_MAX), full1 = r.randULL(0, ULLONG_MAX);
    emit("randULL(0, ULLONG_MAX): %llu %llu\n", full0, full1);
    emit("randULL(2^63, 2^63 + 2):");
    // These values start at 2^63, above LLONG_MAX, so they are printed with %llu and do not go
    // through line, which takes signed values.
    for (int i = 0; i < 3; ++i) emit(" %llu", r.randULL(1ull << 63, (1ull << 63) + 2));
    emit("\n");
    emit("randDouble(0, 1):");
    // Seventeen significant digits tell any two different doubles apart, so a difference in the
    // last bit shows in the text.
    for (int i = 0; i < 2; ++i) emit(" %.17g", r.randDouble(0, 1));
    emit("\nrandDouble(-1.5, 2.25):");
    for (int i = 0; i < 2; ++i) emit(" %.17g", r.randDouble(-1.5, 2.25));
    emit("\n");
    line("randInt(1, 100, 5)", draws(4, [&] { return r.randInt(1, 100, 5); }));
    line("randInt(1, 100, -5)", draws(4, [&] { return r.randInt(1, 100, -5); }));
    std::vector<int> p = r.permutation(10, 1);
    line("permutation(10, 1)", std::vector<long long>(p.begin(), p.end()));
    std::vector<int> s = {1, 2, 3, 4, 5, 6, 7, 8};
    r.shuffle(s.begin(), s.end());
    line("shuffle(1..8)", std::vector<long long>(s.begin(), s.end()));
    line("distinct(5, 1, 10)", r.distinct(5, 1, 10));
    line("distinct(3, 0, 10^18)", r.distinct(3, 0, 1000000000000000000ll));
    line("partition(20, 4, 2)", r.partition(20, 4, 2));
    const std::vector<long long> items = {10, 20, 30, 40};
    line("pick({10, 20, 30, 40})", draws(4, [&] { return r.pick(items); }));
    edges("tree(8)", r.tree(8));
    edges("tree(8, 3)", r.tree(8, 3));
    edges("tree(8, -3)", r.tree(8, -3));
    edges("graph(6, 9)", r.graph(6, 9));
    emit("randString(12, \"ab\"): %s\n", r.randString(12, "ab").c_str());
    emit("pattern(\"[a-z]{1,10}\"): %s\n", r.pattern("[a-z]{1,10}").c_str());
    emit("pattern(\"(ab|c){2,4}-[0-9A-F]{4}\"): %s\n",
         r.pattern("(ab|c){2,4}-[0-9A-F]{4}").c_str());
    // The weighted draws' closed form, published since 0.3.0.
    line("randInt(1, 100, 25)", draws(4, [&] { return r.randInt(1, 100, 25); }));
    line("randInt(1, 100, -30)", draws(4, [&] { return r.randInt(1, 100, -30); }));
    // The widest range with the largest weight, then a wide one with the smallest: INT_MIN has no
    // positive counterpart in int, so merely negating it would overflow.
    line("randLL(LLONG_MIN, LLONG_MAX, INT_MAX)",
         draws(2, [&] { return r.randLL(LLONG_MIN, LLONG_MAX, INT_MAX); }));
    line("randLL(0, 10^18, INT_MIN)",
         draws(2, [&] { return r.randLL(0, 1000000000000000000ll, INT_MIN); }));
    edges("tree(8, 1000)", r.tree(8, 1000));
  }
  // Writable arrays, because argv is an array of char* and string literals are const. The two
  // command lines differ in their last argument alone.
  char program[] = "gen", ten[] = "10", five[] = "5", six[] = "6";
  char* a[] = {program, ten, five};
  char* b[] = {program, ten, six};
  emit("seedOf(gen 10 5): %u\nseedOf(gen 10 6): %u\n", qel::Random::seedOf(3, a),
       qel::Random::seedOf(3, b));
  if (argc < 2) {
    std::fwrite(printed.data(), 1, printed.size(), stdout);
    return 0;
  }
  // Read as bytes, compared as bytes: no line-end translation on any system.
  std::string expected;
  FILE* f = std::fopen(argv[1], "rb");
  // Status 2 keeps a file that cannot be opened apart from 1, a difference in content.
  if (f == NULL) return 2;
  // c is an int so that the byte 0xFF is not mistaken for EOF.
  for (int c; (c = std::getc(f)) != EOF;) expected.push_back(static_cast<char>(c));
  std::fclose(f);
  if (expected == printed) return 0;
  // Finds the offset, from 0, of the first difference. If one text is the beginning of the other,
  // the loop stops at the shorter length: "ab" against "abc" gives 2.
  size_t at = 0;
  while (at < expected.size() && at < printed.size() && expected[at] == printed[at]) ++at;
  std::fprintf(stderr, "differs from %s at byte %llu\n", argv[1],
               static_cast<unsigned long long>(at));
  return 1;
}
