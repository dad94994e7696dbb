// Contestants' programs for the guessing game, one per way of playing it:
//   guess_solution correct|crlf|linear|silent|early|garbage|outside|extra|deaf|blind|hangup|flood
// (crlf plays correctly, ending its lines with "\r\n" as text-mode output on
// Windows does; deaf closes its input, then asks "? 1"; blind asks "? 1" and
// exits without reading the reply, hangup asks it and closes its input at
// once; flood asks "? 1" a hundred thousand times without reading: each
// after random short delays).
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

const char* lineEnd = "\n";

// ask sends one query and returns the reply's first character ('<', '>' or
// '='), or 0 when the interactor is gone.
char ask(long long y) {
  std::printf("? %lld%s", y, lineEnd);
  std::fflush(stdout);
  char reply[8];
  return std::scanf("%7s", reply) == 1 ? reply[0] : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const char* mode = argc > 1 ? argv[1] : "correct";
  unsigned seed = static_cast<unsigned>(getpid());
  const auto nap = [&seed] { usleep((seed = seed * 1103515245u + 12345u) % 3000); };
  if (std::strcmp(mode, "crlf") == 0) lineEnd = "\r\n";
  long long n;
  if (std::scanf("%lld", &n) != 1) return 1;
  if (std::strcmp(mode, "silent") == 0) return 0;
  if (std::strcmp(mode, "blind") == 0 || std::strcmp(mode, "hangup") == 0) {
    nap();
    std::printf("? 1\n");
    std::fflush(stdout);
    if (std::strcmp(mode, "hangup") == 0) close(0);
    nap();
    return 0;
  }
  if (std::strcmp(mode, "deaf") == 0) {  // stops reading, then asks
    close(0);
    nap();
    std::printf("? 1\n");
    return 0;
  }
  if (std::strcmp(mode, "flood") == 0) {
    nap();
    for (int i = 0; i < 100000; ++i) std::printf("? 1\n");
    return 0;
  }
  if (std::strcmp(mode, "garbage") == 0) {
    std::printf("hello\n");
    return 0;
  }
  if (std::strcmp(mode, "outside") == 0) {
    ask(n + 1);
    return 0;
  }
  if (std::strcmp(mode, "linear") == 0) {
    for (long long y = 1; y <= n; ++y)
      if (ask(y) != '>') return 0;
    return 0;
  }
  long long lo = 1, hi = n;
  for (int queries = 0; lo <= hi; ++queries) {
    if (std::strcmp(mode, "early") == 0 && queries == 3) return 0;
    const long long mid = lo + (hi - lo) / 2;
    const char reply = ask(mid);
    if (reply == '=') {
      if (std::strcmp(mode, "extra") == 0) ask(mid);
      return 0;
    }
    if (reply == '<') {
      hi = mid - 1;
    } else if (reply == '>') {
      lo = mid + 1;
    } else {
      return 1;
    }
  }
  return 0;
}
