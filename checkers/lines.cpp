// Compares the output with the answer line by line, the tokens of each line
// exactly (spacing within a line is free); trailing blank lines are ignored.
// The files are read a line at a time, side by side: memory for the longest
// line, whatever the files' sizes.
#include <string>
#include <utility>
#include <vector>

#include "qel.h"

namespace {

// isSeparator tells whether c separates the tokens of a line: the C
// locale's whitespace.
bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Lines reads a file's lines one at a time as their tokens, and knows the
// number of the last line that has any.
class Lines {
 public:
  explicit Lines(qel::Scanner& file) : file(file) {}

  // next reads the next line into words and returns false at the end.
  bool next() {
    if (file.isEOF()) return false;
    file.readLine(text);
    ++number;
    words.clear();
    for (size_t i = 0; i < text.size();) {
      while (i < text.size() && isSeparator(text[i])) ++i;
      const size_t start = i;
      while (i < text.size() && !isSeparator(text[i])) ++i;
      if (i > start) words.push_back(Word(start, i - start));
    }
    if (!words.empty()) last = number;
    return true;
  }

  // blank tells whether the line read last has no token.
  bool blank() const { return words.empty(); }

  // sameAs tells whether the lines read last have the same tokens.
  bool sameAs(const Lines& other) const {
    if (words.size() != other.words.size()) return false;
    for (size_t k = 0; k < words.size(); ++k) {
      if (words[k].second != other.words[k].second ||
          text.compare(words[k].first, words[k].second, other.text, other.words[k].first,
                       other.words[k].second) != 0)
        return false;
    }
    return true;
  }

  // rest reads the remaining lines; whether one of them has a token.
  bool rest() {
    const long long before = last;
    while (next()) {
    }
    return last != before;
  }

  long long last = 0;  // the number of the last line with a token so far

 private:
  qel::Scanner& file;
  std::string text;
  typedef std::pair<size_t, size_t> Word;  // where in text, how long
  std::vector<Word> words;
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
