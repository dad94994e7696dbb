// The scanner against a plain model of what its reads mean: a text in memory
// taken one character at a time, with every read written out as the reading
// rules state it. Random texts and random sequences of reads must give the
// same values, messages, lines and positions after every operation, with the
// scanner reading ahead and lazily; and the scanner may never run more than
// a buffer (SIZE - 1 characters) ahead of what it has taken, nor lazily ask its file for
// more than two (seen on an unbuffered stream, which holds nothing ahead).
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "support.h"

using qel::Extended;
using qel::ll;
using qel::Scanner;
using qel::ull;
using qeltest::Outcome;
using qeltest::ScanError;

namespace {

class Model {
 public:
  Model(const std::string& t, bool c) : text(t), crlf(c) {}

  // --- One character at a time.
  char peek() const { return at < text.size() ? text[at] : '\0'; }
  char second() const { return at + 1 < text.size() ? text[at + 1] : '\0'; }
  bool isEOF() const { return at == text.size(); }
  char consume() {
    const char c = text[at++];
    if (c == '\n') {
      ++line;
      position = 1;
    } else {
      ++position;
    }
    return c;
  }
  size_t taken() const { return at; }
  [[noreturn]] void fail(const char* const* message) const {
    throw ScanError{message[qel::POLISH], line, position};
  }

  // --- Layout and text.
  bool isCrlf() const { return crlf && peek() == '\r' && second() == '\n'; }
  bool blank(char c) const { return qel::isWhitespace(c) || (crlf && c == '\r'); }
  std::string readWhitespaces() {
    std::string s;
    while (blank(peek())) s += consume();
    return s;
  }
  int skipWhitespaces() {
    int n = 0;
    for (; blank(peek()); ++n) consume();
    return n;
  }
  int skipWhitespacesUntilEOLN() {
    int n = 0;
    for (; peek() == ' ' || peek() == '\t' || (crlf && peek() == '\r' && second() != '\n'); ++n)
      consume();
    return n;
  }
  void readEof() {
    if (!isEOF()) fail(qel::msgNotEof);
  }
  void readEoln() {
    if (peek() == '\n') {
      consume();
    } else if (isCrlf()) {
      consume();
      consume();
    } else {
      fail(qel::msgNotEoln);
    }
  }
  void readEofOrEoln() {
    if (peek() == '\n') {
      consume();
    } else if (isCrlf()) {
      consume();
      consume();
    } else if (!isEOF()) {
      fail(qel::msgNotEofOrEoln);
    }
  }
  void readSpace() {
    if (peek() != ' ') fail(qel::msgNotSpace);
    consume();
  }
  char readChar() {
    if (isEOF()) fail(qel::msgNoChar);
    return consume();
  }
  // The text readers have the scanner's signatures, so that one apply
  // serves both.
  int readString(char* buf, int len) {
    int i = 0;
    while (i < len - 1 && !isEOF() && !blank(peek())) buf[i++] = consume();
    buf[i] = '\0';
    return i;
  }
  int readLine(char* buf, int len) {
    int i = 0;
    while (i < len - 1 && !isEOF() && peek() != '\n' && !isCrlf()) buf[i++] = consume();
    buf[i] = '\0';
    if (peek() == '\n') {
      consume();
    } else if (isCrlf()) {
      consume();
      consume();
    }
    return i;
  }
  std::string readToken() {
    skipWhitespaces();
    if (isEOF()) fail(qel::msgNoToken);
    std::string s;
    while (!isEOF() && !blank(peek())) s += consume();
    return s;
  }
  bool readLine(std::string& s) {
    s.clear();
    while (!isEOF() && peek() != '\n') s += consume();
    if (peek() != '\n') return false;
    consume();
    if (crlf && !s.empty() && s[s.size() - 1] == '\r') s.erase(s.size() - 1);
    return true;
  }

  // signAndZeros takes a '-' and the leading zeros, as both parsers begin:
  // a second zero is msgLeadingZeros. It returns how many zeros it took.
  int signAndZeros(bool& minus) {
    minus = false;
    if (peek() == '-') {
      minus = true;
      consume();
    }
    int zeros = 0;
    while (peek() == '0') {
      ++zeros;
      consume();
      if (zeros > 1) fail(qel::msgLeadingZeros);
    }
    return zeros;
  }

  // --- Integers: the digit parser and the range checks, rule by rule.
  void digits(ull max, ull& value, bool& minus) {
    value = 0;
    const int zeros = signAndZeros(minus);
    int count = zeros;
    int width = 1;
    for (ull m = max / 10; m != 0; m /= 10) ++width;
    while (qel::isDigit(peek())) {
      if (++count > width) fail(qel::msgOutOfRangeInt);
      const unsigned d = static_cast<unsigned>(consume() - '0');
      if (count == width && (value > max / 10 || (value == max / 10 && d > max % 10)))
        fail(qel::msgOutOfRangeInt);
      value = value * 10 + d;
    }
    if (value != 0 && zeros > 0) fail(qel::msgLeadingZeros);
    if (minus && zeros > 0) fail(qel::msgMinusZero);
    if (count == 0) fail(qel::msgNoNumber);
  }
  ll readLL(ll lo, ll hi) {
    const ull low = qel::spec_abs(lo), high = qel::spec_abs(hi);
    ull value;
    bool minus;
    digits(std::max(low, high), value, minus);
    if (!(qel::lower_equal(low, lo < 0, value, minus) &&
          qel::lower_equal(value, minus, high, hi < 0)))
      fail(qel::msgOutOfRangeInt);
    return minus ? static_cast<ll>(0 - value) : static_cast<ll>(value);
  }
  ull readULL(ull lo, ull hi) {
    ull value;
    bool minus;
    digits(hi, value, minus);
    if (minus || value < lo) fail(qel::msgOutOfRangeInt);
    return value;
  }

  // --- Reals: the real parser's steps, each one rounding.
  long double readLDouble(long double lo, long double hi) {
    Extended value = 0;
    bool minus;
    const int zeros = signAndZeros(minus);
    int count = zeros;
    if (zeros > 0 && qel::isDigit(peek())) fail(qel::msgLeadingZeros);
    while (qel::isDigit(peek())) {
      ++count;
      const int c = consume();
      value = value * 10;
      value = value + c;
      value = value - 48;
    }
    if (count == 0) fail(qel::msgNoNumber);
    if (peek() == '.') {
      consume();
      Extended scale = 1;
      int fraction = 0;
      while (qel::isDigit(peek())) {
        if (++fraction > 20) fail(qel::msgRealNumberLimit);
        const int d = consume() - '0';
        scale = scale / 10;
        value = value + scale * d;
      }
      if (fraction == 0) fail(qel::msgBadRealNumberFormat);
    }
    if (minus) value = -value;
    if (!(value >= qel::toExtended(lo)) || !(qel::toExtended(hi) >= value))
      fail(qel::msgOutOfRangeReal);
    return qel::toLongDouble(value);
  }

  int line = 1, position = 1;

 private:
  const std::string& text;
  bool crlf;
  size_t at = 0;
};

std::string bitsOf(long double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", x);
  return buf;
}

// The reads, each on the model and on the scanner: value as text.
struct Operation {
  int kind;
  ll lo, hi;              // the integer readers' bounds
  long double low, high;  // the real reader's
  int len;
};

// apply runs the operation on the model or on the scanner and renders its
// value as text.
template <class S>
std::string apply(S& s, const Operation& op) {
  char buf[64];
  std::string line;
  switch (op.kind) {
    case 0:
      return std::to_string(s.readLL(op.lo, op.hi));
    case 1:
      return std::to_string(s.readULL(static_cast<ull>(op.lo), static_cast<ull>(op.hi)));
    case 2:
      return bitsOf(s.readLDouble(op.low, op.high));
    case 3:
      return std::to_string(s.skipWhitespaces());
    case 4:
      return std::to_string(s.skipWhitespacesUntilEOLN());
    case 5:
      s.readEoln();
      return "";
    case 6:
      s.readEofOrEoln();
      return "";
    case 7:
      s.readSpace();
      return "";
    case 8:
      return std::string(1, s.readChar());
    case 9:
      return std::string(buf, static_cast<size_t>(s.readString(buf, op.len)));
    case 10:
      return std::string(buf, static_cast<size_t>(s.readLine(buf, op.len)));
    case 11:
      return s.readToken();
    case 12:
      return s.readLine(line) ? line : line + "|no line feed";
    case 13:
      return s.isEOF() ? "EOF" : "";
    case 14:
      return s.readWhitespaces();
    default:
      s.readEof();
      return "";
  }
}

// Texts of the pieces a contestant or a generator writes, now and then
// malformed, in runs long enough to cross the buffer's end in every state.
std::string randomText(qel::Random& r, int length) {
  std::string text;
  while (static_cast<int>(text.size()) < length) {
    switch (r.randInt(0, 7)) {
      case 0:
      case 1:
      case 2: {  // a number
        if (r.randInt(0, 3) == 0) text += '-';
        if (r.randInt(0, 100) == 0) text += r.randInt(0, 1) ? "0" : "00";
        const int digits = r.randInt(0, 100) == 0 ? r.randInt(0, 30) : r.randInt(1, 18);
        for (int i = 0; i < digits; ++i)
          text += static_cast<char>('0' + r.randInt(i == 0 && digits > 1 ? 1 : 0, 9));
        if (r.randInt(0, 2) == 0) {
          text += '.';
          const int fraction = r.randInt(0, 100) == 0 ? r.randInt(0, 25) : r.randInt(1, 20);
          for (int i = 0; i < fraction; ++i) text += static_cast<char>('0' + r.randInt(0, 9));
        }
        if (r.randInt(0, 20) != 0) text += r.randInt(0, 3) ? ' ' : '\n';
        break;
      }
      case 3:
      case 4: {  // separators
        const int n = r.randInt(0, 7) == 0 ? r.randInt(1, 3000) : r.randInt(1, 3);
        const char* const blanks = r.randInt(0, 1) ? " " : " \t\n\r";
        for (int i = 0; i < n; ++i)
          text += blanks[r.randInt(0, static_cast<int>(std::strlen(blanks)) - 1)];
        break;
      }
      case 5:
        text += r.randInt(0, 1) ? "\r\n" : "\n";
        break;
      case 6:
        text += r.pattern("[a-z+.e]{1,12}");
        break;
      default:
        text += std::string(1, r.randInt(0, 9) == 0 ? '\0' : ' ');
        break;
    }
  }
  return text.substr(0, static_cast<size_t>(length));
}

// The next operation: mostly one that fits the text ahead, so that a sequence
// goes a long way before it fails; now and then any, with any bounds.
Operation nextOperation(qel::Random& r, const Model& m) {
  static const ll BOUNDS[][2] = {{LLONG_MIN, LLONG_MAX},
                                 {0, 1000000000},
                                 {1, 200000},
                                 {-99, 99},
                                 {0, 0},
                                 {-1000000000000000000ll, 1000000000000000000ll}};
  Operation op = {0, LLONG_MIN, LLONG_MAX, -1e19L, 1e19L, 1 + r.randInt(0, 40)};
  if (r.randInt(0, 30) == 0) {
    const int b = r.randInt(0, 5);
    op.lo = BOUNDS[b][0];
    op.hi = BOUNDS[b][1];
    if (b != 0) {
      op.low = static_cast<long double>(op.lo) / 1000;
      op.high = static_cast<long double>(op.hi);
    }
  }
  const char c = m.peek();
  const int pick = r.randInt(0, 2);
  if (r.randInt(0, 100) == 0) {
    op.kind = r.randInt(0, 15);
  } else if (m.isEOF()) {
    op.kind = pick == 0 ? 15 : pick == 1 ? 6 : 13;
  } else if (qel::isDigit(c) || c == '-') {
    op.kind = c == '-' && pick == 1 ? 0 : pick;
  } else if (c == ' ') {
    op.kind = pick == 0 ? 7 : 2 + pick;
  } else if (c == '\t') {
    op.kind = pick == 0 ? 3 : pick == 1 ? 4 : 14;
  } else if (c == '\n' || m.isCrlf()) {
    const int others[] = {3, 12, 14};  // skipWhitespaces, readLine, readWhitespaces
    op.kind = pick == 0 ? 5 : pick == 1 ? 6 : others[r.randInt(0, 2)];
  } else {
    op.kind = 8 + r.randInt(0, 5);
  }
  if (op.kind == 1 && op.lo < 0) op.lo = 0;
  if (op.kind == 1 && op.hi == LLONG_MAX) op.hi = -1;  // as ull: the widest bound
  return op;
}

template <class S>
Outcome outcome(S& s, const Operation& op) {
  try {
    return Outcome::value(apply(s, op));
  } catch (const ScanError& e) {
    return Outcome::error(e.message, e.line, e.position);
  }
}

TEST(ReaderModel, ReadsMatchThePlainModel) {
  qel::Random r(2024);
  for (int round = 0; round < 400; ++round) {
    const std::string text = randomText(r, r.randInt(0, 4) == 0 ? 20000 : r.randInt(0, 3000));
    const bool crlf = r.randInt(0, 3) == 0;
    Model model(text, crlf);
    // Lazily on a buffered stream every other round: the reader then also
    // takes what the stream read ahead.
    const bool buffered = round % 2 == 1;
    FILE* files[2] = {qeltest::streamOf(text),
                      buffered ? qeltest::streamOf(text) : qeltest::unbufferedStreamOf(text)};
    Scanner ahead(files[0], qeltest::throwingEnd, qel::POLISH);
    Scanner lazy(files[1], qeltest::throwingEnd, qel::POLISH);
    lazy.setInteractive(true);
    Scanner* const scanners[2] = {&ahead, &lazy};
    for (Scanner* s : scanners) s->setCrlf(crlf);
    for (int step = 0; step < 3000; ++step) {
      const Operation op = nextOperation(r, model);
      SCOPED_TRACE(::testing::Message() << "round " << round << " step " << step << " operation "
                                        << op.kind << " [" << op.lo << ", " << op.hi << "]");
      const Outcome expected = outcome(model, op);
      for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "reading ahead" : "lazily");
        ASSERT_EQ(expected, outcome(*scanners[k], op));
        if (expected.failed) continue;
        ASSERT_EQ(model.line, scanners[k]->getLine());
        ASSERT_EQ(model.position, scanners[k]->getPosition());
        const long readAhead = qeltest::readOffset(files[k]) - static_cast<long>(model.taken());
        ASSERT_GE(readAhead, 0);
        ASSERT_LE(readAhead, k == 0 || buffered ? qel::Reader::SIZE - 1 : 2);
      }
      if (expected.failed) break;
    }
  }
}

}  // namespace
