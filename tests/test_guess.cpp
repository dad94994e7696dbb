// The example interactive task end to end: the interactor and a contestant's
// program as two real processes joined by pipes, with a bounded wait, on
// both protocols.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support.h"

using qeltest::readFile;
using qeltest::writeTemp;

namespace {

struct Game {
  int status;  // the interactor's, -1 if it had to be killed
  std::string err, forChecker, judgeMessage;
};

// waitBounded waits up to 20 seconds for pid, then kills it; its exit status,
// or -1 when it was killed or ended by a signal.
int waitBounded(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 400; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(50000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

pid_t spawn(const std::vector<std::string>& argv, int in, int out, int err,
            const std::vector<int>& others) {
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in, 0);
    dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    for (int fd : others) close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(NULL);
    execv(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// play runs the interactor built for kattis or not on the input against the
// contestant's program in mode.
Game play(bool kattis, const std::string& input, const std::string& mode) {
  const std::string in = writeTemp(input), forChecker = writeTemp(""), err = writeTemp("");
  char dir[] = "/tmp/qel-guess-XXXXXX";
  EXPECT_NE(nullptr, mkdtemp(dir));
  int toContestant[2], toInteractor[2];
  EXPECT_EQ(0, pipe(toContestant));
  EXPECT_EQ(0, pipe(toInteractor));
  const std::vector<int> all = {toContestant[0], toContestant[1], toInteractor[0], toInteractor[1]};
  const int errFd = open(err.c_str(), O_WRONLY | O_TRUNC);
  const std::vector<std::string> argv =
      kattis ? std::vector<std::string>{GUESS_INTERACTOR, in, "/dev/null", dir}
             : std::vector<std::string>{GUESS_INTERACTOR, in, forChecker};
  const pid_t interactor = spawn(argv, toInteractor[0], toContestant[1], errFd, all);
  const int devNull = open("/dev/null", O_WRONLY);
  const pid_t contestant =
      spawn({GUESS_SOLUTION, mode}, toContestant[0], toInteractor[1], devNull, all);
  for (int fd : all) close(fd);
  close(errFd);
  close(devNull);
  Game g;
  g.status = waitBounded(interactor);
  waitBounded(contestant);
  g.err = readFile(err);
  g.forChecker = readFile(forChecker);
  g.judgeMessage = readFile(std::string(dir) + "/judgemessage.txt");
  for (const std::string& f : {in, forChecker, err}) unlink(f.c_str());
  unlink((std::string(dir) + "/judgemessage.txt").c_str());
  rmdir(dir);
  return g;
}

TEST(GuessInteractor, JudgesEveryWayOfPlaying) {
  struct Case {
    std::string input, mode;
    int polygon;  // exit status on Polygon-style judges; Kattis gives 42 for 0, else 43
    std::string message;
  };
  const std::vector<Case> cases = {
      {"1000000000000000000 777777777777777777\n", "correct", 0, "x = 777777777777777777 found in"},
      {"1 1\n", "correct", 0, "x = 1 found in 1 queries"},
      {"100 100\n", "linear", 1, "more than 64 queries"},
      {"100 30\n", "silent", 1, "the output ended after 0 queries, x not found"},
      {"100 30\n", "early", 1, "the output ended after 3 queries, x not found"},
      {"100 30\n", "garbage", 2, "output, line 1, position 2: a query must start with '?'"},
      {"100 30\n", "outside", 2, "output, line 1, position 6: y = 101 is outside [1, 100]"},
      {"100 50\n", "extra", 2, "output, line 2, position 1: Not EOF"},
      {"100 30\n", "deaf", 1, "the contestant stopped reading: Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode + " on " + c.input);
    const Game polygon = play(false, c.input, c.mode);
    EXPECT_EQ(c.polygon, polygon.status);
    static const char* const PREFIX[] = {"ok ", "wrong answer ", "wrong output format "};
    EXPECT_EQ(0u, polygon.err.find(PREFIX[c.polygon] + c.message)) << polygon.err;
    if (c.polygon == 0) {
      EXPECT_NE("", polygon.forChecker);  // the number of queries, for the checker
    }
    const Game kattis = play(true, c.input, c.mode);
    EXPECT_EQ(c.polygon == 0 ? 42 : 43, kattis.status);
    EXPECT_EQ(0u, kattis.judgeMessage.find(c.message)) << kattis.judgeMessage;
  }
}

TEST(GuessInteractor, AFaultyInputIsTheJudges) {
  const Game g = play(false, "10 11\n", "correct");
  EXPECT_EQ(3, g.status);
  EXPECT_EQ("FAIL input, line 1, position 6: x = 11 is outside [1, 10]\n", g.err);
  const Game k = play(true, "10 0\n", "correct");
  EXPECT_EQ(1, k.status);
  EXPECT_EQ("input, line 1, position 5: x = 0 is outside [1, 10]\n", k.judgeMessage);
}

}  // namespace
