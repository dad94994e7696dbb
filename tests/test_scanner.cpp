// The character source and the scanner's layout checks, text reads and error path.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support.h"

using qel::Reader;
using qel::Scanner;
using qeltest::err;
using qeltest::ok;
using qeltest::Outcome;
using qeltest::outcomeOf;
using qeltest::scannerOn;
using qeltest::streamOf;

namespace {

// Renders the character a read left next, or the end of the file.
std::string next(Scanner& s) {
  if (s.isEOF()) return "|EOF";
  return std::string("|") + s.readChar();
}

TEST(Reader, CountsLinesAndPositions) {
  Reader r(streamOf("ab\nxy"));
  EXPECT_EQ(1, r.getLine());
  EXPECT_EQ(1, r.getPosition());
  EXPECT_EQ('a', r.read(false));  // a peek moves nothing
  EXPECT_EQ(1, r.getPosition());
  EXPECT_EQ('a', r.read(true));
  EXPECT_EQ('b', r.read(true));
  EXPECT_EQ(1, r.getLine());
  EXPECT_EQ(3, r.getPosition());
  EXPECT_EQ('\n', r.read(true));
  EXPECT_EQ(2, r.getLine());
  EXPECT_EQ(1, r.getPosition());
  EXPECT_EQ('x', r.read(true));
  EXPECT_EQ(2, r.getLine());
  EXPECT_EQ(2, r.getPosition());
  EXPECT_FALSE(r.isEOF());
  EXPECT_EQ('y', r.read(true));
  EXPECT_TRUE(r.isEOF());
  EXPECT_EQ('\0', r.read(false));
}

// The reader reads nothing before the first look, then runs at most a
// buffer (SIZE - 1 characters) ahead of the reading position, and reads
// again only when its unread characters run out.
// From a pipe the reader reads what the pipe holds once a read has what it
// needs: numbers and lines that arrive in pieces, split anywhere, read as
// from a file, to the end (the writer's close), with the same lines and
// positions.
#if defined(__unix__) || defined(__APPLE__)  // pipes and SIGPIPE
TEST(Reader, ReadsAPipeThatFillsInPieces) {
  std::string text;
  for (int i = 0; i < 30000; ++i)
    text += std::to_string(i * 7919 % 1000003) + (i % 10 == 9 ? "\n" : " ");
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  signal(SIGPIPE, SIG_IGN);  // a reader that stops early ends the writer
  std::thread writer([&text, &ends] {
    qel::Random r(5);
    for (size_t at = 0; at < text.size();) {
      const size_t n = std::min(text.size() - at, static_cast<size_t>(r.randInt(1, 3000)));
      const ssize_t put = write(ends[1], text.data() + at, n);
      if (put < 0 && errno != EINTR) break;
      if (put > 0) at += static_cast<size_t>(put);
    }
    close(ends[1]);
  });
  {
    Scanner s(fdopen(ends[0], "rb"), qeltest::throwingEnd, qel::POLISH);
    s.setInteractive(false);
    try {
      for (int i = 0; i < 30000; ++i) {
        const int value = s.readInt(0, 1000002);
        if (value != i * 7919 % 1000003) {  // no ASSERT: the writer is joined below
          ADD_FAILURE() << "number " << i << ": " << value;
          break;
        }
        if (i % 10 == 9) {
          s.readEoln();
        } else {
          s.readSpace();
        }
      }
      EXPECT_EQ(3001, s.getLine());
      EXPECT_EQ(1, s.getPosition());
      s.readEof();
    } catch (const qeltest::ScanError& e) {
      ADD_FAILURE() << e.message << " at " << e.line << ":" << e.position;
    }
  }
  writer.join();
}
#endif

TEST(Reader, ReadsAtMostABufferAhead) {
  const long ahead = Reader::SIZE - 1, length = 3 * Reader::SIZE + 5;
  FILE* f = streamOf(std::string(static_cast<size_t>(length), 'a') + "b");
  Reader r(f);
  EXPECT_EQ(0, qeltest::readOffset(f));
  EXPECT_EQ('a', r.read(false));
  EXPECT_EQ(ahead, qeltest::readOffset(f));
  for (long i = 0; i < length; ++i) {
    ASSERT_EQ('a', r.read(true));
    ASSERT_LE(qeltest::readOffset(f) - (i + 1), ahead);
    ASSERT_GE(qeltest::readOffset(f) - (i + 1), 0);
  }
  EXPECT_EQ(length + 1, qeltest::readOffset(f));
  EXPECT_EQ('b', r.read(true));
  EXPECT_TRUE(r.isEOF());
  EXPECT_EQ(length + 2, r.getPosition());
}

// peekSecond, kept for the programs built against it, is peekAt(1): the
// character after the next, '\0' past the end, also where it lies beyond the
// characters read so far (the 999 ahead, or the last one).
TEST(Reader, PeekSecondIsTheCharacterAfterTheNext) {
  const std::string texts[] = {"", "a", "ab", std::string(998, 'a') + "bc",
                               std::string(999, 'a') + "bcd"};
  for (const std::string& text : texts) {
    Reader r(streamOf(text));
    for (size_t at = 0; at <= text.size(); ++at) {
      const char expected = at + 1 < text.size() ? text[at + 1] : '\0';
      ASSERT_EQ(expected, r.peekSecond()) << "at " << at << " of " << text.size();
      ASSERT_EQ(expected, r.peekAt(1)) << "at " << at << " of " << text.size();
      if (at < text.size()) {
        ASSERT_EQ(text[at], r.read(true));
      }
    }
    EXPECT_TRUE(r.isEOF());
  }
}

#if defined(__GLIBC__)
// A stream of `lineFeeds` line feeds, then `spaces` spaces, then "x", made
// as it is read (glibc's fopencookie).
FILE* longWhitespace(long long lineFeeds, long long spaces) {
  struct Source {
    long long lineFeeds, spaces;
    bool done;
  };
  cookie_io_functions_t io = {};
  io.read = [](void* cookie, char* buf, size_t size) -> ssize_t {
    Source* s = static_cast<Source*>(cookie);
    long long* left = s->lineFeeds > 0 ? &s->lineFeeds : &s->spaces;
    if (*left == 0) {
      if (s->done || size == 0) return 0;
      s->done = true;
      buf[0] = 'x';
      return 1;
    }
    const size_t n = *left < static_cast<long long>(size) ? static_cast<size_t>(*left) : size;
    std::memset(buf, left == &s->lineFeeds ? '\n' : ' ', n);
    *left -= static_cast<long long>(n);
    return static_cast<ssize_t>(n);
  };
  io.close = [](void* cookie) -> int {
    delete static_cast<Source*>(cookie);
    return 0;
  };
  FILE* f = fopencookie(new Source{lineFeeds, spaces, false}, "r", io);
  if (f != NULL) setvbuf(f, NULL, _IOFBF, 1 << 20);
  return f;
}
#endif

// Line and position are counted past INT_MAX and reported as INT_MAX, and so
// is the count a skip returns. Four gigabytes of whitespace: only in
// optimised, unsanitised builds.
TEST(Reader, CountsSaturateBeyondIntMax) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the endless stream needs glibc's fopencookie";
#else
#if !defined(NDEBUG) || defined(QEL_SANITIZED) || defined(QEL_NO_SIMD)
  GTEST_SKIP() << "too slow in this build";
#endif
  const long long beyond = static_cast<long long>(INT_MAX) + 3;
  Scanner s(longWhitespace(beyond, beyond), qeltest::throwingEnd, qel::POLISH);
  EXPECT_EQ(INT_MAX, s.skipWhitespaces());
  EXPECT_EQ(std::make_pair(INT_MAX, INT_MAX), qeltest::positionOf(s));
#endif
}

TEST(Scanner, SkipsWhitespaceAcrossRingWraps) {
  std::unique_ptr<Scanner> s = scannerOn(std::string(2500, ' ') + "7");
  EXPECT_EQ(2500, s->skipWhitespaces());
  std::unique_ptr<Scanner> t = scannerOn(std::string(2500, ' ') + "7");
  t->skipWhitespaces();
  EXPECT_EQ(std::make_pair(1, 2501), qeltest::positionOf(*t));
  EXPECT_EQ(7, s->readInt(0, 9));
  EXPECT_TRUE(s->isEOF());
}

struct LayoutCase {
  const char* name;
  std::string text;
  std::function<std::string(Scanner&)> read;
  Outcome expected;
};

std::vector<LayoutCase> layoutCases() {
  auto eof = [](Scanner& s) {
    s.readEof();
    return std::string("ok");
  };
  auto eoln = [](Scanner& s) {
    s.readEoln();
    return "ok" + next(s);
  };
  auto eofOrEoln = [](Scanner& s) {
    s.readEofOrEoln();
    return "ok" + next(s);
  };
  auto space = [](Scanner& s) {
    s.readSpace();
    return "ok" + next(s);
  };
  auto tab = [](Scanner& s) {
    s.readTab();
    return "ok" + next(s);
  };
  // Each read is sequenced before next() looks at what it left.
  auto chr = [](Scanner& s) {
    std::string taken(1, s.readChar());
    return taken + next(s);
  };
  auto skip = [](Scanner& s) {
    std::string count = std::to_string(s.skipWhitespaces());
    return count + next(s);
  };
  auto skipLine = [](Scanner& s) {
    std::string count = std::to_string(s.skipWhitespacesUntilEOLN());
    return count + next(s);
  };
  const std::string zero(1, '\0');
  return {
      {"EmptyEof", "", eof, ok("ok")},
      {"EmptyEofOrEoln", "", eofOrEoln, ok("ok|EOF")},
      {"EmptyEoln", "", eoln, err("Brak konca linii", 1, 1)},
      {"EmptyChar", "", chr, err("Brak znaku - EOF", 1, 1)},
      {"EofOnText", "x", eof, err("Brak konca pliku", 1, 1)},
      {"EofAfterLines", "\n\nab",
       [](Scanner& s) {
         s.skipWhitespaces();
         s.readChar();
         s.readEof();
         return std::string("ok");
       },
       err("Brak konca pliku", 3, 2)},
      {"Eoln", "\nx", eoln, ok("ok|x")},
      {"EolnOnCarriageReturn", "\r\n", eoln, err("Brak konca linii", 1, 1)},
      {"EofOrEolnTakesLineFeed", "\nx", eofOrEoln, ok("ok|x")},
      {"EofOrEolnOnText", "x", eofOrEoln, err("Brak konca linii i brak konca pliku", 1, 1)},
      {"EofOrEolnOnZeroByte", zero, eofOrEoln, err("Brak konca linii i brak konca pliku", 1, 1)},
      {"Space", " x", space, ok("ok|x")},
      {"SpaceOnTab", "\t", space, err("Brak spacji", 1, 1)},
      {"Tab", "\tx", tab, ok("ok|x")},
      {"TabOnSpace", " ", tab, err("Brak znaku tabulacji", 1, 1)},
      {"CharTakesWhitespace", "\nx", chr, ok("\n|x")},
      {"CharTakesZeroByte", zero + "x", chr, ok(zero + "|x")},
      {"SkipAll", " \t\n x", skip, ok("4|x")},
      {"SkipNothing", "x ", skip, ok("0|x")},
      {"SkipStopsAtCarriageReturn", " \r", skip, ok("1|\r")},
      {"SkipUntilEolnLeavesLineFeed", " \t \nx", skipLine, ok("3|\n")},
      {"SkipUntilEolnToEnd", " \t", skipLine, ok("2|EOF")},
  };
}

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, Reads) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(c.expected, outcomeOf(c.text, c.read));
}

INSTANTIATE_TEST_SUITE_P(Scanner, Layout, ::testing::ValuesIn(layoutCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) {
                           return std::string(i.param.name);
                         });

struct TextCase {
  std::string text;
  bool line;  // readLine, else readString
  int len;
  std::string stored;
  std::string after;  // the rest of the file, read character by character
  int nextLine;
  int nextPosition;
};

TEST(Scanner, ReadsStringsAndLines) {
  const std::string zero(1, '\0');
  const std::vector<TextCase> cases = {
      {"abcdef ghi", false, 4, "abc", "def ghi", 1, 4},
      {" abc", false, 10, "", " abc", 1, 1},
      {"abc", false, 10, "abc", "", 1, 4},
      {"ab\tc", false, 1, "", "ab\tc", 1, 1},
      {"ab c\nxyz", true, 100, "ab c", "xyz", 2, 1},
      {"abcd\n", true, 3, "ab", "cd\n", 1, 3},
      {"ab\ncd", true, 3, "ab", "cd", 2, 1},
      {"a\r\nb", true, 10, "a\r", "b", 2, 1},
      {"\n\n", true, 10, "", "\n", 2, 1},
      {"abc" + zero + "def", true, 100, "abc" + zero + "def", "", 1, 8},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<Scanner> s = scannerOn(c.text);
    std::vector<char> buf(c.len + 1, 'X');
    int n = c.line ? s->readLine(buf.data(), c.len) : s->readString(buf.data(), c.len);
    EXPECT_EQ(static_cast<int>(c.stored.size()), n);
    EXPECT_EQ(c.stored, std::string(buf.data(), n));
    EXPECT_EQ('\0', buf[n]);
    EXPECT_EQ('X', buf[c.len]);  // nothing written past len
    EXPECT_EQ(std::make_pair(c.nextLine, c.nextPosition), qeltest::positionOf(*s));
    std::unique_ptr<Scanner> t = scannerOn(c.text);
    std::vector<char> again(c.len + 1);
    if (c.line) {
      t->readLine(again.data(), c.len);
    } else {
      t->readString(again.data(), c.len);
    }
    std::string rest;
    while (!t->isEOF()) rest += t->readChar();
    EXPECT_EQ(c.after, rest);
  }
}

// A zero byte looks like the end of the input to every check built on peeking,
// but it is still a character.
TEST(Scanner, ZeroByteIsNoNumberButNotEof) {
  const std::string text = std::string(1, '\0') + "5";
  EXPECT_EQ(err("Brak liczby", 1, 1),
            outcomeOf(text, [](Scanner& s) { return std::to_string(s.readInt(0, 9)); }));
  EXPECT_EQ(ok("0"), outcomeOf(text, [](Scanner& s) { return std::to_string(s.isEOF()); }));
}

TEST(Scanner, EnglishMessages) {
  EXPECT_EQ(err("Not EOF", 1, 1), outcomeOf(
                                      "x",
                                      [](Scanner& s) {
                                        s.readEof();
                                        return std::string();
                                      },
                                      qel::ENGLISH));
  EXPECT_EQ(err("Not EOLN", 1, 2), outcomeOf(
                                       "ab",
                                       [](Scanner& s) {
                                         s.readChar();
                                         s.readEoln();
                                         return std::string();
                                       },
                                       qel::ENGLISH));
}

// The file is closed before the end function runs, and only once: a scanner
// whose end function threw is destroyed without touching the file again.
TEST(Scanner, ErrorClosesTheFileOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no fcntl to tell a closed descriptor";
#else
  FILE* f = streamOf("x");
  const int fd = fileno(f);
  {
    Scanner s(f, qeltest::throwingEnd, qel::POLISH);
    EXPECT_THROW(s.readEof(), qeltest::ScanError);
    EXPECT_EQ(-1, fcntl(fd, F_GETFD));
  }
#endif
}

// takeShortTokens hands over the plain short tokens and stops before any
// other, or before one that take refuses; read on the usual way from there,
// the tokens are a plain reader's, and so are the line and position after
// each token read the usual way, whatever lines the batches took.
TEST(Scanner, ShortTokensInBatches) {
  std::mt19937 random(11);
  const std::string alphabet("abYz\r\0\x01~", 8),
      separators[] = {" ", " ", " ", "\n", "  ", "\t", "\r\n", " \n "};
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    const unsigned length = 1 + random() % 9;
    for (unsigned k = 0; k < length; ++k)
      text += random() % 6 == 0 ? alphabet[random() % alphabet.size()] : 'a';
    text += separators[random() % 8];
  }
  for (size_t most : {1, 4, 7}) {
    for (bool crlf : {false, true}) {
      SCOPED_TRACE(testing::Message() << "most " << most << (crlf ? ", crlf" : ""));
      std::unique_ptr<qel::Scanner> plain = qeltest::scannerOn(text, qel::ENGLISH);
      std::unique_ptr<qel::Scanner> s = qeltest::scannerOn(text, qel::ENGLISH);
      plain->setCrlf(crlf);
      s->setCrlf(crlf);
      std::vector<std::string> expected, found;
      std::vector<std::pair<int, int> > expectedAfter, foundAfter;
      while (!plain->seekEof()) {
        expected.push_back(plain->readToken());
        expectedAfter.push_back(std::make_pair(plain->getLine(), plain->getPosition()));
      }
      size_t batched = 0;
      auto take = [&found, &foundAfter, &batched, &random, most](qel::ull word, size_t n) {
        if (random() % 8 == 0) return false;
        char bytes[8];
        std::memcpy(bytes, &word, sizeof bytes);
        EXPECT_TRUE(n >= 1 && n <= most);
        EXPECT_EQ(std::string(8 - n, '\0'), std::string(bytes + n, 8 - n)) << "zeros after";
        found.push_back(std::string(bytes, n));
        foundAfter.push_back(std::make_pair(0, 0));  // not told within a batch
        ++batched;
        return true;
      };
      while (found.size() <= expected.size()) {
        const size_t before = batched;
        const long long taken = s->takeShortTokens(most, take);
        EXPECT_EQ(static_cast<long long>(batched - before), taken) << "the count returned";
        if (s->seekEof()) break;
        found.push_back(s->readToken());
        foundAfter.push_back(std::make_pair(s->getLine(), s->getPosition()));
      }
      ASSERT_EQ(expected, found);
      EXPECT_GT(batched, most == 7 ? found.size() / 4 : 0);
      for (size_t i = 0; i < found.size(); ++i) {
        if (foundAfter[i].first != 0) {
          EXPECT_EQ(expectedAfter[i], foundAfter[i]) << "token " << i;
        }
      }
    }
  }
}

TEST(ScannerDeath, DefaultEndPrintsAndExits) {
  // Standard output is sent to standard error so that the death test sees it.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Scanner s(streamOf("x"), qel::ENGLISH);
        s.readEof();
      },
      ::testing::ExitedWithCode(1), "^ERROR\\(line: 1, position: 1\\): Not EOF\n$");
}

void returningEnd(const char*, int, int) {}

TEST(ScannerDeath, EndFunctionThatReturnsStillEndsTheRun) {
  EXPECT_EXIT(
      {
        Scanner s(streamOf("x"), returningEnd, qel::POLISH);
        s.readEof();
        std::fprintf(stderr, "read on after the error\n");
      },
      ::testing::ExitedWithCode(1), "^$");
}

TEST(ScannerDeath, ProgrammingAndSystemErrorsAbort) {
  EXPECT_DEATH(Reader("/nonexistent/qel-test-file"),
               "Assertion `\\(input = fopen\\(file, \"r\"\\)\\) != NULL' failed");
  EXPECT_DEATH(Scanner("/nonexistent/qel-test-file", qel::POLISH),
               "\\(input = fopen\\(file, \"r\"\\)\\) != NULL");
  EXPECT_DEATH(Scanner(static_cast<FILE*>(NULL), qel::POLISH), "Assertion `input != NULL' failed");
  EXPECT_DEATH(
      {
        Reader r(streamOf(""));
        r.read(true);
      },
      "Assertion `\\(head != tail\\) \\|\\| \\(!move\\)' failed");
  EXPECT_DEATH(
      {
        FILE* f = streamOf("x");
        close(fileno(f));
        Reader r(f);
      },
      "Assertion `fclose\\(input\\) == 0' failed");
  char buf[1];
  EXPECT_DEATH(scannerOn("abc")->readString(buf, 0), "Assertion `len >= 1' failed");
  EXPECT_DEATH(scannerOn("abc")->readLine(buf, -1), "Assertion `len >= 1' failed");
}

// Misuse that would read past the message table, call a null end function or
// read a wide stream as empty stops at construction, in every build.
TEST(ScannerDeath, MisuseIsCaughtAtConstruction) {
  EXPECT_DEATH(Scanner(streamOf("x"), static_cast<qel::Lang>(2)),
               "language == ENGLISH \\|\\| language == POLISH");
  EXPECT_DEATH(Scanner(streamOf("x"), static_cast<qel::EndFunction>(NULL), qel::ENGLISH),
               "endFunction != NULL");
  EXPECT_DEATH(Scanner("/nonexistent/qel-test-file", qel::POLISH),
               "qel: cannot open /nonexistent/qel-test-file: No such file or directory");
}

// A file of 2 GiB and more opens and reads on 32-bit builds too (large-file
// support): here a sparse file of 3 GiB, read at its start.
TEST(Scanner, FilesBeyondTwoGigabytesOpen) {
#ifdef _WIN32
  GTEST_SKIP() << "the sparse file is made with POSIX ftruncate";
#else
  char path[] = "/tmp/qel-large-XXXXXX";
#if defined(__GLIBC__) && !defined(__LP64__)
  const int fd = mkstemp64(path);  // off_t has 32 bits here
  ASSERT_LE(0, fd);
  const bool sized = ftruncate64(fd, static_cast<off64_t>(3) << 30) == 0;
#else
  const int fd = mkstemp(path);
  ASSERT_LE(0, fd);
  const bool sized = ftruncate(fd, static_cast<off_t>(3) << 30) == 0;
#endif
  const bool made = sized && write(fd, "7", 1) == 1;
  close(fd);
  if (!made) {
    unlink(path);
    GTEST_SKIP() << "this file system cannot hold a sparse file of 3 GiB";
  }
  {
    Scanner s(path, qeltest::throwingEnd, qel::ENGLISH);
    EXPECT_EQ(7, s.readInt(0, 9));
    EXPECT_FALSE(s.isEOF());
  }
  unlink(path);
#endif
}

#if defined(__GLIBC__)
// A stream that gives "12 " and then fails, as a disk might.
FILE* failingAfterThreeBytes() {
  cookie_io_functions_t io = {};
  io.read = [](void* cookie, char* buf, size_t size) -> ssize_t {
    bool* given = static_cast<bool*>(cookie);
    if (*given || size < 3) {
      errno = EIO;
      return -1;
    }
    *given = true;
    std::memcpy(buf, "12 ", 3);
    return 3;
  };
  io.close = [](void* cookie) -> int {
    delete static_cast<bool*>(cookie);
    return 0;
  };
  return fopencookie(new bool(false), "r", io);
}
#endif

// A file opened by its path is read as bytes on every system: no line-end
// translation of "\r\n", and byte 26 (which ends a text file on Windows) is
// a character like any other.
TEST(Scanner, PathsAreReadAsBytes) {
  const char* const path = "qel-bytes-test.txt";
  FILE* f = std::fopen(path, "wb");
  ASSERT_NE(nullptr, f);
  std::fputs(
      "a\r\nb\x1a"
      "c",
      f);
  std::fclose(f);
  std::string seen;
  {
    Scanner s(path, qeltest::throwingEnd, qel::ENGLISH);
    while (!s.isEOF()) seen += s.readChar();
  }
  std::remove(path);
  EXPECT_EQ(
      "a\r\nb\x1a"
      "c",
      seen);
}

// A read error in the middle of a file goes to the scanner's read error
// function, with the file's name and the reason, where one is set.
TEST(Scanner, ReadErrorsGoToTheirFunction) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the failing stream needs glibc's fopencookie";
#else
  struct ReadError {
    std::string source, reason;
  };
  Scanner s(failingAfterThreeBytes(), qeltest::throwingEnd, qel::ENGLISH);
  s.setReadError(
      [](const char* source, const char* reason) {
        throw ReadError{source, reason};
      },
      "tests/01.out");
  try {
    s.readInt(0, 99);
    ADD_FAILURE() << "the read error was not reported";
  } catch (const ReadError& e) {
    EXPECT_EQ("tests/01.out", e.source);
    EXPECT_EQ(std::strerror(EIO), e.reason);
  }
#endif
}

TEST(ScannerDeath, WideStreamIsRefused) {
  FILE* probe = std::tmpfile();  // not yet oriented: one byte written would make it bytes
  const bool orients = probe != NULL && fwide(probe, 1) > 0 && fwide(probe, 0) > 0;
  if (probe != NULL) std::fclose(probe);
  if (!orients) GTEST_SKIP() << "this C runtime does not keep a stream's orientation";
  EXPECT_DEATH(
      {
        FILE* f = std::tmpfile();
        fwide(f, 1);
        Scanner s(f, qel::ENGLISH);
      },
      "fwide\\(input, 0\\) <= 0");
}

// Once a stream has reported its end, it is not asked again: on C runtimes
// where the end is not sticky, a second read would reach the descriptor.
TEST(Scanner, TheEndIsNotAskedTwice) {
#ifdef _WIN32
  GTEST_SKIP() << "a POSIX pipe and /dev/null stand in for a stream whose end is not sticky";
#else
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  ASSERT_EQ(1, write(fds[1], "7", 1));
  close(fds[1]);
  FILE* f = fdopen(fds[0], "r");
  Scanner s(f, qel::ENGLISH);
  EXPECT_EQ('7', s.readChar());
  EXPECT_TRUE(s.isEOF());
  clearerr(f);    // as if the end were not sticky: glibc would ask the descriptor again
  close(fds[0]);  // ... and fail, with the read check firing instead of the close check
  EXPECT_TRUE(s.isEOF());
  s.readEof();
  fds[0] = open("/dev/null", O_RDONLY);  // the close check needs a descriptor to close
  ASSERT_EQ(fileno(f), fds[0]);
#endif
}

// A directory opens on Linux but cannot be read: that is a read error, not an
// empty file to judge.
TEST(ScannerDeath, ReadErrorIsNotEndOfFile) {
#ifdef _WIN32
  GTEST_SKIP() << "a directory cannot be opened as a file on Windows";
#endif
  EXPECT_DEATH(
      {
        Scanner s("/", qel::POLISH);
        s.readEof();
      },
      "Assertion `!ferror\\(input\\)' failed");
}

}  // namespace
