// Fuzz target for the checkers' readers. The first byte chooses "\r\n" line
// ends (bit 0) and a size of pieces (the bits above); the rest is both a
// number and a file:
//   - parseDecimal on the bytes must accept exactly the lenient grammar, and
//     then give the bits of the C library's strtod (correctly rounded here);
//   - readToken and readLine over the bytes as a file must give the tokens
//     and lines a plain split of the bytes gives, and readTokenPiece and
//     readLinePiece the same in pieces of that size; takeShortTokens with
//     pieces of at most seven, each batch's stop read on with readToken,
//     the same tokens too, and the line after each read on.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qel.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

#define REQUIRE(condition) ((condition) ? (void)0 : fail(#condition))

bool digit(char c) { return c >= '0' && c <= '9'; }

// lenient is the grammar [+-]? (d+ .? d* | . d+) ([eE] [+-]? d+)?, written
// out independently of the library.
bool lenient(const std::string& s) {
  size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t before = 0, after = 0;
  while (i < n && digit(s[i])) ++i, ++before;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && digit(s[i])) ++i, ++after;
  }
  if (before + after == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < n && digit(s[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

bool space(char c, bool crlf) { return c == ' ' || c == '\t' || c == '\n' || (crlf && c == '\r'); }

void throwingEnd(const char*, int, int) { throw 1; }

FILE* fileOf(const std::string& text) {
  FILE* f = std::tmpfile();
  if (f == NULL) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  const bool crlf = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  double value = 0;
  size_t bad = 0;
  const bool parsed = qel::parseDecimal(text.data(), text.size(), value, bad);
  REQUIRE(parsed == lenient(text));
  if (parsed) {
    const double reference = std::strtod(text.c_str(), NULL);
    REQUIRE(std::memcmp(&value, &reference, sizeof value) == 0);
  } else {
    REQUIRE(bad <= text.size());
  }

  std::vector<std::string> tokens;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && space(text[i], crlf)) ++i;
    size_t j = i;
    while (j < text.size() && !space(text[j], crlf)) ++j;
    if (j > i) tokens.push_back(text.substr(i, j - i));
    i = j;
  }
  {
    qel::Scanner s(fileOf(text), throwingEnd, qel::ENGLISH);
    s.setCrlf(crlf);
    size_t k = 0;
    while (!s.seekEof()) REQUIRE(k < tokens.size() && s.readToken() == tokens[k++]);
    REQUIRE(k == tokens.size());
  }
  {
    qel::Scanner s(fileOf(text), throwingEnd, qel::ENGLISH);
    s.setCrlf(crlf);
    std::string line;
    size_t at = 0;
    while (!s.isEOF()) {
      const size_t feed = text.find('\n', at);
      std::string expected =
          text.substr(at, feed == std::string::npos ? std::string::npos : feed - at);
      if (crlf && feed != std::string::npos && !expected.empty() && expected.back() == '\r')
        expected.pop_back();
      REQUIRE(s.readLine(line) == (feed != std::string::npos));
      REQUIRE(line == expected);
      at = feed == std::string::npos ? text.size() : feed + 1;
    }
    REQUIRE(at == text.size());
  }
  static const size_t SIZES[] = {1, 3, 4, 8, 9, 16, 17, 64, 1000, 4096};
  const size_t most = SIZES[(data[0] >> 1) % (sizeof SIZES / sizeof SIZES[0])];
  std::vector<char> piece(most);
  // pieces reads one token or line in pieces, a short one last.
  const auto pieces = [&piece, most](qel::Scanner& s, bool lines) {
    std::string whole;
    size_t n;
    do {
      n = lines ? s.readLinePiece(piece.data(), most) : s.readTokenPiece(piece.data(), most);
      whole.append(piece.data(), n);
    } while (n == most);
    return whole;
  };
  {
    qel::Scanner s(fileOf(text), throwingEnd, qel::ENGLISH);
    s.setCrlf(crlf);
    size_t k = 0;
    while (!s.seekEof()) REQUIRE(k < tokens.size() && pieces(s, false) == tokens[k++]);
    REQUIRE(k == tokens.size());
  }
  {
    qel::Scanner s(fileOf(text), throwingEnd, qel::ENGLISH);
    size_t at = 0;
    while (!s.isEOF()) {
      REQUIRE(at < text.size());
      const size_t feed = text.find('\n', at);
      const std::string expected =
          text.substr(at, feed == std::string::npos ? std::string::npos : feed - at);
      REQUIRE(pieces(s, true) == expected);
      s.readEofOrEoln();
      at = feed == std::string::npos ? text.size() : feed + 1;
    }
    REQUIRE(at == text.size());
  }
  {
    qel::Scanner s(fileOf(text), throwingEnd, qel::ENGLISH);
    s.setCrlf(crlf);
    const size_t shortest = most < 7 ? most : 7;
    size_t k = 0;
    auto take = [&tokens, &k, shortest](qel::ull word, size_t n) {
      char bytes[8];
      std::memcpy(bytes, &word, sizeof bytes);
      REQUIRE(n >= 1 && n <= shortest && k < tokens.size());
      REQUIRE(std::string(bytes, n) == tokens[k] &&
              std::string(8 - n, '\0') == std::string(bytes + n, 8 - n));
      ++k;
      return true;
    };
    // The line feeds of the text up to the end of its k-th token, counted on
    // from the last stop.
    size_t feeds = 0, at = 0, ended = 0;
    for (;;) {
      s.takeShortTokens(shortest, take);
      if (s.seekEof()) break;
      REQUIRE(k < tokens.size() && s.readToken() == tokens[k++]);
      // The lines the batches took are counted: the line is the file's
      // after the token.
      for (; at < text.size() && ended < k; ++at) {
        if (text[at] == '\n') ++feeds;
        if (!space(text[at], crlf) && (at + 1 == text.size() || space(text[at + 1], crlf))) ++ended;
      }
      REQUIRE(s.getLine() == static_cast<int>(feeds) + 1);
    }
    REQUIRE(k == tokens.size());
  }
  return 0;
}
