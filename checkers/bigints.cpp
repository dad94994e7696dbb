// Compares sequences of integers of any length in canonical form (an optional
// '-', no leading zeros, no "-0"), separated by any whitespace. The numbers
// are read side by side in pieces: memory stays the same however long they are.
#include <cstring>
#include <string>

#include "qel.h"

namespace {

// allDigits tells whether the n characters from p are all digits: eight at
// a time with no branch, for the long numbers. In a word of eight bytes,
// adding 0x46 to each sets the top bit of one above '9', subtracting 0x30
// that of one below '0', and the top bit is already set above 0x7F; a carry
// or borrow between bytes comes only from a byte that is flagged itself, so
// the word is flagged exactly when one of its bytes is no digit.
bool allDigits(const char* p, size_t n) {
  unsigned long long others = 0;
  for (; n >= 8; n -= 8, p += 8) {
    unsigned long long x;
    std::memcpy(&x, p, sizeof x);
    others |= (x + 0x4646464646464646ull) | (x - 0x3030303030303030ull) | x;
  }
  others &= 0x8080808080808080ull;
  for (; n > 0; --n, ++p) others |= static_cast<unsigned char>(*p - '0') > 9;
  return others == 0;
}

// Number follows a token piece by piece: whether it is an integer in
// canonical form, and its excerpt for messages.
class Number {
 public:
  // add takes the next piece of the token.
  void add(const char* piece, size_t n) {
    shown.add(piece, n);
    size_t i = 0;
    if (length == 0 && n > 0 && piece[0] == '-') {
      minus = true;
      i = 1;
    }
    if (i < n && length + i == (minus ? 1u : 0u)) first = piece[i];
    digitsOnly = digitsOnly && allDigits(piece + i, n - i);
    length += n;
  }

  // canonical tells whether the whole token is an integer in canonical form.
  bool canonical() const {
    const unsigned long long digits = length - (minus ? 1 : 0);
    return digitsOnly && digits > 0 && (first != '0' || length == 1);
  }

  qel::Excerpt shown;

 private:
  unsigned long long length = 0;
  bool minus = false, digitsOnly = true;
  char first = 0;  // the first digit
};

}  // namespace

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  static char a[4096], b[4096];
  long long count = 0;
  while (!check.answer.seekEof()) {
    ++count;
    // Both tokens piece by piece (the output's only if it has one); a piece
    // shorter than the buffer is a token's last.
    const bool ended = check.output.seekEof();
    Number expected, found;
    bool equal = true;
    size_t m = check.answer.readTokenPiece(a, sizeof a);
    size_t n = ended ? 0 : check.output.readTokenPiece(b, sizeof b);
    for (;;) {
      expected.add(a, m);
      found.add(b, n);
      equal = equal && m == n && std::memcmp(a, b, m) == 0;
      if (m < sizeof a && n < sizeof b) break;
      m = m == sizeof a ? check.answer.readTokenPiece(a, sizeof a) : 0;
      n = n == sizeof b ? check.output.readTokenPiece(b, sizeof b) : 0;
    }
    if (!expected.canonical()) {
      qel::judgeFailure("answer, number %lld: '%s' is not an integer", count,
                        expected.shown.shown().c_str());
    }
    if (ended) {
      qel::wrongAnswer("number %lld: expected %s, found the end", count,
                       expected.shown.shown().c_str());
    }
    if (!found.canonical()) {
      qel::presentationError("number %lld: '%s' is not an integer", count,
                             found.shown.shown().c_str());
    }
    if (!equal) {
      qel::wrongAnswer("number %lld: expected %s, found %s", count, expected.shown.shown().c_str(),
                       found.shown.shown().c_str());
    }
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more than the %lld numbers of the answer", count);
  qel::accept("%lld numbers", count);
}
