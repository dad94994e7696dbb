// A reference with a planted fault: its table of counts holds values up to
// 1000, and a larger value ends it with an uncaught exception (SIGABRT).
#include <cstdio>
#include <vector>

int main() {
  int n;
  if (std::scanf("%d", &n) != 1) return 1;
  long long sum = 0;
  long long distinct = 0;
  std::vector<int> seen(1001);
  for (int i = 0; i < n; ++i) {
    long long a;
    if (std::scanf("%lld", &a) != 1) return 1;
    sum += a;
    if (seen.at(static_cast<size_t>(a))++ == 0) ++distinct;
  }
  std::printf("%lld %lld\n", sum, distinct);
  return 0;
}
