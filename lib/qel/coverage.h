// qel/coverage.h: constraint coverage: the bounds asked and the values seen, per name.
#ifndef QEL_COVERAGE_H
#define QEL_COVERAGE_H

#include "qel/base.h"

namespace qel {

// ---------------------------------------------------------------------------
// Constraint coverage. Named reads record, per name, the bounds asked and the
// smallest and largest value seen. When the environment variable
// QEL_COVERAGE names a file, or writeCoverage was called, the program writes
// there at its end one line per name, in the order first read:
//   NAME LO HI MIN MAX
// (LO and HI the widest bounds asked under the name), so that a script can
// tell which bounds no test of a task reaches (tools/coverage.py).
//
// BAPCtools' `bt constraints` calls a validator whose source mentions
// constraints_file with `--constraints_file PATH` appended; the Validator
// takes it (writeConstraints), and the program writes PATH at its end, one
// line per name: LOCATION NAME HAS_LOW HAS_HIGH MIN MAX LO HI, LOCATION the
// name again, HAS_LOW and HAS_HIGH 1 when a value reached the bound.
// ---------------------------------------------------------------------------

namespace detail {

// A number of a coverage line: an integer of any sign and 64-bit magnitude,
// exact, or a real.
struct CoverageValue {
  bool real;
  bool negative;
  ull magnitude;
  double value;

  // integer and of make a value; atMost compares two; toDouble and text show one.
  static CoverageValue integer(bool negative, ull magnitude) {
    CoverageValue v = {false, negative && magnitude != 0, magnitude, 0};
    return v;
  }
  static CoverageValue of(double d) {
    CoverageValue v = {true, false, 0, d};
    return v;
  }
  bool atMost(const CoverageValue& b) const {
    if (real || b.real) return toDouble() <= b.toDouble();
    return lower_equal(magnitude, negative, b.magnitude, b.negative);
  }
  double toDouble() const {
    if (real) return value;
    const double m = static_cast<double>(magnitude);
    return negative ? -m : m;
  }
  std::string text() const {
    char buf[40];
    if (real) {
      return detail::numberText("%.17g", value);
    } else {
      std::snprintf(buf, sizeof buf, "%s%llu", negative ? "-" : "", magnitude);
    }
    return buf;
  }
};

}  // namespace detail

class Coverage {
 public:
  // record notes that name was read as value within [lo, hi]; in constant
  // time, whatever the number of names.
  void record(const char* name, const detail::CoverageValue& lo, const detail::CoverageValue& hi,
              const detail::CoverageValue& value) {
    Entry& e = entryOf(name, lo, hi, value);
    if (lo.atMost(e.lo)) e.lo = lo;
    if (e.hi.atMost(hi)) e.hi = hi;
    if (value.atMost(e.min)) e.min = value;
    if (e.max.atMost(value)) e.max = value;
  }

  // The report's path: writeCoverage's, else QEL_COVERAGE's, else none.
  std::string path;

  // The constraints file's path (writeConstraints), or none.
  std::string constraintsPath;

  // At the program's end the constraints file is written to constraintsPath
  // and the report to path, each if there is one.
  ~Coverage() {
    if (!constraintsPath.empty()) writeConstraintsTo(constraintsPath);
    if (path.empty()) {
      const char* fromEnvironment = std::getenv("QEL_COVERAGE");
      if (fromEnvironment == NULL || *fromEnvironment == '\0') return;
      path = fromEnvironment;
    }
    detail::ending().exiting = true;  // a static's destructor: exit is under way
    writeTo(path);
  }

  // writeTo appends the report to the file at where, in one write, so that
  // programs writing one report at once lose nothing; a file that cannot be
  // written ends the program with a message on standard error and
  // detail::failureStatus(): never a validator's "invalid".
  void writeTo(const std::string& where) const {
    std::string report;
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      report += escaped(e.name) + " " + e.lo.text() + " " + e.hi.text() + " " + e.min.text() + " " +
                e.max.text() + "\n";
    }
    if (!append(where, report)) {
      detail::failWith(detail::failureStatus(), "qel: cannot write the coverage report " + where +
                                                    ": " + std::strerror(errno));
    }
  }

  // writeConstraintsTo replaces the file at where with the constraints lines;
  // a file that cannot be written ends the program with status 1 (not an
  // invalid input's) and a message on standard error.
  void writeConstraintsTo(const std::string& where) const {
    std::string lines;
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      const std::string name = escaped(e.name);
      lines.append(name).append(" ").append(name);
      lines.append(e.min.atMost(e.lo) ? " 1" : " 0").append(e.hi.atMost(e.max) ? " 1 " : " 0 ");
      lines.append(e.min.text()).append(" ").append(e.max.text()).append(" ");
      lines.append(e.lo.text()).append(" ").append(e.hi.text()).append("\n");
    }
    FILE* f = std::fopen(where.c_str(), "wb");
    bool whole = f != NULL && std::fwrite(lines.data(), 1, lines.size(), f) == lines.size();
    if (f != NULL && std::fclose(f) != 0) whole = false;
    if (!whole) {
      std::fprintf(stderr, "qel: cannot write the constraints file %s: %s\n", where.c_str(),
                   std::strerror(errno));
      std::_Exit(1);
    }
  }

  // escaped shows a name as one word of the report: bytes outside printable
  // ASCII, the space and '%' as %HH; the empty name as "%".
  static std::string escaped(const std::string& name) {
    if (name.empty()) return "%";
    static const char* const HEX = "0123456789ABCDEF";
    std::string shown;
    for (size_t i = 0; i < name.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(name[i]);
      if (c > ' ' && c < 0x7f && c != '%') {
        shown += static_cast<char>(c);
      } else {
        shown += '%';
        shown += HEX[c >> 4];
        shown += HEX[c & 15];
      }
    }
    return shown;
  }

 private:
  struct Entry {
    std::string name;
    detail::CoverageValue lo, hi, min, max;
  };
  std::vector<Entry> entries;
  std::unordered_map<std::string, size_t> index;
  const char* lastName = NULL;  // a loop names its reads alike: found without a lookup
  size_t last = 0;

  Entry& entryOf(const char* name, const detail::CoverageValue& lo, const detail::CoverageValue& hi,
                 const detail::CoverageValue& value) {
    // The same pointer may hold another name by now: the text decides, with
    // strcmp, a few instructions for a short name where the string's compare
    // measures it first.
    if (name == lastName && std::strcmp(entries[last].name.c_str(), name) == 0)
      return entries[last];
    const std::string key = name;
    const std::unordered_map<std::string, size_t>::const_iterator found = index.find(key);
    if (found != index.end()) {
      last = found->second;
    } else {
      last = entries.size();
      index[key] = last;
      Entry e = {key, lo, hi, value, value};
      entries.push_back(e);
    }
    lastName = name;
    return entries[last];
  }

  static bool append(const std::string& where, const std::string& text) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(where.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    if (fd < 0) return false;
    const ssize_t written = ::write(fd, text.data(), text.size());
    const bool whole = written >= 0 && static_cast<size_t>(written) == text.size();
    return (::close(fd) == 0) && whole;
#else
    FILE* f = std::fopen(where.c_str(), "ab");
    if (f == NULL) return false;
    const bool whole = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return (std::fclose(f) == 0) && whole;
#endif
  }
};

// coverage returns the program's one record of named reads.
inline Coverage& coverage() {
  static Coverage record;
  return record;
}

// writeCoverage makes the program write its coverage report to path at its end.
inline void writeCoverage(const std::string& path) { coverage().path = path; }

// writeConstraints makes the program write BAPCtools' constraints file to
// path at its end.
inline void writeConstraints(const std::string& path) { coverage().constraintsPath = path; }

namespace detail {

// withoutConstraintsFile returns the arguments without `--constraints_file
// PATH`, whose PATH it gives to writeConstraints; without a PATH the program
// ends with status 1 and a message on standard error.
inline std::vector<std::string> withoutConstraintsFile(const std::vector<std::string>& all) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] != "--constraints_file") {
      rest.push_back(all[i]);
    } else if (i + 1 < all.size() && !all[i + 1].empty()) {
      writeConstraints(all[++i]);
    } else {
      std::fprintf(stderr, "qel: --constraints_file needs a path\n");
      std::_Exit(1);
    }
  }
  return rest;
}

}  // namespace detail

}  // namespace qel

#endif  // QEL_COVERAGE_H
