// Compares sequences of integers of any length in canonical form (an optional
// '-', no leading zeros, no "-0"), separated by any whitespace.
#include <string>

#include "qel.h"

namespace {

bool canonical(const std::string& s) {
  const size_t digits = s[0] == '-' ? 1 : 0;
  if (digits == s.size() || s.find_first_not_of("0123456789", digits) != std::string::npos)
    return false;
  return s[digits] != '0' || (s.size() == 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  long long count = 0;
  while (!check.answer.seekEof()) {
    const std::string expected = check.answer.readToken();
    ++count;
    if (!canonical(expected)) {
      qel::judgeFailure("answer, number %lld: '%s' is not an integer", count,
                        qel::excerpt(expected).c_str());
    }
    if (check.output.seekEof()) {
      qel::wrongAnswer("number %lld: expected %s, found the end", count,
                       qel::excerpt(expected).c_str());
    }
    const std::string found = check.output.readToken();
    if (!canonical(found)) {
      qel::presentationError("number %lld: '%s' is not an integer", count,
                             qel::excerpt(found).c_str());
    }
    if (found != expected) {
      qel::wrongAnswer("number %lld: expected %s, found %s", count, qel::excerpt(expected).c_str(),
                       qel::excerpt(found).c_str());
    }
  }
  if (!check.output.seekEof()) qel::wrongAnswer("more than the %lld numbers of the answer", count);
  qel::accept("%lld numbers", count);
}
