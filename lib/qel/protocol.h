// qel/protocol.h: verdicts and judging protocols: the judge's call and how a verdict is reported.
#ifndef QEL_PROTOCOL_H
#define QEL_PROTOCOL_H

#include "qel/messages.h"

namespace qel {

// ---------------------------------------------------------------------------
// Verdicts and judging protocols.
//
// A checker, an interactor or a validator states its verdict, and the library
// speaks the judge's protocol: which argument is which file, and how a verdict
// is reported (standard streams, files, exit status). Each protocol is one
// unit in detail below: its call (callOf*) and its verdict (quit*).
//
// The protocol is fixed by a definition when the program is built:
//   QEL_JUDGE_POLYGON  Polygon, Codeforces and the judges that share their
//                      protocol (testlib-style exit codes and result files);
//   QEL_JUDGE_KATTIS   DOMjudge and Kattis (the problem package format);
//   QEL_JUDGE_CMS      CMS; so is CMS, which CMS's importer defines.
// Without one, checkers and interactors tell the first two apart by their
// call: a directory where Polygon passes its third file is the feedback
// directory of DOMjudge and Kattis. Validators are called alike everywhere and
// take Polygon's protocol unless one is defined.
// ---------------------------------------------------------------------------

#if defined(QEL_JUDGE_KATTIS) + defined(QEL_JUDGE_CMS) + defined(QEL_JUDGE_POLYGON) > 1
#error "Define at most one of QEL_JUDGE_POLYGON, QEL_JUDGE_KATTIS and QEL_JUDGE_CMS"
#endif

enum Verdict { ACCEPTED, WRONG_ANSWER, PRESENTATION_ERROR, JUDGE_FAILURE, PARTIAL };

namespace detail {

enum Protocol { JUDGE_POLYGON, JUDGE_KATTIS, JUDGE_CMS };

// The protocol the build fixed, if it did.
#if defined(QEL_JUDGE_KATTIS)
const Protocol BUILT_PROTOCOL = JUDGE_KATTIS;
const bool PROTOCOL_FIXED = true;
#elif defined(QEL_JUDGE_CMS) || (defined(CMS) && !defined(QEL_JUDGE_POLYGON))
const Protocol BUILT_PROTOCOL = JUDGE_CMS;
const bool PROTOCOL_FIXED = true;
#else
const Protocol BUILT_PROTOCOL = JUDGE_POLYGON;
#if defined(QEL_JUDGE_POLYGON)
const bool PROTOCOL_FIXED = true;
#else
const bool PROTOCOL_FIXED = false;
#endif
#endif

// One row per judge: what its programs' statuses and rules are. Adding a
// judge adds its row here, its call (callOf* below) and its report (quit*):
// no front end names a status of its own.
struct JudgeRow {
  int status[5];        // the exit status of each Verdict, in its order
  int validInput;       // a validator's status for a valid test
  int invalidInput;     // and for an invalid one
  bool caseSensitive;   // the checkers' default comparison of tokens
  bool checkerFollows;  // a checker runs on what an interactor reported
  bool validatorFlags;  // a validator's arguments are all the judge's flags
};

// rowOf returns the row of the judge that speaks protocol.
inline const JudgeRow& rowOf(Protocol protocol) {
  static const JudgeRow ROWS[3] = {
      // JUDGE_POLYGON: testlib-style exit codes, result files.
      {{0, 1, 2, 3, 7}, 0, 3, true, true, false},
      // JUDGE_KATTIS: the problem package format; a presentation error is wrong.
      {{42, 43, 43, 1, 42}, 42, 43, false, false, true},
      // JUDGE_CMS: the score on standard output, status 0 but for a failure.
      {{0, 0, 0, 1, 0}, 0, 3, true, false, false},
  };
  return ROWS[protocol];
}

// The program's one judging state: the protocol in force and where it writes
// beside the standard streams.
struct Judging {
  Protocol protocol;
  std::string result;                  // Polygon: the RESULT file, or ""
  bool xml;                            // Polygon: RESULT as XML (-appes)
  std::string feedback;                // DOMjudge and Kattis: the feedback directory
  bool leftToChecker;                  // the interactor wrote for a checker (report)
  std::vector<std::string> readFiles;  // DOMjudge and Kattis: the input and the answer
};

inline Judging& judging() {
  static Judging state = {BUILT_PROTOCOL, "", false, "", false, std::vector<std::string>()};
  return state;
}

inline bool isDirectory(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == S_IFDIR;
}

// sameFile tells whether two paths name one existing file.
inline bool sameFile(const std::string& a, const std::string& b) {
  struct stat x, y;
  if (stat(a.c_str(), &x) != 0 || stat(b.c_str(), &y) != 0) return false;
#if defined(_WIN32)
  return a == b;
#else
  return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
#endif
}

// pointsText shows a score with ten decimals, trailing zeros (and a bare
// point) removed: 0.3333333333, 0.5, 1.
inline std::string pointsText(double score) {
  std::string text = numberText("%.10f", score);
  while (!text.empty() && text[text.size() - 1] == '0') text.erase(text.size() - 1);
  if (!text.empty() && text[text.size() - 1] == '.') text.erase(text.size() - 1);
  return text.empty() || text == "-" ? "0" : text;
}

// xmlEscaped returns text as the character data of an XML 1.0 document in
// windows-1251: the markup characters escaped, and every byte that no such
// document may hold (the control bytes but tab, line feed and carriage
// return, which not even a reference may stand for, and 0x98, which the
// code page leaves undefined) replaced with '?', so that any message parses.
inline std::string xmlEscaped(const std::string& text) {
  std::string escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x98) {
      escaped += '?';
      continue;
    }
    switch (text[i]) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += text[i];
    }
  }
  return escaped;
}

// oneLine replaces line ends, so that a message stays on the line the
// protocol gives it.
inline std::string oneLine(std::string text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || text[i] == '\r') text[i] = ' ';
  return text;
}

// writeFile replaces the file at path with text and tells whether it could.
inline bool writeFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == NULL) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return (std::fclose(f) == 0) && written;
}

// writeFeedback replaces the feedback file at path with text and tells
// whether it could; where not, reason says why. It never follows a symbolic
// link and never writes a file the judge gave to be read (the input, the
// answer, the output on standard input), even one linked in under the
// feedback file's name: it checks the file it opened before it empties it.
inline bool writeFeedback(const std::string& path, const std::string& text, std::string& reason) {
#if defined(__unix__) || defined(__APPLE__)
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    struct stat link;
    reason = errno == ELOOP && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)
                 ? path + " is a symbolic link"
                 : std::strerror(errno);
    return false;
  }
  struct stat opened, other;
  bool shared = fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode);
  if (shared) reason = path + " is not a regular file";
  std::vector<std::string> read = judging().readFiles;
  for (size_t i = 0; i < read.size() && !shared; ++i) {
    shared = stat(read[i].c_str(), &other) == 0 && other.st_dev == opened.st_dev &&
             other.st_ino == opened.st_ino;
    if (shared) reason = path + " is " + read[i] + ", a file given to be read";
  }
  // Standard input may be closed already (its scanner's error closes it),
  // and its number then the feedback file's.
  if (!shared && fd != 0 && fstat(0, &other) == 0 && other.st_dev == opened.st_dev &&
      other.st_ino == opened.st_ino) {
    shared = true;
    reason = path + " is standard input, given to be read";
  }
  if (shared) {
    ::close(fd);
    return false;
  }
  const char* p = text.data();
  size_t left = text.size();
  bool written = ::ftruncate(fd, 0) == 0;
  while (written && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) {
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  if (!written) reason = std::strerror(errno);
  if (::close(fd) != 0 && written) {
    written = false;
    reason = std::strerror(errno);
  }
  return written;
#else
  const bool written = writeFile(path, text);
  if (!written) reason = std::strerror(errno);
  return written;
#endif
}

// Polygon and the testlib-style judges: exit status 0 accepted, 1 wrong
// answer, 2 presentation error, 3 judge failure, 7 points. Without RESULT the
// verdict line goes to standard error; with it RESULT holds the bare message
// (a score before it), or with -appes an XML document, and standard error
// only points there.
[[noreturn]] inline void quitPolygon(Verdict verdict, double score, const std::string& message) {
  static const char* const WORD[5] = {"ok", "wrong answer", "wrong output format", "FAIL",
                                      "points"};
  static const char* const OUTCOME[5] = {"accepted", "wrong-answer", "presentation-error", "fail",
                                         "points"};
  const int* const STATUS = rowOf(JUDGE_POLYGON).status;
  const Judging& state = judging();
  const std::string text = verdict == PARTIAL ? pointsText(score) + " " + message : message;
  if (state.result.empty()) {
    std::fprintf(stderr, "%s %s\n", WORD[verdict], text.c_str());
    leave(STATUS[verdict]);
  }
  std::string content = text;
  if (state.xml) {
    content = std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"") +
              OUTCOME[verdict] + "\"";
    if (verdict == PARTIAL) content += " points = \"" + pointsText(score) + "\"";
    content += ">" + xmlEscaped(message) + "</result>";
  }
  if (!writeFile(state.result, content)) {
    const std::string reason = std::strerror(errno);
    std::fprintf(stderr, "FAIL cannot write the result file %s: %s (the verdict: %s %s)\n",
                 state.result.c_str(), reason.c_str(), WORD[verdict], text.c_str());
    leave(STATUS[JUDGE_FAILURE]);
  }
  std::fputs("See file to check exit message\n", stderr);
  leave(STATUS[verdict]);
}

// DOMjudge and Kattis: exit status 42 accepted (points too, with score.txt),
// 43 wrong, 1 judge failure; the message in FEEDBACK_DIR/judgemessage.txt
// only, since DOMjudge shows the jury that file and standard error together.
// Standard error carries it only when the feedback cannot be written.
[[noreturn]] inline void quitKattis(Verdict verdict, double score, const std::string& message) {
  const std::string& dir = judging().feedback;
  std::string reason;
  bool written = !dir.empty() && writeFeedback(dir + "/judgemessage.txt", message + "\n", reason);
  if (written && verdict == PARTIAL)
    written = writeFeedback(dir + "/score.txt", numberText("%.17g", score) + "\n", reason);
  if (!written) {
    if (!dir.empty()) {
      std::fprintf(stderr, "cannot write the feedback files in %s: %s; ", dir.c_str(),
                   reason.c_str());
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    leave(rowOf(JUDGE_KATTIS).status[JUDGE_FAILURE]);
  }
  leave(rowOf(JUDGE_KATTIS).status[verdict]);
}

// CMS: the score alone on standard output line 1, as many digits as read back
// the same double; on standard error translate:success, translate:partial or
// translate:wrong, then ADMIN_MESSAGE: and the message; exit status 0. A
// judge failure exits with 1, its message on standard error.
[[noreturn]] inline void quitCms(Verdict verdict, double score, const std::string& message) {
  const int* const STATUS = rowOf(JUDGE_CMS).status;
  if (verdict == JUDGE_FAILURE) {
    std::fprintf(stderr, "%s\n", oneLine(message).c_str());
    leave(STATUS[JUDGE_FAILURE]);
  }
  const char* const word = verdict == ACCEPTED  ? "success"
                           : verdict == PARTIAL ? "partial"
                                                : "wrong";
  const double points = verdict == ACCEPTED ? 1 : verdict == PARTIAL ? score : 0;
  const std::string shown = numberText("%.17g", points);
  if (std::printf("%s\n", shown.c_str()) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "the score cannot be written: %s\n", std::strerror(errno));
    leave(STATUS[JUDGE_FAILURE]);
  }
  std::fprintf(stderr, "translate:%s\nADMIN_MESSAGE: %s\n", word, oneLine(message).c_str());
  leave(STATUS[verdict]);
}

}  // namespace detail

// quit ends the program with the verdict, the score (for PARTIAL, in [0, 1])
// and the message, in the protocol's form. A verdict that cannot be written
// ends with the protocol's judge failure instead, never as accepted; so does
// an acceptance by an interactor that left judging to a checker (report) on
// a judge that runs none after it.
[[noreturn]] inline void quit(Verdict verdict, double score, const std::string& message) {
  detail::Judging& state = detail::judging();
  detail::ending().verdictGiven = true;
  if (!detail::ending().stdoutClosed) std::fflush(stdout);
  if (verdict == PARTIAL && !(score >= 0 && score <= 1)) {
    quit(JUDGE_FAILURE, 0,
         "partial score " + detail::numberText("%f", score) + " outside [0, 1]: " + message);
  }
  if ((verdict == ACCEPTED || verdict == PARTIAL) && state.leftToChecker &&
      !detail::rowOf(state.protocol).checkerFollows) {
    quit(JUDGE_FAILURE, 0,
         "the interactor left judging to a checker (report), but this judge runs none after it; "
         "judge the answer in the interactor (" +
             message + ")");
  }
  detail::Ending& course = detail::ending();
  if ((verdict == ACCEPTED || verdict == PARTIAL) && course.beforeAcceptance != NULL) {
    void (*const check)(void*) = course.beforeAcceptance;
    course.beforeAcceptance = NULL;  // once: a verdict it gives is final
    check(course.acceptanceTarget);
  }
  switch (state.protocol) {
    case detail::JUDGE_KATTIS:
      detail::quitKattis(verdict, score, message);
    case detail::JUDGE_CMS:
      detail::quitCms(verdict, score, message);
    default:
      detail::quitPolygon(verdict, score, message);
  }
}

// accept ends the program: the answer is right. The message is printf's.
[[noreturn]] QEL_DETAIL_PRINTF_FORMAT(1, 2) inline void accept(const char* format, ...) {
  QEL_DETAIL_FORMAT_MESSAGE(message, format);
  quit(ACCEPTED, 1, message);
}

// wrongAnswer ends the program: the contestant's answer is wrong.
[[noreturn]] QEL_DETAIL_PRINTF_FORMAT(1, 2) inline void wrongAnswer(const char* format, ...) {
  QEL_DETAIL_FORMAT_MESSAGE(message, format);
  quit(WRONG_ANSWER, 0, message);
}

// presentationError ends the program: the contestant's output is malformed
// (a wrong answer on judges without the verdict).
[[noreturn]] QEL_DETAIL_PRINTF_FORMAT(1, 2) inline void presentationError(const char* format, ...) {
  QEL_DETAIL_FORMAT_MESSAGE(message, format);
  quit(PRESENTATION_ERROR, 0, message);
}

// judgeFailure ends the program: the input, the answer or the checker is at
// fault, not the contestant.
[[noreturn]] QEL_DETAIL_PRINTF_FORMAT(1, 2) inline void judgeFailure(const char* format, ...) {
  QEL_DETAIL_FORMAT_MESSAGE(message, format);
  quit(JUDGE_FAILURE, 0, message);
}

// partial ends the program with a score in [0, 1] (outside it is a judge failure).
[[noreturn]] QEL_DETAIL_PRINTF_FORMAT(2, 3) inline void partial(double score, const char* format,
                                                                ...) {
  QEL_DETAIL_FORMAT_MESSAGE(message, format);
  quit(PARTIAL, score, message);
}

namespace detail {

// The file roles of a front end: a fault of each is its owner's.
enum Role { INPUT_FILE, OUTPUT_FILE, ANSWER_FILE };

// framed returns message framed with its place, "output, line 3, position
// 7: MESSAGE", in the language lang.
inline std::string framed(Role role, Lang lang, const char* message, int line, int position) {
  const char* const* file = role == OUTPUT_FILE   ? msgOutputFile
                            : role == ANSWER_FILE ? msgAnswerFile
                                                  : msgInputFile;
  return std::string(file[lang]) + ", " + msgLine[lang] + " " + std::to_string(line) + ", " +
         msgPosition[lang] + " " + std::to_string(position) + ": " + message;
}

// endIn is the end function of a front end's scanner of a file: a format
// fault is the fault of the file's owner (the contestant's output a
// presentation error, the input and the answer a judge failure), and its
// message names the file.
template <Role ROLE, Lang LANG>
void endIn(const char* message, int line, int position) {
  const std::string text = framed(ROLE, LANG, message, line, position);
  if (ROLE == OUTPUT_FILE) presentationError("%s", text.c_str());
  judgeFailure("%s", text.c_str());
}

// endFunctionOf returns the end function of a file of the role, in lang.
inline EndFunction endFunctionOf(Role role, Lang lang) {
  const bool polish = lang == POLISH;
  switch (role) {
    case OUTPUT_FILE:
      return polish ? endIn<OUTPUT_FILE, POLISH> : endIn<OUTPUT_FILE, ENGLISH>;
    case ANSWER_FILE:
      return polish ? endIn<ANSWER_FILE, POLISH> : endIn<ANSWER_FILE, ENGLISH>;
    default:
      return polish ? endIn<INPUT_FILE, POLISH> : endIn<INPUT_FILE, ENGLISH>;
  }
}

// verdictMissing ends a checker or interactor that is ending (exit) without a
// verdict as a judge failure, not with the status it chose.
inline void verdictMissing() {
  Ending& state = ending();
  if (state.verdictGiven || state.program == NULL) return;
  state.exiting = true;
  judgeFailure("the %s ended without a verdict", state.program);
}

// readFailure is the read error function of the front ends' files: a file
// that stops being readable is the judge's failure, not a crash.
inline void readFailure(const char* source, const char* reason) {
  judgeFailure("%s cannot be read: %s", source, reason);
}

// openToRead returns the stream of the file at path ("": standard input),
// after making sure it can be read at all (a directory cannot). A missing
// contestant's output is a presentation error; any other file that cannot
// be read is a judge failure naming the path and the system's reason.
inline FILE* openToRead(const std::string& path, Role role) {
  static const char* const NAME[3] = {"input", "output", "answer"};
  const char* const shown = path.empty() ? "standard input" : path.c_str();
  FILE* file = path.empty() ? stdin : std::fopen(path.c_str(), "rb");
  if (file != NULL) {
    const int c = std::getc(file);
    if (c != EOF) std::ungetc(c, file);
  }
  if (file == NULL || std::ferror(file)) {
    const int reason = errno;
    if (role == OUTPUT_FILE && reason == ENOENT)
      presentationError("output %s cannot be read: %s", shown, std::strerror(reason));
    judgeFailure("%s %s cannot be read: %s", NAME[role], shown, std::strerror(reason));
  }
  return file;
}

// guardDescriptors holds each standard descriptor closed at the start with
// /dev/null, since a file opened next would take its number and be read or
// written as the stream; one the protocol needs is a judge failure.
inline void guardDescriptors(bool input, bool output, bool error) {
#if defined(__unix__) || defined(__APPLE__)
  static const char* const NAME[3] = {"input", "output", "error"};
  const bool needed[3] = {input, output, error};
  int missing = -1;
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
    if (needed[fd] && missing < 0) missing = fd;
  }
  if (missing >= 0) judgeFailure("standard %s is closed", NAME[missing]);
#else
  (void)input;
  (void)output;
  (void)error;
#endif
}

}  // namespace detail

namespace detail {

// The judge's call of a checker or an interactor: which path is which file.
// "" stands for a standard stream (DOMjudge's and Kattis's output on standard
// input, CMS's input to its manager).
struct Call {
  Protocol protocol;
  std::string input, output, answer;
  std::string toContestant;        // CMS's FIFO to the contestant
  std::vector<std::string> flags;  // the arguments after the files (Kattis)
  std::string testset, group;      // Polygon's --testset and --group
};

enum Program { CHECKER, INTERACTOR };

inline std::string programName(int argc, char* argv[], Program program) {
  return argc > 0 && argv[0] != NULL ? argv[0] : program == CHECKER ? "checker" : "interactor";
}

// polygonArguments returns the arguments without Polygon's --testset NAME and
// --group NAME, which it keeps in call.
inline std::vector<std::string> polygonArguments(int argc, char* argv[], Call& call) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i] != NULL ? argv[i] : "";
    if ((a == "--testset" || a == "--group") && i + 1 < argc) {
      (a == "--testset" ? call.testset : call.group) = argv[++i];
    } else {
      rest.push_back(a);
    }
  }
  return rest;
}

// detectProtocol returns the protocol fixed by the build, or tells it by the
// call: the third file is a directory only on DOMjudge and Kattis.
inline Protocol detectProtocol(int argc, char* argv[]) {
  if (PROTOCOL_FIXED) return BUILT_PROTOCOL;
  Call ignored;
  const std::vector<std::string> arguments = polygonArguments(argc, argv, ignored);
  return arguments.size() >= 3 && isDirectory(arguments[2]) ? JUDGE_KATTIS : JUDGE_POLYGON;
}

inline void requirePath(const std::string& path, const char* what) {
  if (path.empty()) judgeFailure("the %s was given as an empty path", what);
}

// checker INPUT OUTPUT ANSWER [RESULT [-appes]], interactor INPUT OUTPUT
// [ANSWER [RESULT [-appes]]] (OUTPUT the file for the checker); RESULT is
// set before any fault is reported, so that the judge finds the report.
inline Call callOfPolygon(int argc, char* argv[], Program program) {
  Call call;
  call.protocol = JUDGE_POLYGON;
  const std::vector<std::string> a = polygonArguments(argc, argv, call);
  const size_t RESULT = 3;  // after INPUT OUTPUT ANSWER in both calls
  if (a.size() > RESULT && !a[RESULT].empty()) judging().result = a[RESULT];
  if (a.size() > RESULT + 1 && a[RESULT + 1] == "-appes") judging().xml = true;
  const size_t least = program == CHECKER ? 3 : 2;
  if (a.size() < least || a.size() > RESULT + 2) {
    judging().result.clear();
    judgeFailure("usage: %s %s", programName(argc, argv, program).c_str(),
                 program == CHECKER ? "INPUT OUTPUT ANSWER [RESULT [-appes]]"
                                    : "INPUT OUTPUT [ANSWER [RESULT [-appes]]]");
  }
  if (a.size() == RESULT + 2 && a[RESULT + 1] != "-appes")
    judgeFailure("unexpected argument '%s' after the result file", a[RESULT + 1].c_str());
  call.input = a[0];
  call.output = a[1];
  if (a.size() > 2) call.answer = a[2];
  requirePath(call.input, "input");
  requirePath(call.output, "output");
  if (program == CHECKER || a.size() > 2) requirePath(call.answer, "answer");
  // What is written (the result file; the interactor's output for the
  // checker) must not be a file the judge gave to be read.
  std::vector<std::string> read, written;
  read.push_back(call.input);
  read.push_back(call.answer);
  (program == CHECKER ? read : written).push_back(call.output);
  written.push_back(judging().result);
  for (size_t w = 0; w < written.size(); ++w) {
    for (size_t r = 0; r < read.size(); ++r) {
      if (written[w].empty() || !sameFile(written[w], read[r])) continue;
      judging().result.clear();
      judgeFailure("%s is given to be read and written", written[w].c_str());
    }
  }
  if (program == INTERACTOR && sameFile(call.output, judging().result)) {
    judging().result.clear();
    judgeFailure("%s is given as the output and as the result file", call.output.c_str());
  }
  return call;
}

// checker INPUT ANSWER FEEDBACK_DIR [ARGS...] < OUTPUT, interactor INPUT
// ANSWER FEEDBACK_DIR: only the feedback directory is written.
inline Call callOfKattis(int argc, char* argv[], Program program) {
  Call call;
  call.protocol = JUDGE_KATTIS;
  if (argc >= 4 && argv[3] != NULL && isDirectory(argv[3])) judging().feedback = argv[3];
  if (argc < 4) {
    judgeFailure("usage: %s INPUT ANSWER FEEDBACK_DIR%s", programName(argc, argv, program).c_str(),
                 program == CHECKER ? " [ARGS...] < OUTPUT" : "");
  }
  if (judging().feedback.empty()) {
    judgeFailure("the feedback directory '%s' is not a directory", argv[3] != NULL ? argv[3] : "");
  }
  call.input = argv[1] != NULL ? argv[1] : "";
  call.answer = argv[2] != NULL ? argv[2] : "";
  for (int i = 4; i < argc; ++i) call.flags.push_back(argv[i] != NULL ? argv[i] : "");
  requirePath(call.input, "input");
  requirePath(call.answer, "answer");
  judging().readFiles.push_back(call.input);
  judging().readFiles.push_back(call.answer);
  return call;
}

// checker INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT; manager FIFO_FROM_USER
// FIFO_TO_USER with the input on standard input.
inline Call callOfCms(int argc, char* argv[], Program program) {
  Call call;
  call.protocol = JUDGE_CMS;
  if (argc < (program == CHECKER ? 4 : 3)) {
    judgeFailure("usage: %s %s", programName(argc, argv, program).c_str(),
                 program == CHECKER ? "INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT"
                                    : "FIFO_FROM_USER FIFO_TO_USER < INPUT");
  }
  if (program == CHECKER) {
    call.input = argv[1];
    call.answer = argv[2];
    call.output = argv[3];
    requirePath(call.input, "input");
    requirePath(call.answer, "answer");
    requirePath(call.output, "output");
  } else {
    call.output = argv[1];
    call.toContestant = argv[2];
    requirePath(call.output, "FIFO from the contestant");
    requirePath(call.toContestant, "FIFO to the contestant");
  }
  return call;
}

// callOf reads the judge's call of a program in the protocol in force and
// makes that protocol the program's.
inline Call callOf(int argc, char* argv[], Program program) {
  Judging& state = judging();
  if (ending().program == NULL) std::atexit(verdictMissing);
  ending().program = program == CHECKER ? "checker" : "interactor";
  state.protocol = detectProtocol(argc, argv);
  failureStatus() = rowOf(state.protocol).status[JUDGE_FAILURE];
  Call call;
  if (state.protocol == JUDGE_KATTIS) {
    call = callOfKattis(argc, argv, program);
  } else if (state.protocol == JUDGE_CMS) {
    call = callOfCms(argc, argv, program);
  } else {
    call = callOfPolygon(argc, argv, program);
  }
  // The streams the protocol reads or writes: the contestant's output on
  // DOMjudge and Kattis, an interactor's channel, CMS's score and text.
  const bool cms = state.protocol == JUDGE_CMS, kattis = state.protocol == JUDGE_KATTIS;
  if (program == CHECKER) {
    guardDescriptors(kattis, cms, cms);
  } else {
    guardDescriptors(true, true, cms);
  }
  return call;
}

}  // namespace detail

}  // namespace qel

#endif  // QEL_PROTOCOL_H
