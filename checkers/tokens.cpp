// Compares the output with the answer token by token (whitespace-separated),
// exactly; on DOMjudge and Kattis case-insensitively unless case_sensitive is
// given, and with the whitespace itself compared under space_change_sensitive.
// Tokens of any length are compared as they are read, in pieces.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  long long count = 0;
  qel::TokenExcerpts shown;  // where they differ
  for (;;) {
    if (check.spaceChangeSensitive &&
        check.answer.readWhitespaces() != check.output.readWhitespaces())
      qel::wrongAnswer("the spacing differs after token %lld", count);
    if (check.answer.seekEof()) break;
    ++count;
    if (check.output.seekEof()) {
      qel::wrongAnswer("token %lld: expected '%s', found the end", count,
                       qel::readTokenExcerpt(check.answer).c_str());
    }
    if (!qel::compareTokens(check.answer, check.output, check.caseSensitive, shown)) {
      qel::wrongAnswer("token %lld: expected '%s', found '%s'", count, shown.expected.c_str(),
                       shown.found.c_str());
    }
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more than the %lld tokens of the answer", count);
  qel::accept("%lld tokens", count);
}
