// qel/process.h: how a program ends: the fatal path of programming errors, the exit of failures,
// standard output checked at the end.
#ifndef QEL_PROCESS_H
#define QEL_PROCESS_H

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qel {

// ---------------------------------------------------------------------------
// How a program ends. Every way the library ends a program passes here:
//   abortWith   a programming error (bounds in the wrong order, a request no
//               draw can meet, a malformed pattern): the message, then
//               abort, in every build;
//   failWith    a failure of the program itself, not of its data (a report
//               that cannot be written, a usage error): the message, then
//               the status;
//   leave       an exit with a status, also from inside exit's handlers;
// and the check that a program's standard output was written, registered
// as any program that includes the library starts. The verdicts of the
// judges' protocols, built on these, are protocol.h's.
// ---------------------------------------------------------------------------

namespace detail {

// How the program ends; with nothing to destroy, so that the handlers that
// run at exit can read it after every destructor.
struct Ending {
  const char* program;  // "checker" or "interactor" once a front end runs, else NULL
  bool verdictGiven;    // quit has begun
  bool exiting;         // the program is already ending (exit): leave with _Exit
  bool stdoutClosed;    // the interactor closed its channel on standard output
  // Run before an acceptance (accept, partial) is reported, with its target:
  // the checker's test that nothing but whitespace follows the answer. It
  // ends the program itself when the acceptance must not stand.
  void (*beforeAcceptance)(void* target);
  void* acceptanceTarget;
  // The exit status of a failure of the program itself: 1, or the
  // protocol's judge failure once a checker or an interactor runs, so that
  // no such failure passes for a verdict on the data (a validator's
  // "invalid" among them).
  int failureStatus;
};

inline Ending& ending() {
  static Ending state = {NULL, false, false, false, NULL, NULL, 1};
  return state;
}

// failureStatus is ending().failureStatus.
inline int& failureStatus() { return ending().failureStatus; }

// leave ends the program with status; inside exit's own handlers, where
// exit may not be called again, with _Exit after flushing standard output.
[[noreturn]] inline void leave(int status) {
  if (!ending().exiting) std::exit(status);
  if (!ending().stdoutClosed) std::fflush(stdout);
  std::_Exit(status);
}

// abortWith ends the program for a programming error: standard output
// flushed first, so that nothing it printed is lost, then text and a line
// feed on standard error, then abort.
[[noreturn]] inline void abortWith(const std::string& text) {
  if (!ending().stdoutClosed) std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}

// failWith ends the program for a failure of its own with status: standard
// output flushed, text and a line feed on standard error.
[[noreturn]] inline void failWith(int status, const std::string& text) {
  if (!ending().stdoutClosed) std::fflush(stdout);
  std::fprintf(stderr, "%s\n", text.c_str());
  leave(status);
}

// checkStandardOutput ends a program other than a checker or an interactor
// (a generator, a validator) whose standard output could not all be written
// with status 1 and a message, whatever status it chose: a test that was not
// written must not pass as written.
inline void checkStandardOutput() {
  const Ending& state = ending();
  if (state.program != NULL || state.stdoutClosed) return;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
  std::fprintf(stderr, "qel: standard output cannot be written: %s\n", std::strerror(errno));
  std::_Exit(1);
}

// watchStandardOutput registers the check once, as the program starts, so
// that it runs after everything that main and later destructors wrote.
inline bool watchStandardOutput() {
  static const bool registered = std::atexit(checkStandardOutput) == 0;
  return registered;
}
static const bool standardOutputWatched = watchStandardOutput();

}  // namespace detail

}  // namespace qel

#endif  // QEL_PROCESS_H
