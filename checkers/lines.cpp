// Compares the output with the answer line by line, the tokens of each line
// exactly (spacing within a line is free); trailing blank lines are ignored.
// The files are read side by side in pieces of 64 KB: memory stays the same
// whatever the sizes of the files and of their lines.
#include <cstring>
#include <vector>

#include "qel.h"

namespace {

// isSeparator tells whether c separates the tokens of a line: the C
// locale's whitespace.
bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Lines reads a file's lines one at a time, each as a stream of its tokens'
// characters with one GAP between two tokens and an END after the last:
// two lines have the same tokens when their streams are equal. It knows the
// number of the last line that has a token.
class Lines {
 public:
  enum { GAP = 256, END = 257 };

  explicit Lines(qel::Scanner& scanner) : file(scanner), piece(SIZE) {}

  // next finishes the line being read, starts the next one and returns
  // false at the end of the file.
  bool next() {
    if (started) finish();
    if (file.isEOF()) return false;
    started = true;
    ++number;
    any = inToken = gap = ended = false;
    at = length = 0;
    return true;
  }

  // take returns the next of the line's stream: a character, GAP or END.
  int take() {
    for (;;) {
      if (at == length && !fill()) return END;
      const char c = piece[at];
      if (isSeparator(c)) {
        gap = gap || inToken;
        inToken = false;
        ++at;
        continue;
      }
      if (gap) {
        gap = false;
        return GAP;
      }
      inToken = any = true;
      ++at;
      return static_cast<unsigned char>(c);
    }
  }

  // blank tells whether the line being read has no token, finishing it.
  bool blank() {
    finish();
    return !any;
  }

  // rest reads the remaining lines; whether one of them has a token.
  bool rest() {
    finish();
    const long long before = last;
    while (next()) {
    }
    return last != before;
  }

  // sameAs tells whether the lines being read have the same tokens. Where
  // both are in the same state, the bytes they share are taken at once:
  // equal text makes an equal stream.
  bool sameAs(Lines& other) {
    for (;;) {
      if (inToken == other.inToken && gap == other.gap && any == other.any) skipCommon(other);
      const int x = take();
      if (x != other.take()) return false;
      if (x == END) return true;
    }
  }

  long long last = 0;  // the number of the last line with a token so far

 private:
  static const size_t SIZE = 65536;

  // fill reads the next piece of the line, if it has more.
  bool fill() {
    if (ended) return false;
    length = file.readLinePiece(piece.data(), SIZE);
    at = 0;
    if (length < SIZE) {  // the line's last piece: its line feed is taken now
      ended = true;
      file.readEofOrEoln();  // a line feed, or the end of the file
    }
    return length != 0;
  }

  // finish takes what is left of the line.
  void finish() {
    if (!started) return;
    while (take() != END) {
    }
    if (any) last = number;
    started = false;
  }

  // skipCommon takes the bytes both lines have next, in both, and sets the
  // state as take would have left it.
  void skipCommon(Lines& other) {
    for (;;) {
      if (at == length && !fill()) return;
      if (other.at == other.length && !other.fill()) return;
      const size_t most = std::min(length - at, other.length - other.at);
      const char* const a = piece.data() + at;
      const char* const b = other.piece.data() + other.at;
      size_t n = 0;
      while (n < most && a[n] == b[n]) ++n;
      if (n == 0) return;
      size_t token = 0;  // the first character of a token among them, if any
      while (token < n && isSeparator(a[token])) ++token;
      if (token < n) {  // ends in a token, or in separators after one
        any = true;
        inToken = !isSeparator(a[n - 1]);
        gap = !inToken;
      } else {
        gap = gap || inToken;
        inToken = false;
      }
      other.inToken = inToken;
      other.gap = gap;
      other.any = any;
      at += n;
      other.at += n;
      if (n < most) return;
    }
  }

  qel::Scanner& file;
  std::vector<char> piece;  // the line's current piece
  size_t at = 0, length = 0;
  bool started = false;  // a line is being read
  bool ended = false;    // its last piece has been read
  bool any = false;      // it has a token
  bool inToken = false;  // the last character taken is a token's
  bool gap = false;      // a separator came after a token: the next token follows a GAP
  long long number = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  Lines expected(check.answer), found(check.output);
  for (long long i = 1;; ++i) {
    const bool wanted = expected.next(), had = found.next();
    if (!wanted && !had) break;
    if (!wanted || !had || expected.sameAs(found)) continue;
    // A blank line against a line with tokens differs unless no line with a
    // token follows it: then it is among the ignored trailing ones.
    if (expected.blank() ? expected.rest() : found.blank() ? found.rest() : true)
      qel::wrongAnswer("line %lld differs", i);
    break;
  }
  expected.rest();
  found.rest();
  if (found.last != expected.last)
    qel::wrongAnswer("%lld lines expected, %lld found", expected.last, found.last);
  qel::accept("%lld lines", expected.last);
}
