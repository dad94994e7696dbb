// Binary search writing Windows line ends, as text-mode output on Windows does.
#include <cstdio>

int main() {
  long long n;
  if (std::scanf("%lld", &n) != 1) return 1;
  long long lo = 1, hi = n;
  while (lo <= hi) {
    const long long mid = lo + (hi - lo) / 2;
    std::printf("? %lld\r\n", mid);
    std::fflush(stdout);
    char reply[4];
    if (std::scanf("%3s", reply) != 1 || reply[0] == '=') return 0;
    if (reply[0] == '<') {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
}
