// Lazy reading, for interaction with another program: it takes only what a
// read must look at, and gives exactly what reading ahead gives.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support.h"

using qeltest::Outcome;
using qeltest::ScanError;

namespace {

std::string randomText(qel::Random& r, int length) {
  const std::string pieces[] = {" ",
                                "\t",
                                "\n",
                                "\r\n",
                                "\r",
                                "0",
                                "7",
                                "123",
                                "-",
                                "-4",
                                "00",
                                ".",
                                "5.25",
                                "1e5",
                                "x",
                                "abc",
                                std::string(1, '\0'),
                                "99999999999"};
  std::string text;
  while (static_cast<int>(text.size()) < length)
    text += r.pick(std::vector<std::string>(std::begin(pieces), std::end(pieces)));
  return text;
}

// One read of a random program, described by its outcome.
std::string step(qel::Scanner& s, qel::Random& r) {
  char buf[64];
  switch (r.randInt(0, 16)) {
    case 0:
      return std::to_string(s.readInt(r.randInt(-100, 0), r.randInt(0, 100000)));
    case 1:
      return std::to_string(s.readLL(LLONG_MIN, LLONG_MAX));
    case 2:
      return std::to_string(s.readULL(0, r.randULL(0, 1000)));
    case 3:
      std::snprintf(buf, sizeof buf, "%.17g", s.readDouble(-1e6, 1e6));
      return buf;
    case 4:
      s.readSpace();
      return "space";
    case 5:
      s.readEoln();
      return "eoln";
    case 6:
      s.readEof();
      return "eof";
    case 7:
      s.readEofOrEoln();
      return "eof or eoln";
    case 8:
      return std::to_string(s.skipWhitespaces());
    case 9:
      return std::to_string(s.skipWhitespacesUntilEOLN());
    case 10:
      return std::string(1, s.readChar());
    case 11: {
      const int n = s.readString(buf, r.randInt(1, 8));
      return std::string(buf, static_cast<size_t>(n));
    }
    case 12: {
      const int n = s.readLine(buf, r.randInt(1, 8));
      return std::string(buf, static_cast<size_t>(n));
    }
    case 13:
      return s.readToken();
    case 14:
      std::snprintf(buf, sizeof buf, "%.17g", s.readLenientDouble());
      return buf;
    case 15:
      return s.isEOF() ? "EOF" : "more";
    default: {
      std::string line;
      return s.readLine(line) ? line + "|" : line;
    }
  }
}

// Both modes, on random texts and random programs of reads, with and without
// "\r\n" line ends: the same outcome after every read, errors included.
TEST(Interactive, LazyReadingGivesWhatReadingAheadGives) {
  qel::Random texts(5);
  for (int round = 0; round < 400; ++round) {
    const std::string text = randomText(texts, texts.randInt(0, 3000));
    const bool crlf = texts.randInt(0, 1) == 1;
    const unsigned seed = texts.randUInt();
    std::vector<std::string> seen[2];
    for (int lazy = 0; lazy < 2; ++lazy) {
      qel::Random program(seed);
      std::unique_ptr<qel::Scanner> s = qeltest::scannerOn(text);
      s->setCrlf(crlf);
      s->setInteractive(lazy == 1);
      try {
        for (int i = 0; i < 200; ++i) seen[lazy].push_back(step(*s, program));
        const std::pair<int, int> at = qeltest::positionOf(*s);
        seen[lazy].push_back("at " + std::to_string(at.first) + ":" + std::to_string(at.second));
      } catch (const ScanError& e) {
        seen[lazy].push_back(e.message + " at " + std::to_string(e.line) + ":" +
                             std::to_string(e.position));
      }
    }
    ASSERT_EQ(seen[0], seen[1]) << "round " << round;
  }
}

// The lazy reader asks its file for one character ahead at most (two for a
// "\r\n"), seen on a stream that holds nothing read ahead.
TEST(Interactive, LazyReaderTakesOnlyWhatItLooksAt) {
  const std::string text = "12 345\nabc\r\n\r\nxyz";
  FILE* f = qeltest::unbufferedStreamOf(text);
  qel::Scanner s(f, qeltest::throwingEnd, qel::ENGLISH);
  s.setInteractive(true);
  s.setCrlf(true);
  EXPECT_EQ(0, std::ftell(f));
  EXPECT_EQ(12, s.readInt(0, 100));
  EXPECT_EQ(3, std::ftell(f));  // the space after 12 was looked at
  s.readSpace();
  EXPECT_EQ(3, std::ftell(f));
  EXPECT_EQ(345, s.readInt(0, 1000));
  s.readEoln();
  EXPECT_EQ(7, std::ftell(f));
  EXPECT_EQ("abc", s.readToken());
  EXPECT_EQ(11, std::ftell(f));
  s.readEoln();  // "\r\n": both looked at
  EXPECT_EQ(12, std::ftell(f));
  s.readEoln();
  EXPECT_EQ(14, std::ftell(f));
  EXPECT_EQ('x', s.readChar());
  EXPECT_EQ(15, std::ftell(f));
}

// On a pipe whose writer stays open, reads that need only what was written
// return: the scanner chooses lazy reading for pipes by itself.
TEST(Interactive, PipesDoNotWaitForUnneededInput) {
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  ASSERT_EQ(4, write(fds[1], "5\nab", 4));
  const pid_t child = fork();
  ASSERT_LE(0, child);
  if (child == 0) {
    close(fds[1]);
    qel::Scanner s(fdopen(fds[0], "r"), qel::ENGLISH);
    const int n = s.readInt(1, 10);
    s.readEoln();
    const char a = s.readChar();
    _exit(n == 5 && a == 'a' ? 0 : 1);
  }
  int status = -1;
  for (int waited = 0; waited < 100 && waitpid(child, &status, WNOHANG) == 0; ++waited)
    usleep(50000);
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the reader waited for input it did not need";
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
