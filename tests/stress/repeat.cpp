// A planted fault: takes the values to be distinct, right only while no value
// repeats.
#include <cstdio>

int main() {
  int n;
  if (std::scanf("%d", &n) != 1) return 1;
  long long sum = 0;
  for (int i = 0; i < n; ++i) {
    long long a;
    if (std::scanf("%lld", &a) != 1) return 1;
    sum += a;
  }
  std::printf("%lld %d\n", sum, n);
  return 0;
}
