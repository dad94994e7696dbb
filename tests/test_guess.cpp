// The example interactive task end to end: the interactor and a contestant's
// program as two real processes joined by pipes (FIFOs on CMS), with a
// bounded wait, on every protocol, called as each judge calls it.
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

enum Judge { POLYGON, KATTIS, CMS };
const char* const JUDGES[] = {"polygon", "kattis", "cms"};

struct Game {
  int status;  // the interactor's, -1 if it had to be killed
  std::string out, err, forChecker, judgeMessage;
};

// waitBounded waits up to 20 seconds for pid, then kills it; its exit status,
// or -1 when it was killed or ended by a signal.
int waitBounded(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 10000; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(2000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// A process to start: its arguments, and its standard streams as open
// descriptors, or as paths opened in the child in the order given (CMS's
// contestant opens its FIFOs so, and may block until the manager opens its
// ends).
struct Start {
  std::vector<std::string> argv;
  int in, out, err;
  std::vector<std::pair<int, std::string> > opened;  // (0 or 1, path), in order
};

pid_t spawn(const Start& s, const std::vector<int>& others) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& o : s.opened) {
      const int fd = open(o.second.c_str(), o.first == 0 ? O_RDONLY : O_WRONLY);
      if (fd < 0) _exit(126);
      dup2(fd, o.first);
      close(fd);
    }
    if (s.in >= 0) dup2(s.in, 0);
    if (s.out >= 0) dup2(s.out, 1);
    if (s.err >= 0) dup2(s.err, 2);
    for (int fd : others) close(fd);
    std::vector<char*> args;
    for (const std::string& a : s.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(NULL);
    execv(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// play runs an interactor (the guessing game's by default) as judge calls it
// on the input against the contestant, whose program and arguments are
// contestant. The answer file is read-only and must not change.
Game play(Judge judge, const std::string& input, const std::vector<std::string>& contestant,
          const std::string& answer = "7\n", bool contestantOutputFirst = false,
          const std::string& interactor = "") {
  const std::string in = writeTemp(input), forChecker = writeTemp(""), err = writeTemp("");
  const std::string out = writeTemp(""), ans = writeTemp(answer);
  chmod(in.c_str(), 0444);
  chmod(ans.c_str(), 0444);
  char dir[] = "/tmp/qel-guess-XXXXXX";
  EXPECT_NE(nullptr, mkdtemp(dir));
  const std::string feedback = dir, fromUser = feedback + "/from", toUser = feedback + "/to";
  const std::string program = !interactor.empty() ? interactor
                              : judge == CMS      ? GUESS_INTERACTOR_CMS
                                                  : GUESS_INTERACTOR;
  int toContestant[2], toInteractor[2];
  EXPECT_EQ(0, pipe(toContestant));
  EXPECT_EQ(0, pipe(toInteractor));
  std::vector<int> all = {toContestant[0], toContestant[1], toInteractor[0], toInteractor[1]};
  const int errFd = open(err.c_str(), O_WRONLY | O_TRUNC);
  const int outFd = open(out.c_str(), O_WRONLY | O_TRUNC);
  const int inFd = open(in.c_str(), O_RDONLY);
  const int devNull = open("/dev/null", O_WRONLY);
  all.insert(all.end(), {errFd, outFd, inFd, devNull});
  Start judgeSide, contestantSide;
  contestantSide.argv = contestant;
  contestantSide.err = devNull;
  if (judge == CMS) {
    EXPECT_EQ(0, mkfifo(fromUser.c_str(), 0600));
    EXPECT_EQ(0, mkfifo(toUser.c_str(), 0600));
    judgeSide = {{program, fromUser, toUser}, inFd, outFd, errFd, {}};
    contestantSide.in = contestantSide.out = -1;
    contestantSide.opened = {{0, toUser}, {1, fromUser}};
    if (contestantOutputFirst) std::swap(contestantSide.opened[0], contestantSide.opened[1]);
  } else {
    const std::vector<std::string> argv =
        judge == KATTIS ? std::vector<std::string>{program, in, ans, feedback}
                        : std::vector<std::string>{program, in, forChecker, ans};
    judgeSide = {argv, toInteractor[0], toContestant[1], errFd, {}};
    contestantSide.in = toContestant[0];
    contestantSide.out = toInteractor[1];
  }
  const pid_t interactorPid = spawn(judgeSide, all);
  const pid_t contestantPid = spawn(contestantSide, all);
  for (int fd : all) close(fd);
  Game g;
  g.status = waitBounded(interactorPid);
  waitBounded(contestantPid);
  g.out = readFile(out);
  g.err = readFile(err);
  g.forChecker = readFile(forChecker);
  g.judgeMessage = readFile(feedback + "/judgemessage.txt");
  EXPECT_EQ(input, readFile(in));
  EXPECT_EQ(answer, readFile(ans));
  for (const std::string& f : {in, forChecker, err, out, ans}) unlink(f.c_str());
  for (const std::string& f : {feedback + "/judgemessage.txt", fromUser, toUser}) unlink(f.c_str());
  EXPECT_EQ(0, rmdir(dir)) << "the interactor wrote another file in the feedback directory";
  return g;
}

// expectVerdict checks the verdict (0 accepted, 1 wrong answer, 2
// presentation error, 3 judge failure) and the message where each judge
// shows it.
void expectVerdict(Judge judge, const Game& g, int verdict, const std::string& message) {
  switch (judge) {
    case POLYGON: {
      static const char* const PREFIX[] = {"ok ", "wrong answer ", "wrong output format ", "FAIL "};
      EXPECT_EQ(verdict, g.status);
      EXPECT_EQ(0u, g.err.find(PREFIX[verdict] + message)) << g.err;
      break;
    }
    case KATTIS:
      EXPECT_EQ(verdict == 0 ? 42 : verdict == 3 ? 1 : 43, g.status);
      EXPECT_EQ(0u, g.judgeMessage.find(message)) << g.judgeMessage;
      break;
    case CMS:
      EXPECT_EQ(verdict == 3 ? 1 : 0, g.status);
      if (verdict == 3) {
        EXPECT_EQ(0u, g.err.find(message)) << g.err;
      } else {
        EXPECT_EQ(verdict == 0 ? "1\n" : "0\n", g.out);
        const std::string word = verdict == 0 ? "translate:success\n" : "translate:wrong\n";
        EXPECT_EQ(0u, g.err.find(word + "ADMIN_MESSAGE: " + message)) << g.err;
      }
      break;
  }
}

TEST(GuessInteractor, JudgesEveryWayOfPlaying) {
  struct Case {
    std::string input, mode;
    int verdict;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"1000000000000000000 777777777777777777\n", "correct", 0, "x = 777777777777777777 found in"},
      {"1 1\n", "correct", 0, "x = 1 found in 1 queries"},
      {"1000 777\n", "crlf", 0, "x = 777 found in"},
      {"100 100\n", "linear", 1, "more than 64 queries"},
      {"100 30\n", "silent", 1, "the output ended after 0 queries, x not found"},
      {"100 30\n", "early", 1, "the output ended after 3 queries, x not found"},
      {"100 30\n", "garbage", 2, "output, line 1, position 2: a query must start with '?'"},
      {"100 30\n", "outside", 2, "output, line 1, position 6: y = 101 is outside [1, 100]"},
      {"100 50\n", "extra", 2, "output, line 2, position 1: Not EOF"},
      // What a contestant that stopped reading wrote decides, not the pipe.
      {"100 30\n", "deaf", 1, "the output ended after 1 queries, x not found"},
  };
  for (const Case& c : cases) {
    for (Judge j : {POLYGON, KATTIS, CMS}) {
      SCOPED_TRACE(c.mode + " on " + c.input + " for " + JUDGES[j]);
      const Game g = play(j, c.input, {GUESS_SOLUTION, c.mode});
      expectVerdict(j, g, c.verdict, c.message);
      // The number of queries, for Polygon's checker only.
      EXPECT_EQ(j == POLYGON && c.verdict == 0, g.forChecker != "") << g.forChecker;
    }
  }
}

TEST(GuessInteractor, AFaultyInputIsTheJudges) {
  for (Judge j : {POLYGON, KATTIS, CMS}) {
    SCOPED_TRACE(JUDGES[j]);
    expectVerdict(j, play(j, "10 11\n", {GUESS_SOLUTION, "correct"}), 3,
                  "input, line 1, position 6: x = 11 is outside [1, 10]");
  }
}

// CMS's contestant may open its two FIFOs in either order.
TEST(GuessInteractor, CmsFifosInEitherOrder) {
  for (bool outputFirst : {false, true}) {
    SCOPED_TRACE(outputFirst);
    expectVerdict(CMS, play(CMS, "100 37\n", {GUESS_SOLUTION, "correct"}, "7\n", outputFirst), 0,
                  "x = 37 found in");
  }
}

// An interactor that hands the judging to a checker (report), that judges
// with the answer file itself, and that closes the channel to tell the
// contestant the dialogue is over: the mode is the input's first word.
TEST(Interactors, HandOverJudgeWithTheAnswerAndClose) {
  const std::string shell = "/bin/sh";
  struct Case {
    std::string input, contestant;
    std::vector<Judge> judges;
    int verdict;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"handover\n", "echo 5", {POLYGON}, 0, "5 handed over"},
      {"handover\n",
       "echo 5",
       {KATTIS, CMS},
       3,
       "the interactor left judging to a checker (report), but this judge runs none after it"},
      {"answer\n", "echo 7", {POLYGON, KATTIS}, 0, "7 as the answer says"},
      {"answer\n", "printf '8\\r\\n'", {POLYGON, KATTIS}, 1, "expected 7, found 8"},
      {"answer\n", "echo 7", {CMS}, 3, "the judge gave the interactor no answer file"},
      {"close\n",
       "read line; cat >/dev/null; echo \"$line done\"",
       {POLYGON, KATTIS, CMS},
       0,
       "the contestant said: bye done"},
  };
  for (const Case& c : cases) {
    for (Judge j : c.judges) {
      SCOPED_TRACE(c.input + " for " + JUDGES[j]);
      const std::string program = j == CMS ? CHANNEL_INTERACTOR_CMS : CHANNEL_INTERACTOR;
      const Game g = play(j, c.input, {shell, "-c", c.contestant}, "7\n", false, program);
      expectVerdict(j, g, c.verdict, c.message);
      if (j == POLYGON && c.input == "handover\n") {
        EXPECT_EQ("5\n", g.forChecker);
      }
    }
  }
}

// Hostile contestants, whatever the timing: the final query sent, then an
// exit without reading the reply, or the input closed at once; the input
// closed before asking; a flood of queries never reading a reply. The same
// verdict on every one of a hundred runs on every protocol.
TEST(GuessInteractor, TimingNeverDecides) {
  struct Case {
    std::string input, mode;
    int verdict;  // 0 accepted, 1 wrong answer
  };
  const std::vector<Case> cases = {
      {"1 1\n", "blind", 0},
      {"1 1\n", "hangup", 0},
      {"100 30\n", "deaf", 1},
      {"100 30\n", "flood", 1},
  };
  for (Judge j : {POLYGON, KATTIS, CMS}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.mode + " for " + JUDGES[j]);
      const int expected = c.verdict == 0 ? (j == KATTIS ? 42 : 0) : (j == KATTIS ? 43 : 1);
      int same = 0;
      for (int run = 0; run < 100; ++run) {
        const Game g = play(j, c.input, {GUESS_SOLUTION, c.mode});
        // CMS ends every verdict with 0 and says it on standard output.
        const bool agreed = j == CMS ? g.status == 0 && g.out == (c.verdict == 0 ? "1\n" : "0\n")
                                     : g.status == expected;
        same += agreed;
      }
      EXPECT_EQ(100, same);
    }
  }
}

// Broken environments are the judge's, never the contestant's.
TEST(GuessInteractor, BrokenEnvironments) {
  const std::string in = writeTemp("10 3\n"), ans = writeTemp("3\n");
  char dir[] = "/tmp/qel-guess-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  const std::string message = std::string(dir) + "/judgemessage.txt";
  qeltest::Process p =
      qeltest::runProgram({GUESS_INTERACTOR, in, ans, dir}, {}, "/dev/null", "/dev/full");
  EXPECT_EQ(1, p.status);
  EXPECT_EQ("the interactor cannot write to the contestant: No space left on device\n",
            readFile(message));
  p = qeltest::runProgram({GUESS_INTERACTOR, in, ans, dir}, {}, "closed");
  EXPECT_EQ(1, p.status);
  EXPECT_EQ("standard input is closed\n", readFile(message));
  p = qeltest::runProgram({GUESS_INTERACTOR, "/tmp", in});
  EXPECT_EQ(3, p.status);
  EXPECT_EQ("FAIL input /tmp cannot be read: Is a directory\n", p.err);
  p = qeltest::runProgram({GUESS_INTERACTOR, in, in});
  EXPECT_EQ(3, p.status);
  EXPECT_EQ("FAIL " + in + " is given to be read and written\n", p.err);
  EXPECT_EQ("10 3\n", readFile(in));
  for (const std::string& f : {in, ans, message}) unlink(f.c_str());
  rmdir(dir);
}

}  // namespace
