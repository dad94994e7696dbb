// Fuzz target for the front ends that end the process: the Checker on the
// judges' calls, the interactor's reading of a contestant, Options and the
// pattern parser. Each input runs in frontends_runner (their verdicts exit,
// which a fuzzing process may not), and the runner must end the defined way:
// a status of the protocol with a message of its shape, or (Options,
// patterns) their documented failure, never a crash, a sanitizer report or
// a hang. Built once as the judges build checkers and once with CMS defined,
// each with its runner beside it.
//
// The input: byte 0 chooses the surface, byte 1 the shape of the call; the
// rest is split at the first two '\x01' bytes into the files (or the
// arguments, split at '\x00', or the pattern).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qel.h"

namespace {

std::string work;    // a folder of this process's own
std::string runner;  // frontends_runner, beside this program

void put(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == NULL) std::abort();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

std::string take(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == NULL) return text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  return text;
}

[[noreturn]] void broken(const char* what, const std::string& detail) {
  std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.c_str());
  std::abort();
}

std::vector<std::string> split(const std::string& text, char at, size_t most) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == at && parts.size() < most) {
      parts.push_back("");
    } else {
      parts.back() += c;
    }
  }
  while (parts.size() < most) parts.push_back("");
  return parts;
}

struct Ended {
  int status;  // exit status, or -1
  int signal;
  std::string err;
};

// run starts the runner with the arguments and standard input from
// stdinPath, and tells how it ended; one still running after five seconds is
// a hang.
Ended run(const std::string& stdinPath, const std::vector<std::string>& args) {
  const std::string err = work + "/stderr", out = work + "/stdout";
  // Everything the child needs is made before fork: this process has other
  // threads, and the child may only call what is safe after fork.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(runner.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(NULL);
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(stdinPath.c_str(), O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(o, 1);
    dup2(e, 2);
    alarm(5);                                  // before libFuzzer's own timeout
    if (chdir(work.c_str()) != 0) _exit(126);  // what a call names relatively is written here
    execv(runner.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  // libFuzzer's timer interrupts the wait every second.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) std::abort();
  }
  Ended ended = {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                 WIFSIGNALED(status) ? WTERMSIG(status) : 0, take(err)};
  if (ended.status == 127) broken("the runner did not start", runner);
  if (ended.status == 86) broken("a sanitizer report", ended.err);
  if (ended.signal == SIGALRM) broken("a hang", ended.err);
  return ended;
}

bool startsWithOneOf(const std::string& text, const std::vector<std::string>& heads) {
  for (const std::string& h : heads)
    if (text.compare(0, h.size(), h) == 0) return true;
  return false;
}

void fuzzChecker(unsigned shape, const std::string& rest) {
  const std::vector<std::string> files = split(rest, '\x01', 3);
  const std::string in = work + "/in", out = work + "/out", ans = work + "/ans";
  const std::string feedback = work + "/feedback", result = work + "/result";
  put(in, files[0]);
  put(out, files[1]);
  put(ans, files[2]);
  mkdir(feedback.c_str(), 0700);
  unlink((feedback + "/judgemessage.txt").c_str());
  unlink(result.c_str());
  std::vector<std::string> args = {"checker"};
  const bool kattis = (shape & 3) == 1;
  if (qel::detail::BUILT_PROTOCOL == qel::detail::JUDGE_CMS) {
    args.insert(args.end(), {in, ans, out});
  } else if (kattis) {
    args.insert(args.end(), {in, ans, feedback});
  } else {
    if (shape & 4) args.insert(args.end(), {"--testset", "t"});
    args.insert(args.end(), {in, out, ans});
    if (shape & 8) args.push_back(result);
    if (shape & 16) args.push_back((shape & 32) ? "-appes" : "-x");
  }
  if (shape & 64) args.push_back("float_tolerance");
  if ((shape & 3) == 2) args.resize(args.size() > 2 ? 2 : args.size());  // too few
  args[0] = "checker";
  const Ended e = run(kattis ? out : "/dev/null", args);
  std::string call =
      "status " + std::to_string(e.status) + ", signal " + std::to_string(e.signal) + ":";
  for (const std::string& a : args) call += " " + a;
  const std::string seen = call + "\n" + e.err;
  const std::string message = take(feedback + "/judgemessage.txt");
  switch (qel::detail::BUILT_PROTOCOL == qel::detail::JUDGE_CMS ? 2 : kattis ? 1 : 0) {
    case 0:
      if (e.status != 0 && e.status != 1 && e.status != 2 && e.status != 3 && e.status != 7)
        broken("a Polygon status", seen);
      if (!startsWithOneOf(e.err, {"ok ", "wrong answer ", "wrong output format ", "FAIL ",
                                   "points ", "See file to check exit message\n"}))
        broken("a Polygon verdict line", seen);
      if (e.err == "See file to check exit message\n" && (shape & 56) == 56 &&
          take(result).compare(0, 5, "<?xml") != 0)
        broken("an XML result", take(result) + seen);
      break;
    case 1:
      if (e.status != 42 && e.status != 43 && e.status != 1)
        broken("a Kattis status",
               seen + "\njudgemessage: " + message + "\nstdout: " + take(work + "/stdout"));
      if (message.empty() || message[message.size() - 1] != '\n')
        broken("a judge message", message + seen);
      break;
    default:
      if (e.status == 0 && !startsWithOneOf(e.err, {"translate:success\nADMIN_MESSAGE: ",
                                                    "translate:wrong\nADMIN_MESSAGE: ",
                                                    "translate:partial\nADMIN_MESSAGE: "}))
        broken("CMS's two lines", seen);
      if (e.status != 0 && e.status != 1) broken("a CMS status", seen);
  }
}

void fuzzInteractor(const std::string& rest) {
  const std::vector<std::string> files = split(rest, '\x01', 2);
  const std::string in = work + "/in", said = work + "/said", feedback = work + "/feedback";
  put(in, files[0]);
  put(said, files[1]);
  mkdir(feedback.c_str(), 0700);
  put(work + "/ans", "");
  if (qel::detail::BUILT_PROTOCOL == qel::detail::JUDGE_CMS) return;  // FIFOs: not here
  const Ended e = run(said, {"interactor", in, work + "/ans", feedback});
  if (e.status != 42 && e.status != 43 && e.status != 1) {
    broken("an interactor status", "status " + std::to_string(e.status) + ", signal " +
                                       std::to_string(e.signal) + "\n" + e.err);
  }
}

void fuzzOptions(const std::string& rest) {
  std::vector<std::string> args = {"options"};
  std::string current;
  for (char c : rest) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) args.push_back(current);
  if (args.size() > 12) args.resize(12);
  const Ended e = run("/dev/null", args);
  if (!(e.status == 0 || (e.status == 2 && e.err.compare(0, 9, "options: ") == 0)))
    broken("Options' failure", e.err);
}

void fuzzPattern(const std::string& rest) {
  // Bound the text a pattern may ask for: repetitions of at most 99 (or
  // unbounded ones, drawn at most 8 times), two of them.
  size_t braces = 0, digits = 0;
  for (char c : rest) {
    braces += c == '{' || c == '*' || c == '+';
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (braces > 2 || digits > 2) return;
  }
  put(work + "/pattern", rest);
  const Ended e = run("/dev/null", {"pattern", work + "/pattern"});
  if (!(e.status == 0 || (e.signal == SIGABRT && e.err.compare(0, 14, "qel: pattern \"") == 0)))
    broken("the pattern's failure", e.err);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (work.empty()) {
    char dir[] = "/tmp/qel-frontends-fuzz-XXXXXX";
    if (mkdtemp(dir) == NULL) std::abort();
    work = dir;
    // A sanitizer's finding ends the runner with a status of its own.
    setenv("ASAN_OPTIONS", "exitcode=86", 1);
    setenv("LSAN_OPTIONS", "exitcode=86", 1);
    setenv("UBSAN_OPTIONS", "exitcode=86:halt_on_error=1", 1);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) std::abort();
    const std::string path(self, static_cast<size_t>(n));
    runner = path.substr(0, path.rfind('/') + 1) +
             (qel::detail::BUILT_PROTOCOL == qel::detail::JUDGE_CMS ? "frontends_runner_cms"
                                                                    : "frontends_runner");
  }
  if (size < 2) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  if (rest.size() > 4096) return 0;
  switch (data[0] % 4) {
    case 0:
      fuzzChecker(data[1], rest);
      break;
    case 1:
      fuzzInteractor(rest);
      break;
    case 2:
      fuzzOptions(rest);
      break;
    default:
      fuzzPattern(rest);
  }
  return 0;
}
