// Asks 1, 2, 3, ... in turn: too many questions for a large x.
#include <cstdio>

int main() {
  long long n;
  if (std::scanf("%lld", &n) != 1) return 1;
  for (long long y = 1; y <= n; ++y) {
    std::printf("? %lld\n", y);
    std::fflush(stdout);
    char reply[4];
    if (std::scanf("%3s", reply) != 1 || reply[0] == '=') return 0;
  }
}
