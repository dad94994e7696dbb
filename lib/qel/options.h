// qel/options.h: a generator's command line.
#ifndef QEL_OPTIONS_H
#define QEL_OPTIONS_H

#include "qel/decimal.h"
#include "qel/random.h"

namespace qel {

class Options {
 public:
  // Options takes argv[1] to argv[argc - 1]; positional names the positional
  // arguments in order.
  Options(int argc, char* argv[], const std::vector<std::string>& positional = {})
      : program(argc > 0 ? argv[0] : "generator"), seedValue(Random::seedOf(argc, argv)) {
    std::vector<const char*> loose;  // the positional arguments, in order
    for (int i = 1; i < argc; ++i) {
      const char* arg = argv[i];
      if (arg[0] == '-' && isLetter(arg[1])) {
        const char* const equals = std::strchr(arg, '=');
        const std::string name =
            equals != NULL ? std::string(arg + 1, equals) : std::string(arg + 1);
        if (equals == NULL && i + 1 == argc) fail("-" + name + " has no value");
        add(name, equals != NULL ? equals + 1 : argv[++i]);
      } else {
        loose.push_back(arg);
      }
    }
    size_t next = 0;
    for (size_t i = 0; i < loose.size(); ++i) {
      while (next < positional.size() && isGiven(positional[next])) ++next;
      if (next == positional.size()) {
        surplus.push_back(loose[i]);
        surplusText.push_back(loose[i]);
      } else {
        add(positional[next++], loose[i]);
      }
    }
  }

  // getInt returns the integer given for name, in [lo, hi]; without the
  // fallback the option is required.
  int getInt(const char* name, int lo, int hi) { return static_cast<int>(getLL(name, lo, hi)); }
  int getInt(const char* name, int lo, int hi, int fallback) {
    return static_cast<int>(getLL(name, lo, hi, fallback));
  }

  // getLL returns the integer given for name, in [lo, hi]: an optional '-'
  // and decimal digits.
  ll getLL(const char* name, ll lo, ll hi) { return parseLL(name, required(name), lo, hi); }
  ll getLL(const char* name, ll lo, ll hi, ll fallback) {
    const char* text = find(name);
    return text == NULL ? fallback : parseLL(name, text, lo, hi);
  }

  // getDouble returns the decimal number given for name, in [lo, hi]: digits
  // with an optional sign, dot and exponent; no inf, nan or hexadecimal.
  double getDouble(const char* name, double lo, double hi) {
    return parseDouble(name, required(name), lo, hi);
  }
  double getDouble(const char* name, double lo, double hi, double fallback) {
    const char* text = find(name);
    return text == NULL ? fallback : parseDouble(name, text, lo, hi);
  }

  // getString returns the text given for name.
  std::string getString(const char* name) { return required(name); }
  std::string getString(const char* name, const std::string& fallback) {
    const char* text = find(name);
    return text == NULL ? fallback : std::string(text);
  }

  // has tells whether name was given.
  bool has(const char* name) {
    const char* text = find(name);
    return text != NULL;
  }

  // seed returns Random::seedOf of the whole command line.
  unsigned seed() const { return seedValue; }

  // extras returns the positional arguments beyond the names, in order, and
  // takes them: they only vary the test (through the seed).
  const std::vector<std::string>& extras() {
    extrasTaken = true;
    return surplus;
  }

  // nameRest gives names, in order, to the positional arguments not named yet:
  // for a command line whose shape depends on one read before (a
  // subcommand, "gen random N" or "gen ranges K A B ..."), the names of the
  // rest once that one is known. A name already given is skipped, as in the
  // constructor.
  void nameRest(const std::vector<std::string>& names) {
    size_t taken = 0, next = 0;
    for (; taken < surplus.size(); ++taken) {
      while (next < names.size() && isGiven(names[next])) ++next;
      if (next == names.size()) break;
      add(names[next++], surplusText[taken]);  // argv's, which outlives the options
    }
    surplus.erase(surplus.begin(), surplus.begin() + static_cast<std::ptrdiff_t>(taken));
    surplusText.erase(surplusText.begin(),
                      surplusText.begin() + static_cast<std::ptrdiff_t>(taken));
  }

  // extraLLs returns the positional arguments beyond the names as integers
  // in [lo, hi], as getLL reads them, and takes them: a list of any length.
  // A bad one is "name[i]: 'TEXT' is not an integer in [lo, hi]", i from 1.
  std::vector<ll> extraLLs(const char* name, ll lo, ll hi) {
    std::vector<ll> values;
    for (size_t i = 0; i < surplus.size(); ++i) {
      const std::string item = std::string(name) + "[" + std::to_string(i + 1) + "]";
      values.push_back(parseLL(item.c_str(), surplus[i].c_str(), lo, hi));
    }
    extrasTaken = true;
    return values;
  }

  // finish reports the first option that was given but never asked for, or
  // the first extra argument when extras() was not called.
  void finish() {
    for (size_t i = 0; i < given.size(); ++i)
      if (!given[i].used) fail("unknown option " + given[i].name);
    if (!extrasTaken && !surplus.empty()) fail("unexpected argument '" + surplus[0] + "'");
  }

 private:
  struct Given {
    std::string name;
    const char* text;
    bool used;
  };

  bool isGiven(const std::string& name) const {
    for (size_t j = 0; j < given.size(); ++j)
      if (given[j].name == name) return true;
    return false;
  }

  void add(const std::string& name, const char* text) {
    if (isGiven(name)) fail(name + " is given twice");
    Given g = {name, text, false};
    given.push_back(g);
  }

  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  [[noreturn]] void fail(const std::string& what) const {
    detail::failWith(2, std::string(program) + ": " + what);
  }

  const char* find(const char* name) {
    for (size_t i = 0; i < given.size(); ++i) {
      if (given[i].name == name) {
        given[i].used = true;
        return given[i].text;
      }
    }
    return NULL;
  }

  const char* required(const char* name) {
    const char* text = find(name);
    if (text == NULL) fail(std::string(name) + " is required");
    return text;
  }

  ll parseLL(const char* name, const char* text, ll lo, ll hi) const {
    const bool minus = text[0] == '-';
    const char* p = text + (minus ? 1 : 0);
    ull magnitude = 0;
    bool fits = *p != '\0';
    for (; *p != '\0' && fits; ++p) {
      fits = isDigit(*p) && magnitude <= (ULLONG_MAX - static_cast<ull>(*p - '0')) / 10;
      magnitude = magnitude * 10 + static_cast<ull>(*p - '0');
    }
    const ull limit = minus ? static_cast<ull>(LLONG_MAX) + 1 : static_cast<ull>(LLONG_MAX);
    const ll value = minus ? detail::toSigned(0 - magnitude) : static_cast<ll>(magnitude);
    char range[64];
    std::snprintf(range, sizeof range, "[%lld, %lld]", lo, hi);
    if (!fits || magnitude > limit || value < lo || value > hi)
      fail(std::string(name) + ": '" + text + "' is not an integer in " + range);
    return value;
  }

  // parseDouble reads the text as the lenient readers do (the library's own
  // exact conversion: the same in any locale and on every platform).
  double parseDouble(const char* name, const char* text, double lo, double hi) const {
    double value = 0;
    size_t bad = 0;
    const bool ok = parseDecimal(text, std::strlen(text), value, bad);
    const std::string range =
        "[" + detail::numberText("%g", lo) + ", " + detail::numberText("%g", hi) + "]";
    if (!ok || !(value >= lo && value <= hi))
      fail(std::string(name) + ": '" + text + "' is not a number in " + range);
    return value;
  }

  const char* program;
  unsigned seedValue;
  std::vector<Given> given;
  std::vector<std::string> surplus;
  std::vector<const char*> surplusText;  // the same arguments, as argv holds them
  bool extrasTaken = false;
};

}  // namespace qel

#endif  // QEL_OPTIONS_H
