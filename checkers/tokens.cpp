// Compares the output with the answer token by token (whitespace-separated),
// exactly; on DOMjudge and Kattis case-insensitively unless case_sensitive is
// given, and with the whitespace itself compared under space_change_sensitive.
#include "qel.h"

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  long long count = 0;
  for (;;) {
    if (check.spaceChangeSensitive &&
        check.answer.readWhitespaces() != check.output.readWhitespaces())
      qel::wrongAnswer("the spacing differs after token %lld", count);
    if (check.answer.seekEof()) break;
    const std::string expected = check.answer.readToken();
    ++count;
    if (check.output.seekEof()) {
      qel::wrongAnswer("token %lld: expected '%s', found the end", count,
                       qel::excerpt(expected).c_str());
    }
    const std::string found = check.output.readToken();
    if (check.caseSensitive ? found != expected : !qel::equalsIgnoreCase(found, expected)) {
      qel::wrongAnswer("token %lld: expected '%s', found '%s'", count,
                       qel::excerpt(expected).c_str(), qel::excerpt(found).c_str());
    }
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more than the %lld tokens of the answer", count);
  qel::accept("%lld tokens", count);
}
