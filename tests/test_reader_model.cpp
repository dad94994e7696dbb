// The reader against a model of its contract: a plain 1000-byte ring topped up
// with getc before every peek, consume and end-of-file test. Random texts and
// random sequences of reads must give the same characters, the same line and
// position, and the same position in the file (so the same reads ahead).
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "support.h"

using qel::Reader;
using qel::Take;

namespace {

class ModelReader {
 public:
  explicit ModelReader(FILE* f) : input(f) {}
  ~ModelReader() { std::fclose(input); }
  bool isEOF() {
    fill();
    return head == tail;
  }
  char read(bool move) {
    fill();
    if (head == tail) return '\0';
    char c = buffer[head];
    if (!move) return c;
    if (c == '\n') {
      ++line;
      position = 1;
    } else {
      ++position;
    }
    head = (head + 1) % 1000;
    return c;
  }
  long offset() const { return std::ftell(input); }
  int line = 1, position = 1;

 private:
  void fill() {
    while ((tail + 1) % 1000 != head) {
      int c = std::getc(input);
      if (c == EOF) return;
      buffer[tail] = static_cast<char>(c);
      tail = (tail + 1) % 1000;
    }
  }
  char buffer[1000];
  int head = 0, tail = 0;
  FILE* input;
};

// A decide function of the kinds the scanner uses: take characters of a class,
// optionally only up to a count, the last one with TAKE_LAST.
struct Decide {
  int kind;   // 0 whitespace, 1 digits, 2 anything but a line feed, 3 anything
  int limit;  // take at most this many (0: no limit)
  int taken;
  Take operator()(char c) {
    bool ok = kind == 0   ? qel::isWhitespace(c)
              : kind == 1 ? qel::isDigit(c)
              : kind == 2 ? c != '\n'
                          : true;
    if (!ok) return qel::STOP;
    ++taken;
    return limit != 0 && taken == limit ? qel::TAKE_LAST : qel::TAKE;
  }
};

// The model's version of takeWhile: the loop the fast path must equal.
long long modelTakeWhile(ModelReader& m, Decide& d) {
  long long n = 0;
  while (!m.isEOF()) {
    Take t = d(m.read(false));
    if (t == qel::STOP) break;
    m.read(true);
    ++n;
    if (t == qel::TAKE_LAST) break;
  }
  return n;
}

std::string randomText(qel::Random& r, int length) {
  // Long runs of one class, so that reads cross the ring's wrap in every state.
  const std::string classes[] = {" \t\n", "0123456789", "ab\r", std::string(1, '\0')};
  std::string text;
  while (static_cast<int>(text.size()) < length) {
    const int k = static_cast<int>(r.randUInt() % 4);
    const std::string& chars = classes[k];
    const int run = 1 + static_cast<int>(r.randUInt() % (r.randUInt() % 8 == 0 ? 3000 : 20));
    for (int i = 0; i < run; ++i) text += chars[r.randUInt() % chars.size()];
  }
  return text.substr(0, length);
}

TEST(ReaderModel, FastPathsMatchThePlainRing) {
  qel::Random r(2024);
  for (int round = 0; round < 300; ++round) {
    const std::string text = randomText(r, 1 + static_cast<int>(r.randUInt() % 6000));
    FILE* a = qeltest::streamOf(text);
    FILE* b = qeltest::streamOf(text);
    Reader reader(a);
    ModelReader model(b);
    for (int step = 0; step < 400; ++step) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " step " << step);
      const unsigned op = r.randUInt() % 6;
      if (op == 0) {
        ASSERT_EQ(model.read(false), reader.read(false));
      } else if (op == 1) {
        if (model.isEOF()) {
          ASSERT_TRUE(reader.isEOF());
        } else {
          ASSERT_EQ(model.read(true), reader.read(true));
        }
      } else {
        const int kind = static_cast<int>(r.randUInt() % 4);
        const int limit = r.randUInt() % 3 == 0 ? static_cast<int>(r.randUInt() % 50) : 0;
        Decide d1 = {kind, limit, 0};
        Decide d2 = d1;
        ASSERT_EQ(modelTakeWhile(model, d2), reader.takeWhile(d1));
      }
      ASSERT_EQ(model.line, reader.getLine());
      ASSERT_EQ(model.position, reader.getPosition());
      ASSERT_EQ(model.offset(), std::ftell(a));
      if (reader.isEOF()) {
        ASSERT_TRUE(model.isEOF());
        break;
      }
    }
  }
}

// The integer readers go over a number in place and make its refills at once.
// The plain ring ends every successful read with a peek, so the file stands
// 999 characters past the number, or at its end.
TEST(ReaderModel, NumbersLeaveTheFileWhereThePlainRingWould) {
  qel::Random r(77);
  std::string text;
  std::vector<std::string> numbers;
  std::vector<int> widths;  // the digits of the bound each number is read with
  while (text.size() < 30000) {
    const int digits = 1 + static_cast<int>(r.randUInt() % 18);
    std::string number(1, static_cast<char>('1' + r.randUInt() % 9));
    for (int i = 1; i < digits; ++i) number += static_cast<char>('0' + r.randUInt() % 10);
    if (r.randUInt() % 8 == 0) number = "0";
    if (number != "0" && r.randUInt() % 2 == 0) number = "-" + number;
    numbers.push_back(number);
    widths.push_back(digits + static_cast<int>(r.randUInt() % (19 - digits)));
    text += number + (r.randUInt() % 3 == 0 ? "\n" : " ");
  }
  FILE* f = qeltest::streamOf(text);
  qel::Scanner s(f, qeltest::throwingEnd, qel::POLISH);
  const long size = static_cast<long>(text.size());
  long read = 0;
  for (size_t i = 0; i < numbers.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "number " << i << " «" << numbers[i] << "»");
    const qel::ll bound = std::stoll(std::string(static_cast<size_t>(widths[i]), '9'));
    ASSERT_EQ(std::stoll(numbers[i]), s.readLL(-bound, bound));
    read += static_cast<long>(numbers[i].size());
    ASSERT_EQ(std::min(size, read + 999), std::ftell(f));
    // A single separator leaves its slot for the next read's top-up.
    if (text[static_cast<size_t>(read)] == ' ') {
      s.readSpace();
    } else {
      s.readEoln();
    }
    ASSERT_EQ(std::min(size, read + 999), std::ftell(f));
    ++read;
  }
  s.readEof();
}

}  // namespace
