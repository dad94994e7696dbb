/*
 * Runs a program as a child process and reports its exit status, signal and output. runProgram
 * creates two files with writeTemp, points the child's standard streams at them, waits for it to
 * end, then loads them with readFile and removes them. Because files and not pipes hold the
 * output, the child cannot block on a parent that is only waiting.
 */
#include "support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qeltest {

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string writeTemp(const std::string& content) {
  char name[] = "/tmp/qeltestXXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  size_t done = 0;
  while (done < content.size()) {
    // write may take fewer bytes than asked, so the loop resumes at done.
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n <= 0) throw std::runtime_error("write failed");
    done += static_cast<size_t>(n);
  }
  close(fd);
  return name;
}

Process runProgram(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment, const std::string& stdinPath,
                   const std::string& stdoutPath) {
  std::string outPath = writeTemp(""), errPath = writeTemp("");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int out =
        open(stdoutPath.empty() || stdoutPath == "closed" ? outPath.c_str() : stdoutPath.c_str(),
             O_WRONLY | O_TRUNC);
    int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    int in = open(stdinPath.c_str(), O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Closing comes after the dup2 calls, which would otherwise fill the descriptor again.
    if (stdinPath == "closed") close(0);
    if (stdoutPath == "closed") close(1);
    // putenv keeps the pointer, so the strings must live until execv.
    for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
    // QEL_TEST_WRAPPER names a program to run the command under (valgrind).
    std::vector<char*> args;
    if (const char* wrapper = std::getenv("QEL_TEST_WRAPPER"))
      args.push_back(const_cast<char*>(wrapper));
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(NULL);
    execv(args[0], args.data());
    // Reached only if execv fails; _exit skips the buffers and exit handlers copied from the
    // parent.
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  Process run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return run;
}

}  // namespace qeltest
