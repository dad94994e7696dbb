/*
 * Finds the largest number in one pass.
 */
#include <cstdio>

int main() {
  int n;
  long long x, best = 0;
  if (std::scanf("%d", &n) != 1) return 1;
  for (int i = 0; i < n; ++i) {
    if (std::scanf("%lld", &x) != 1) return 1;
    // Taking the first unconditionally keeps -5, -3 from yielding 0.
    if (i == 0 || x > best) best = x;
  }
  std::printf("%lld\n", best);
}
