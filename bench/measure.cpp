// measure: times whole processes from outside.
//
//   measure RUNS COMMAND [ARGS...]
//       runs COMMAND RUNS times and prints the median wall time in
//       milliseconds and the peak resident memory in kilobytes, tab-separated.
//   measure --pair PAIRS CPU [<FILE] A [ARGS...] --vs [<FILE] B [ARGS...]
//       runs A and B in turn, A B A B ..., PAIRS times each (after one of
//       each not counted), all on processor CPU (-1: wherever), and prints
//       the median of the ratios A/B taken pair by pair, their lowest and
//       highest, and the median wall times of A and of B in milliseconds,
//       tab-separated. Pairing keeps the ratio meaningful while the
//       machine's speed drifts; <FILE gives a command its standard input.
//
// Standard output and error of the commands go to /dev/null; a run that does not end
// with status 0 or 1 (42 or 43: Kattis's verdicts) makes measure fail.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Command {
  const char* input = NULL;  // standard input, or NULL for none
  std::vector<char*> argv;   // ending with NULL
};

// run runs the command once and returns its wall time in milliseconds; it
// adds its peak memory (kilobytes) to peak.
double run(const Command& command, long& peak) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);  // a verdict on standard error too (Polygon's call)
    if (command.input != NULL) {
      const int in = open(command.input, O_RDONLY);
      if (in < 0) _exit(127);
      dup2(in, 0);
    }
    execv(command.argv[0], command.argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  peak = std::max(peak, usage.ru_maxrss);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code != 0 && code != 1 && code != 42 && code != 43) {
    std::fprintf(stderr, "measure: %s did not end normally\n", command.argv[0]);
    std::exit(1);
  }
  return ms;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// commandOf reads [<FILE] PROGRAM [ARGS...] from argv[from, to).
Command commandOf(char** argv, int from, int to) {
  Command command;
  if (from < to && argv[from][0] == '<') command.input = argv[from++] + 1;
  for (int i = from; i < to; ++i) command.argv.push_back(argv[i]);
  command.argv.push_back(NULL);
  return command;
}

int pair(int argc, char** argv) {
  const int pairs = std::atoi(argv[2]);
  const int cpu = std::atoi(argv[3]);
  int vs = 4;
  while (vs < argc && std::strcmp(argv[vs], "--vs") != 0) ++vs;
  if (pairs < 1 || vs == argc || vs == 4 || vs + 1 == argc) {
    std::fprintf(stderr,
                 "usage: measure --pair PAIRS CPU [<FILE] A [ARGS...] --vs [<FILE] B [ARGS...]\n");
    return 2;
  }
  const Command a = commandOf(argv, 4, vs), b = commandOf(argv, vs + 1, argc);
  if (cpu >= 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) {
      std::perror("measure: sched_setaffinity");
      return 1;
    }
  }
  long peak = 0;
  run(a, peak);  // warm-up: the files into the page cache, the programs loaded
  run(b, peak);
  std::vector<double> ratios, timesA, timesB;
  for (int i = 0; i < pairs; ++i) {
    const double ta = run(a, peak), tb = run(b, peak);
    timesA.push_back(ta);
    timesB.push_back(tb);
    ratios.push_back(ta / tb);
  }
  std::printf("%.3f\t%.3f\t%.3f\t%.2f\t%.2f\n", median(ratios),
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()), median(timesA), median(timesB));
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc >= 2 && std::strcmp(argv[1], "--pair") == 0) {
    if (argc < 7) {
      std::fprintf(
          stderr, "usage: measure --pair PAIRS CPU [<FILE] A [ARGS...] --vs [<FILE] B [ARGS...]\n");
      return 2;
    }
    return pair(argc, argv);
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: measure RUNS COMMAND [ARGS...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const Command command = commandOf(argv, 2, argc);
  std::vector<double> times;
  long peak = 0;
  for (int i = 0; i < runs; ++i) times.push_back(run(command, peak));
  std::printf("%.2f\t%ld\n", median(times), peak);
  return 0;
}
