// The guessing game's player for the interactor benchmark: reads n, then
// halves [1, n] with "? y" until the reply is "=".
#include <cstdio>

int main() {
  long long n;
  if (std::scanf("%lld", &n) != 1) return 1;
  long long lo = 1, hi = n;
  while (lo <= hi) {
    const long long mid = lo + (hi - lo) / 2;
    std::printf("? %lld\n", mid);
    std::fflush(stdout);
    char reply[8];
    if (std::scanf("%7s", reply) != 1 || reply[0] == '=') return 0;
    if (reply[0] == '<') {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return 0;
}
