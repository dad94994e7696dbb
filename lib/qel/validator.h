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
// (msgNotEof otherwise); then the program ends as valid. A program that
// ends otherwise (exit, quick_exit) before the input is read to its end
// ends as invalid just so. A failure of the validator itself (standard
// input closed or unreadable, a report that cannot be written) is never an
// invalid input: "qel: validator failure: WHAT" on standard error, exit
// status 1 (neither 42 nor 43 for DOMjudge and Kattis).
class Validator {
 public:
  Validator(int argc, char* argv[], Lang lang = ENGLISH)
      : call(),
        input(stdin, lang == POLISH ? endInvalid<POLISH> : endInvalid<ENGLISH>, lang),
        arguments(detail::withoutConstraintsFile(argumentsOf(argc, argv))) {
    guardStandardInput();
    input.setInteractive(false);  // a test on a pipe is read ahead like a file
    input.setReadError(readFailed, "standard input");
    watchEnding();
    live() = this;
  }

  ~Validator() {
    input.readEof();
    live() = NULL;
    std::fflush(stdout);
    std::exit(detail::rowOf(detail::BUILT_PROTOCOL).validInput);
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
    if (detail::rowOf(detail::BUILT_PROTOCOL).validatorFlags) {
      std::vector<std::string> all;
      for (int i = 1; i < argc; ++i) all.push_back(argv[i] != NULL ? argv[i] : "");
      return all;
    }
    return detail::polygonArguments(argc, argv, call);
  }

  // live is the validator whose input has not been judged yet, if any.
  static Validator*& live() {
    static Validator* validator = NULL;
    return validator;
  }

  // failure ends the program for a fault of the validator, not of the test.
  [[noreturn]] static void failure(const std::string& what) {
    live() = NULL;
    detail::failWith(1, "qel: validator failure: " + what);
  }

  static void readFailed(const char* source, const char* reason) {
    failure(std::string(source) + " cannot be read: " + reason);
  }

  // guardStandardInput refuses a closed standard input, which would read as
  // an empty test; the other standard descriptors, closed, are held with
  // /dev/null so that no file opened later takes their place.
  static void guardStandardInput() {
#if defined(__unix__) || defined(__APPLE__)
    const bool closed = fcntl(0, F_GETFD) == -1 && errno == EBADF;
    detail::guardDescriptors(false, false, false);
    if (closed) failure("standard input is closed");
#endif
  }

  // unjudged rejects, at the program's end by exit or quick_exit, an input
  // that main left before reading it to its end; one read whole keeps the
  // status the program chose.
  static void unjudged() {
    Validator* const validator = live();
    if (validator == NULL) return;
    detail::ending().exiting = true;  // exit is under way: leave with _Exit
    validator->input.readEof();
    live() = NULL;
  }

  static void watchEnding() {
    static const bool watched = std::atexit(unjudged) == 0;
    (void)watched;
#if defined(__GLIBC__)
    static const bool quickWatched = at_quick_exit(unjudged) == 0;
    (void)quickWatched;
#endif
  }

  template <Lang LANG>
  static void endInvalid(const char* message, int line, int position) {
    live() = NULL;
    std::fflush(stdout);
    const std::string text = detail::framed(detail::INPUT_FILE, LANG, message, line, position);
    std::fprintf(stderr, "%s\n", text.c_str());
    detail::leave(detail::rowOf(detail::BUILT_PROTOCOL).invalidInput);
  }
};

}  // namespace qel

#endif  // QEL_VALIDATOR_H
