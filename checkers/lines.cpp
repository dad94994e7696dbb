// Compares the output with the answer line by line, the tokens of each line
// exactly (spacing within a line is free); trailing blank lines are ignored.
#include <sstream>
#include <string>
#include <vector>

#include "qel.h"

namespace {

// lines returns every line of a file as its tokens, without the blank lines at the end.
std::vector<std::vector<std::string> > lines(qel::Scanner& file) {
  std::vector<std::vector<std::string> > all;
  std::string line;
  for (bool more = !file.isEOF(); more; more = !file.isEOF()) {
    file.readLine(line);
    std::istringstream words(line);
    all.push_back(std::vector<std::string>());
    for (std::string word; words >> word;) all.back().push_back(word);
  }
  while (!all.empty() && all.back().empty()) all.pop_back();
  return all;
}

}  // namespace

int main(int argc, char* argv[]) {
  qel::Checker check(argc, argv);
  const std::vector<std::vector<std::string> > expected = lines(check.answer),
                                               found = lines(check.output);
  const long long want = static_cast<long long>(expected.size()),
                  have = static_cast<long long>(found.size());
  for (long long i = 0; i < want && i < have; ++i) {
    if (found[static_cast<size_t>(i)] != expected[static_cast<size_t>(i)])
      qel::wrongAnswer("line %lld differs", i + 1);
  }
  if (have != want) qel::wrongAnswer("%lld lines expected, %lld found", want, have);
  qel::accept("%lld lines", want);
}
