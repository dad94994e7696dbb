// qel/validator.h: validation: a test's input on standard input, strictly.
#ifndef QEL_VALIDATOR_H
#define QEL_VALIDATOR_H

#include "qel/protocol.h"
#include "qel/scanner.h"

namespace qel {

// ---------------------------------------------------------------------------
// Validation. A validator reads a test's input on standard input and says
// whether it is valid:
//   Polygon (and without a definition)  validator [--testset NAME] [--group
//       NAME] < INPUT; exit status 0 valid, 3 invalid with the message on
//       standard error;
//   Kattis (QEL_JUDGE_KATTIS)  validator [input_validator_flags] < INPUT;
//       exit status 42 valid, 43 invalid, the message on standard error.
// ---------------------------------------------------------------------------

// Validator reads the test's input on standard input, strictly, as
// `input`: every read, named read, ensure and coverage record of a Scanner
// works on it. The first fault ends the program as invalid, with
// "input, line L, position P: MESSAGE" on standard error. When the
// validator is destroyed (main returns) the input must be at its end
// (msgNotEof otherwise); then the program ends as valid.
class Validator {
 public:
  Validator(int argc, char* argv[], Lang lang = ENGLISH)
      : call(),
        input(stdin, lang == POLISH ? endInvalid<POLISH> : endInvalid<ENGLISH>, lang),
        arguments(detail::withoutConstraintsFile(argumentsOf(argc, argv))) {
    input.setInteractive(false);  // a test on a pipe is read ahead like a file
  }

  ~Validator() {
    input.readEof();
    std::fflush(stdout);
    std::exit(detail::BUILT_PROTOCOL == detail::JUDGE_KATTIS ? 42 : 0);
  }

  Validator(const Validator&) = delete;
  Validator& operator=(const Validator&) = delete;

 private:
  detail::Call call;  // Polygon's --testset and --group

 public:
  Scanner input;  // the test's input

  // testset and group return Polygon's --testset and --group, or "".
  const std::string& testset() const { return call.testset; }
  const std::string& group() const { return call.group; }

  // arguments holds the other arguments: DOMjudge's and Kattis's
  // input_validator_flags (BAPCtools' --constraints_file PATH taken out).
  const std::vector<std::string> arguments;

 private:
  std::vector<std::string> argumentsOf(int argc, char* argv[]) {
    if (detail::BUILT_PROTOCOL == detail::JUDGE_KATTIS) {
      std::vector<std::string> all;
      for (int i = 1; i < argc; ++i) all.push_back(argv[i] != NULL ? argv[i] : "");
      return all;
    }
    return detail::polygonArguments(argc, argv, call);
  }

  template <Lang LANG>
  static void endInvalid(const char* message, int line, int position) {
    std::fflush(stdout);
    const std::string text = detail::framed(detail::INPUT_FILE, LANG, message, line, position);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::exit(detail::BUILT_PROTOCOL == detail::JUDGE_KATTIS ? 43 : 3);
  }
};

}  // namespace qel

#endif  // QEL_VALIDATOR_H
