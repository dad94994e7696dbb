// Helpers shared by the library's tests: scanners over in-memory text, an end
// function that records the error and leaves the read by throwing, and a
// runner for whole programs.
#ifndef QEL_TESTS_SUPPORT_H
#define QEL_TESTS_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qel.h"

namespace qeltest {

// What a read ended with: a value (rendered as text) or an error.
struct Outcome {
  bool failed;
  std::string text;  // the value, or the error message
  int line;
  int position;

  static Outcome value(const std::string& v) { return Outcome{false, v, 0, 0}; }
  static Outcome error(const std::string& m, int line, int position) {
    return Outcome{true, m, line, position};
  }
  bool operator==(const Outcome& o) const {
    return failed == o.failed && text == o.text && line == o.line && position == o.position;
  }
};

// Short names for the expected outcomes in the tables of cases.
inline Outcome ok(const std::string& v) { return Outcome::value(v); }
inline Outcome err(const std::string& m, int line, int position) {
  return Outcome::error(m, line, position);
}

inline std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  if (!o.failed) return os << "value «" << o.text << "»";
  return os << "error «" << o.text << "» at " << o.line << ":" << o.position;
}

struct ScanError {
  std::string message;
  int line;
  int position;
};

inline void throwingEnd(const char* message, int line, int position) {
  throw ScanError{message, line, position};
}

// A temporary file holding text (any bytes), open for reading from its start.
inline FILE* streamOf(const std::string& text) {
  FILE* f = std::tmpfile();
  if (f == NULL) throw std::runtime_error("tmpfile failed");
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// unbufferedStreamOf is streamOf on an unbuffered stream: it holds nothing
// read ahead, so its offset tells how much a reader asked its file for.
inline FILE* unbufferedStreamOf(const std::string& text) {
  FILE* f = std::tmpfile();
  if (f == NULL) throw std::runtime_error("tmpfile failed");
  std::setvbuf(f, NULL, _IONBF, 0);
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// readOffset tells how far f's file has been read, by the stream and by a
// reader that reads its descriptor directly: the descriptor's offset, less
// what the stream holds read ahead (glibc tells); elsewhere ftell.
inline long readOffset(FILE* f) {
#if defined(__GLIBC__)
  const long ahead = static_cast<long>(f->_IO_read_end - f->_IO_read_ptr);
  return static_cast<long>(lseek(fileno(f), 0, SEEK_CUR)) - (ahead > 0 ? ahead : 0);
#else
  return std::ftell(f);
#endif
}

inline std::unique_ptr<qel::Scanner> scannerOn(const std::string& text,
                                               qel::Lang lang = qel::POLISH) {
  return std::unique_ptr<qel::Scanner>(new qel::Scanner(streamOf(text), throwingEnd, lang));
}

// Runs read on a scanner over text and reports its value or its error.
inline Outcome outcomeOf(const std::string& text,
                         const std::function<std::string(qel::Scanner&)>& read,
                         qel::Lang lang = qel::POLISH) {
  std::unique_ptr<qel::Scanner> s = scannerOn(text, lang);
  try {
    return Outcome::value(read(*s));
  } catch (const ScanError& e) {
    return Outcome::error(e.message, e.line, e.position);
  }
}

// The line and position where s stands, as an error there would report them.
// The scanner is finished afterwards.
inline std::pair<int, int> positionOf(qel::Scanner& s) {
  try {
    s.error("here");
  } catch (const ScanError& e) {
    return std::make_pair(e.line, e.position);
  }
}

typedef std::function<std::string(qel::Scanner&)> Read;

// A read's value (as text), then "|" and the character it left next, or "EOF".
inline Read thenNext(Read read) {
  return [=](qel::Scanner& s) {
    std::string v = read(s);
    return v + "|" + (s.isEOF() ? std::string("EOF") : std::string(1, s.readChar()));
  };
}

struct Process {
  int status;  // exit status, or -1 when ended by a signal
  int signal;  // the signal, or 0
  std::string out;
  std::string err;
};

std::string readFile(const std::string& path);
std::string writeTemp(const std::string& content);
// Runs argv[0] with the arguments, the environment additions and standard
// input from stdinPath (default /dev/null; "closed": no standard input at
// all), and returns what it did. Standard output goes to stdoutPath when it
// is given ("closed": no standard output at all) instead of being captured.
Process runProgram(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment = std::vector<std::string>(),
                   const std::string& stdinPath = "/dev/null", const std::string& stdoutPath = "");

}  // namespace qeltest

#endif
