// qel/interactor.h: interaction: the dialogue with the contestant's program.
#ifndef QEL_INTERACTOR_H
#define QEL_INTERACTOR_H

#include "qel/protocol.h"
#include "qel/scanner.h"

namespace qel {

// ---------------------------------------------------------------------------
// Interaction. An interactor talks with the contestant's program and ends
// with a verdict as a checker does. Its calls:
//   Polygon   interactor INPUT OUTPUT [ANSWER [RESULT [-appes]]], the
//             contestant on standard input and output; OUTPUT is the file
//             for the checker that runs afterwards (report);
//   Kattis    interactor INPUT ANSWER FEEDBACK_DIR, wired the same way;
//   CMS       manager FIFO_FROM_USER FIFO_TO_USER < INPUT, a Communication
//             task with one contestant process.
// ---------------------------------------------------------------------------

namespace detail {

// The two streams to and from the contestant.
struct Channel {
  FILE* in;
  FILE* out;
};

#if defined(__GLIBC__)
// A FIFO read end opened before any writer reads as ended until one comes;
// waiting in poll first, which reports the end only once a writer has come
// and gone, reads it as a pipe: the contestant's output, whenever it starts.
inline ssize_t readWhenWritten(void* cookie, char* buffer, size_t size) {
  const int fd = *static_cast<int*>(cookie);
  for (;;) {
    struct pollfd ready = {fd, POLLIN, 0};
    if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return -1;
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || (errno != EAGAIN && errno != EINTR)) return got;
  }
}
inline int closeDescriptor(void* cookie) { return ::close(*static_cast<int*>(cookie)); }

// fifoDescriptor holds the FIFO's descriptor for its stream: one channel per
// program, and nothing allocated that a verdict's exit would leave behind.
inline int& fifoDescriptor() {
  static int fd = -1;
  return fd;
}
#endif

// openFifos opens CMS's FIFOs without depending on the order in which the
// contestant opens its ends: the reading end is opened first without
// waiting, so that a contestant opening its output first does not block;
// then the writing end, which waits for the contestant's reading end. The
// reading end is read through poll (readWhenWritten), so that no read sees
// an end of file before the contestant's output is there, and none is
// missed when the contestant has written and gone before the manager reads.
inline Channel openFifos(const std::string& fromUser, const std::string& toUser) {
  Channel channel = {NULL, NULL};
#if defined(__unix__) || defined(__APPLE__)
  const int early = ::open(fromUser.c_str(), O_RDONLY | O_NONBLOCK);
  if (early < 0)
    judgeFailure("the FIFO %s cannot be opened: %s", fromUser.c_str(), std::strerror(errno));
#endif
  channel.out = std::fopen(toUser.c_str(), "wb");
  if (channel.out == NULL)
    judgeFailure("the FIFO %s cannot be opened: %s", toUser.c_str(), std::strerror(errno));
#if defined(__GLIBC__)
  cookie_io_functions_t io = {readWhenWritten, NULL, NULL, closeDescriptor};
  fifoDescriptor() = early;
  channel.in = fopencookie(&fifoDescriptor(), "rb", io);
#elif defined(__unix__) || defined(__APPLE__)
  // Elsewhere the end is opened again, waiting for the contestant's writer.
  channel.in = std::fopen(fromUser.c_str(), "rb");
  ::close(early);
#else
  channel.in = std::fopen(fromUser.c_str(), "rb");
#endif
  if (channel.in == NULL)
    judgeFailure("the FIFO %s cannot be opened: %s", fromUser.c_str(), std::strerror(errno));
  return channel;
}

inline Channel channelOf(const Call& call) {
#if defined(SIGPIPE)
  // A contestant that stops reading makes a write fail with EPIPE instead of
  // ending the interactor.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  if (call.protocol == JUDGE_CMS) return openFifos(call.output, call.toContestant);
  Channel channel = {stdin, stdout};
  return channel;
}

}  // namespace detail

// Interactor opens the test's input (strict, a fault there is a judge
// failure) and reads the contestant lazily, so that no read waits for more
// than it needs, with "\r\n" taken as a line end; a malformed line from the
// contestant is a presentation error (a wrong answer on DOMjudge and Kattis)
// with its line and position. A contestant that stops reading is judged by
// what it wrote, not a crash: SIGPIPE is ignored where it exists, and send() checks
// every write.
class Interactor {
 public:
  Interactor(int argc, char* argv[], Lang lang = ENGLISH)
      : call(detail::callOf(argc, argv, detail::INTERACTOR)),
        input(detail::openToRead(call.input, detail::INPUT_FILE),
              detail::endFunctionOf(detail::INPUT_FILE, lang), lang),
        channel(detail::channelOf(call)),
        contestant(channel.in, detail::endFunctionOf(detail::OUTPUT_FILE, lang), lang),
        output(contestant),
        answerPath(call.answer),
        forChecker(NULL),
        answerLang(lang),
        stoppedReading(false) {
    input.setReadError(detail::readFailure,
                       call.input.empty() ? "standard input" : call.input.c_str());
    contestant.setInteractive(true);
    contestant.setCrlf(true);
    contestant.setReadError(detail::readFailure, "the contestant's output");
    if (detail::rowOf(call.protocol).checkerFollows) {
      forChecker = std::fopen(call.output.c_str(), "wb");
      if (forChecker == NULL)
        judgeFailure("output %s cannot be written: %s", call.output.c_str(), std::strerror(errno));
    }
  }

  // An interactor that returns from main without a verdict has not judged: a
  // judge failure, as for a checker.
  ~Interactor() {
    if (forChecker != NULL) std::fclose(forChecker);
    judgeFailure("the interactor ended without a verdict");
  }

  Interactor(const Interactor&) = delete;
  Interactor& operator=(const Interactor&) = delete;

 private:
  const detail::Call call;  // read first: a fault in it is reported where the judge looks

 public:
  Scanner input;  // the test's input

 private:
  detail::Channel channel;  // opened before the contestant's scanner adopts its input

 public:
  Scanner contestant;      // what the contestant writes
  Scanner& output;         // contestant, under the name a checker gives it
  std::string answerPath;  // the answer file's path, or "" (CMS passes none; Polygon may not)

  // answer returns a scanner over the answer file (opened at the first call,
  // "\r\n" a line end, a fault in it a judge failure), for an interactor that
  // judges by itself; on a call without an answer file it is a judge failure.
  Scanner& answer() {
    if (answerScanner.get() != NULL) return *answerScanner;
    if (answerPath.empty()) judgeFailure("the judge gave the interactor no answer file");
    FILE* file = detail::openToRead(answerPath, detail::ANSWER_FILE);
    answerScanner.reset(
        new Scanner(file, detail::endFunctionOf(detail::ANSWER_FILE, answerLang), answerLang));
    answerScanner->setCrlf(true);
    answerScanner->setReadError(detail::readFailure, answerPath.c_str());
    return *answerScanner;
  }

  // checkerFollows tells whether the judge runs a checker on the file that
  // report writes (Polygon's protocol); elsewhere the interactor judges alone.
  bool checkerFollows() const { return detail::rowOf(call.protocol).checkerFollows; }

  // send writes printf's text to the contestant and flushes it. A
  // contestant that no longer reads (a broken pipe) gets nothing more: the
  // interactor reads on, and what the contestant wrote decides, so that the
  // verdict does not depend on when it stopped. Any other write error, and a
  // send after closeChannel, is a judge failure.
  QEL_DETAIL_PRINTF_FORMAT(2, 3) void send(const char* format, ...) {
    if (stoppedReading) return;
    QEL_DETAIL_FORMAT_MESSAGE(text, format);
    if (channel.out == NULL) judgeFailure("the interactor sent after closing the channel");
    if (std::fwrite(text.data(), 1, text.size(), channel.out) == text.size() &&
        std::fflush(channel.out) == 0)
      return;
    writeFailed(errno);
  }

  // closeChannel closes the stream to the contestant, which then sees the
  // end of its input: the dialogue is over. No verdict touches it afterwards.
  void closeChannel() {
    if (channel.out == NULL) return;
    const bool flushed = stoppedReading || std::fflush(channel.out) == 0;
    const int reason = errno;
    if (channel.out == stdout) detail::ending().stdoutClosed = true;
    std::fclose(channel.out);
    channel.out = NULL;
    if (!flushed) writeFailed(reason);
  }

  // report writes printf's text to the file for the checker (Polygon's
  // OUTPUT); a failed write is a judge failure. Where no checker follows
  // (DOMjudge, Kattis, CMS) nothing is written, and an acceptance afterwards
  // is a judge failure: the answer would go unjudged.
  QEL_DETAIL_PRINTF_FORMAT(2, 3) void report(const char* format, ...) {
    if (forChecker == NULL) {
      detail::judging().leftToChecker = true;
      return;
    }
    QEL_DETAIL_FORMAT_MESSAGE(text, format);
    if (std::fwrite(text.data(), 1, text.size(), forChecker) != text.size() ||
        std::fflush(forChecker) != 0)
      judgeFailure("the output for the checker cannot be written: %s", std::strerror(errno));
  }

 private:
  // writeFailed: a broken pipe is the contestant's doing, and stops the
  // writing; anything else (a full disk, a closed descriptor) the judge's.
  void writeFailed(int reason) {
    if (reason != EPIPE)
      judgeFailure("the interactor cannot write to the contestant: %s", std::strerror(reason));
    stoppedReading = true;
    if (channel.out != NULL) std::clearerr(channel.out);
  }

  FILE* forChecker;
  Lang answerLang;
  bool stoppedReading;
  std::unique_ptr<Scanner> answerScanner;
};

}  // namespace qel

#endif  // QEL_INTERACTOR_H
