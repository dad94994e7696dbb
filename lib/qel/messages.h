// qel/messages.h: the messages of every error, in English and Polish.
#ifndef QEL_MESSAGES_H
#define QEL_MESSAGES_H

#include "qel/base.h"

namespace qel {

// ---------------------------------------------------------------------------
// Messages. Every error of the library passes one entry of these arrays: the
// English text at ENGLISH, the Polish one at POLISH.
// ---------------------------------------------------------------------------

// The underlying type is fixed, so that any int converted to Lang is a value
// of it, which the scanner can check, rather than undefined behaviour.
enum Lang : int { ENGLISH = 0, POLISH = 1 };

const char* const msgLeadingZeros[2] = {"Leading zeros", "Zera wiodace"};
const char* const msgMinusZero[2] = {"Minus zero -0", "Minus zero -0"};
const char* const msgNoNumber[2] = {"No number", "Brak liczby"};
const char* const msgNoChar[2] = {"No char - EOF", "Brak znaku - EOF"};
const char* const msgNotEof[2] = {"Not EOF", "Brak konca pliku"};
const char* const msgNotEoln[2] = {"Not EOLN", "Brak konca linii"};
const char* const msgNotEofOrEoln[2] = {"Not EOF or EOLN", "Brak konca linii i brak konca pliku"};
const char* const msgNotSpace[2] = {"Not space", "Brak spacji"};
const char* const msgNotTab[2] = {"Not tab", "Brak znaku tabulacji"};
const char* const msgOutOfRangeInt[2] = {"Integer out of range", "Liczba calkowita spoza zakresu"};
const char* const msgOutOfRangeReal[2] = {"Real number out of range",
                                          "Liczba rzeczywista spoza zakresu"};
const char* const msgRealNumberLimit[2] = {"Too many digits after dot",
                                           "Za duzo cyfr po kropce dziesietnej"};
const char* const msgBadRealNumberFormat[2] = {"Bad real number format",
                                               "Niepoprawny format liczby rzeczywistej"};
const char* const msgNoToken[2] = {"No token - EOF", "Brak slowa - EOF"};
const char* const msgBadIntegerFormat[2] = {"Bad integer format",
                                            "Niepoprawny format liczby calkowitej"};
const char* const msgExtraOutput[2] = {"Extra output after the answer",
                                       "Dodatkowe wyjscie po odpowiedzi"};
const char* const msgNoMatch[2] = {"does not match", "nie pasuje do"};
const char* const msgIsOutside[2] = {"is outside", "jest poza zakresem"};
// The framing of a front end's message: which file, and where in it.
const char* const msgInputFile[2] = {"input", "wejscie"};
const char* const msgOutputFile[2] = {"output", "wyjscie"};
const char* const msgAnswerFile[2] = {"answer", "odpowiedz"};
const char* const msgLine[2] = {"line", "linia"};
const char* const msgPosition[2] = {"position", "pozycja"};

namespace detail {

// The faults of the integer parser, a plain value that names the message:
// the scanner tells a range fault from the others by it, to word a named
// read's message ("n = 0 is outside [1, 9]").
enum IntegerFault {
  INTEGER_OK,
  INTEGER_LEADING_ZEROS,
  INTEGER_MINUS_ZERO,
  INTEGER_NO_NUMBER,
  INTEGER_OUT_OF_RANGE
};

// integerMessage returns the message table of a fault other than INTEGER_OK.
inline const char* const* integerMessage(IntegerFault fault) {
  switch (fault) {
    case INTEGER_LEADING_ZEROS:
      return msgLeadingZeros;
    case INTEGER_MINUS_ZERO:
      return msgMinusZero;
    case INTEGER_NO_NUMBER:
      return msgNoNumber;
    default:
      return msgOutOfRangeInt;
  }
}

// The faults of the real parser, as the integer parser's.
enum RealFault { REAL_OK, REAL_LEADING_ZEROS, REAL_NO_NUMBER, REAL_DIGIT_LIMIT, REAL_BAD_FORMAT };

// realMessage returns the message table of a fault other than REAL_OK.
inline const char* const* realMessage(RealFault fault) {
  switch (fault) {
    case REAL_LEADING_ZEROS:
      return msgLeadingZeros;
    case REAL_NO_NUMBER:
      return msgNoNumber;
    case REAL_DIGIT_LIMIT:
      return msgRealNumberLimit;
    default:
      return msgBadRealNumberFormat;
  }
}

}  // namespace detail

// requireWritten flushes standard output and ends the program abnormally,
// with a message on standard error, if what it printed could not be written
// (a full disk, a closed stream, a broken pipe): a verdict that nobody can
// read must not end as a success.
inline void requireWritten() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return;
  detail::abortWith(std::string("qel: standard output cannot be written: ") + std::strerror(errno));
}

// An end function receives the message and the line and position (both from 1)
// of the next unread character. It must not return: it ends the process, or
// leaves by throwing an exception. If it returns anyway, the scanner ends the
// process with status 1, since its file is already closed.
typedef void (*EndFunction)(const char* message, int line, int position);

namespace detail {

// checkedLang and checkedEnd return their argument, a scanner's language
// and end function, after checking it.
inline Lang checkedLang(Lang language) {
  QEL_DETAIL_CHECK(language == ENGLISH || language == POLISH);
  return language;
}
inline EndFunction checkedEnd(EndFunction endFunction) {
  QEL_DETAIL_CHECK(endFunction != NULL);
  return endFunction;
}

}  // namespace detail

// endDefault prints "ERROR(line: L, position: P): M\n" on standard output and
// exits with status 1.
inline void endDefault(const char* message, int line, int position) {
  std::printf("ERROR(line: %d, position: %d): %s\n", line, position, message);
  requireWritten();
  std::exit(1);
}

// excerpt returns text as a message shows it: bytes outside printable ASCII
// (and the backslash) escaped as \xHH (\\), and a text of more than 64
// characters shortened to its head and tail around "...".
namespace detail {

// The lengths of an excerpt: a text of more than SHOWN characters shows its
// first and last PART.
const size_t EXCERPT_SHOWN = 64, EXCERPT_PART = 30;

// escaped returns text[0, length) with the bytes outside printable ASCII
// (and the backslash) escaped as excerpt shows them.
inline std::string escaped(const char* text, size_t length) {
  std::string shown;
  const char* const hex = "0123456789abcdef";
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      shown += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      shown += static_cast<char>(c);
    } else {
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 15];
    }
  }
  return shown;
}

}  // namespace detail

// Excerpt shows a text that arrives in pieces, a token read with
// readTokenPiece say, as qel::excerpt shows it whole, holding only its head
// and its tail: add(text, length) appends a piece, shown() returns the
// excerpt.
class Excerpt {
 public:
  Excerpt() : size(0) {}

  // add appends text[0, length).
  void add(const char* text, size_t length) {
    const size_t room =
        head.size() < detail::EXCERPT_SHOWN + 1 ? detail::EXCERPT_SHOWN + 1 - head.size() : 0;
    head.append(text, length < room ? length : room);
    tail.append(length > detail::EXCERPT_PART ? text + length - detail::EXCERPT_PART : text,
                length > detail::EXCERPT_PART ? detail::EXCERPT_PART : length);
    if (tail.size() > detail::EXCERPT_PART) tail.erase(0, tail.size() - detail::EXCERPT_PART);
    size += length;
  }

  // shown returns what excerpt returns for the whole text.
  std::string shown() const {
    if (size <= detail::EXCERPT_SHOWN) return detail::escaped(head.data(), head.size());
    return detail::escaped(head.data(), detail::EXCERPT_PART) + "..." +
           detail::escaped(tail.data(), tail.size());
  }

 private:
  std::string head;  // the first detail::EXCERPT_SHOWN + 1 characters at most
  std::string tail;  // the last detail::EXCERPT_PART
  unsigned long long size;
};

namespace detail {

// excerptOf is excerpt of text[0, length).
inline std::string excerptOf(const char* text, size_t length) {
  if (length <= EXCERPT_SHOWN) return escaped(text, length);
  return escaped(text, EXCERPT_PART) + "..." + escaped(text + length - EXCERPT_PART, EXCERPT_PART);
}

}  // namespace detail

inline std::string excerpt(const std::string& text) {
  return detail::excerptOf(text.data(), text.size());
}

}  // namespace qel

#endif  // QEL_MESSAGES_H
