// Fuzz target for the scanner. The input is a short program of reads and the
// bytes of a file:
//   byte 0          bit 0: the language; bits 1-4: how many reads (0-15);
//                   bit 5: read lazily, as from a pipe
//   17 bytes a read one byte of operation, two 8-byte operands (bounds, lengths)
//   the rest        the file
// The reads run through Scanner(FILE*, ...) on an in-memory stream, with an end
// function that records the error and leaves by throwing. Every result is
// checked against the file itself: a value lies within its bounds and is
// exactly the characters taken, layout checks pass only on the right
// character, and an error has a message of the table and a line and position
// inside the file (or one past its end).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qel.h"

namespace {

struct ScanError {
  const char* message;
  int line;
  int position;
};

void throwingEnd(const char* message, int line, int position) {
  throw ScanError{message, line, position};
}

[[noreturn]] void fail(const char* what, size_t offset) {
  std::fprintf(stderr, "property broken: %s (offset %zu)\n", what, offset);
  std::abort();
}

#define REQUIRE(condition) ((condition) ? (void)0 : fail(#condition, off))

template <class T>
T operand(const uint8_t* p) {
  uint64_t raw;
  std::memcpy(&raw, p, sizeof raw);
  T value;
  std::memcpy(&value, &raw, sizeof value);
  return value;
}

double finiteOrZero(double d) { return std::isnan(d) ? 0.0 : d; }

bool isMessage(const char* m, int lang) {
  const char* const* all[] = {qel::msgLeadingZeros,
                              qel::msgMinusZero,
                              qel::msgNoNumber,
                              qel::msgNoChar,
                              qel::msgNotEof,
                              qel::msgNotEoln,
                              qel::msgNotEofOrEoln,
                              qel::msgNotSpace,
                              qel::msgNotTab,
                              qel::msgOutOfRangeInt,
                              qel::msgOutOfRangeReal,
                              qel::msgRealNumberLimit,
                              qel::msgBadRealNumberFormat};
  for (const char* const* table : all)
    if (std::strcmp(table[lang], m) == 0) return true;
  return false;
}

bool digitAt(const std::string& f, size_t i) { return i < f.size() && qel::isDigit(f[i]); }

// The length of the real number written at i in the accepted form, or 0.
size_t realLength(const std::string& f, size_t i) {
  size_t j = i;
  if (j < f.size() && f[j] == '-') ++j;
  if (!digitAt(f, j)) return 0;
  if (f[j] == '0') {
    ++j;
  } else {
    while (digitAt(f, j)) ++j;
  }
  if (j < f.size() && f[j] == '.') {
    size_t k = j + 1;
    while (digitAt(f, k) && k - j <= 20) ++k;
    if (k == j + 1) return 0;
    j = k;
  }
  return j - i;
}

template <class T>
void checkInteger(const std::string& file, size_t& off, T value, T lo, T hi) {
  REQUIRE(lo <= value && value <= hi);
  const std::string text = std::to_string(value);
  REQUIRE(file.compare(off, text.size(), text) == 0);
  off += text.size();
  REQUIRE(!digitAt(file, off));
}

template <class T>
void checkReal(const std::string& file, size_t& off, T value, T lo, T hi) {
  REQUIRE(!std::isnan(value));
  REQUIRE(lo <= value && value <= hi);
  const size_t length = realLength(file, off);
  REQUIRE(length > 0);
  REQUIRE(std::signbit(value) == (file[off] == '-'));
  off += length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const qel::Lang lang = (data[0] & 1) ? qel::POLISH : qel::ENGLISH;
  size_t reads = (data[0] >> 1) & 15;
  size_t at = 1;
  if (reads * 17 > size - at) reads = (size - at) / 17;
  const uint8_t* program = data + at;
  at += reads * 17;
  const std::string file(reinterpret_cast<const char*>(data + at), size - at);

  // Line and position of every offset, one past the end included.
  std::vector<std::pair<int, int> > where(file.size() + 1);
  int line = 1, position = 1;
  for (size_t i = 0; i <= file.size(); ++i) {
    where[i] = std::make_pair(line, position);
    if (i < file.size()) {
      if (file[i] == '\n') {
        ++line;
        position = 1;
      } else {
        ++position;
      }
    }
  }

  FILE* stream = file.empty() ? std::fopen("/dev/null", "r")
                              : fmemopen(const_cast<char*>(file.data()), file.size(), "r");
  if (stream == NULL) std::abort();
  qel::Scanner s(stream, throwingEnd, lang);
  if (data[0] & 32) s.setInteractive(true);
  size_t off = 0;
  // A layout check that passed took exactly this character.
  auto expectTaken = [&](char c) {
    REQUIRE(off < file.size() && file[off] == c);
    ++off;
  };
  for (size_t r = 0; r < reads; ++r) {
    const uint8_t* op = program + r * 17;
    const uint64_t a = operand<uint64_t>(op + 1), b = operand<uint64_t>(op + 9);
    const size_t start = off;
    char buf[64];
    try {
      switch (op[0] % 18) {
        case 0: {
          int lo = static_cast<int>(a), hi = static_cast<int>(b);
          if (lo > hi) std::swap(lo, hi);
          checkInteger(file, off, s.readInt(lo, hi), lo, hi);
          break;
        }
        case 1: {
          unsigned lo = static_cast<unsigned>(a), hi = static_cast<unsigned>(b);
          if (lo > hi) std::swap(lo, hi);
          checkInteger(file, off, s.readUInt(lo, hi), lo, hi);
          break;
        }
        case 2: {
          qel::ll lo = static_cast<qel::ll>(a), hi = static_cast<qel::ll>(b);
          if (lo > hi) std::swap(lo, hi);
          checkInteger(file, off, s.readLL(lo, hi), lo, hi);
          break;
        }
        case 3: {
          qel::ull lo = a, hi = b;
          if (lo > hi) std::swap(lo, hi);
          checkInteger(file, off, s.readULL(lo, hi), lo, hi);
          break;
        }
        case 4: {
          long double lo = finiteOrZero(operand<double>(op + 1)),
                      hi = finiteOrZero(operand<double>(op + 9));
          if (lo > hi) std::swap(lo, hi);
          checkReal(file, off, s.readLDouble(lo, hi), lo, hi);
          break;
        }
        case 5: {
          double lo = finiteOrZero(operand<double>(op + 1)),
                 hi = finiteOrZero(operand<double>(op + 9));
          if (lo > hi) std::swap(lo, hi);
          checkReal(file, off, s.readDouble(lo, hi), lo, hi);
          break;
        }
        case 6: {
          float lo = static_cast<float>(static_cast<int32_t>(a) % 100000) / 64;
          float hi = static_cast<float>(static_cast<int32_t>(b) % 100000) / 64;
          if (lo > hi) std::swap(lo, hi);
          checkReal(file, off, s.readFloat(lo, hi), lo, hi);
          break;
        }
        case 7:
        case 8: {
          const bool untilLine = op[0] % 18 == 8;
          const int n = untilLine ? s.skipWhitespacesUntilEOLN() : s.skipWhitespaces();
          for (int i = 0; i < n; ++i, ++off)
            REQUIRE(off < file.size() && qel::isWhitespace(file[off]) &&
                    !(untilLine && file[off] == '\n'));
          REQUIRE(off == file.size() || !qel::isWhitespace(file[off]) ||
                  (untilLine && file[off] == '\n'));
          break;
        }
        case 9:
          s.readEof();
          REQUIRE(off == file.size());
          break;
        case 10:
          s.readEoln();
          expectTaken('\n');
          break;
        case 11:
          s.readEofOrEoln();
          REQUIRE(off == file.size() || file[off] == '\n');
          if (off < file.size()) ++off;
          break;
        case 12:
          s.readSpace();
          expectTaken(' ');
          break;
        case 13:
          s.readTab();
          expectTaken('\t');
          break;
        case 14: {
          const char c = s.readChar();
          REQUIRE(off < file.size() && file[off] == c);
          ++off;
          break;
        }
        case 15:
        case 16: {
          const bool wholeLine = op[0] % 18 == 16;
          const int len = 1 + static_cast<int>(a % (sizeof buf));
          std::memset(buf, 'X', sizeof buf);
          const int n = wholeLine ? s.readLine(buf, len) : s.readString(buf, len);
          REQUIRE(n >= 0 && n <= len - 1 && buf[n] == '\0');
          REQUIRE(file.compare(off, n, buf, n) == 0);
          for (int i = 0; i < n; ++i, ++off)
            REQUIRE(wholeLine ? file[off] != '\n' : !qel::isWhitespace(file[off]));
          if (wholeLine) {
            const bool lineFeed = off < file.size() && file[off] == '\n';
            if (lineFeed) ++off;
            REQUIRE(n == len - 1 || lineFeed || off == file.size());
          } else {
            REQUIRE(n == len - 1 || off == file.size() || qel::isWhitespace(file[off]));
          }
          break;
        }
        case 17:
          REQUIRE(s.isEOF() == (off == file.size()));
          break;
      }
    } catch (const ScanError& e) {
      off = start;
      REQUIRE(isMessage(e.message, lang));
      bool inside = false;
      for (size_t i = start; i <= file.size() && !inside; ++i)
        inside = where[i] == std::make_pair(e.line, e.position);
      REQUIRE(inside);
      // A layout check fails where it stands.
      const int kind = op[0] % 18;
      if (kind >= 9 && kind <= 14) REQUIRE(where[start] == std::make_pair(e.line, e.position));
      return 0;  // the scanner closed its file; only its destruction is left
    }
  }
  return 0;
}
