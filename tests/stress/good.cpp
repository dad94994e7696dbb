// A correct solution of the stress tests' task, another way than the
// reference: the distinct values counted after sorting.
#include <algorithm>
#include <cstdio>
#include <vector>

int main() {
  int n;
  if (std::scanf("%d", &n) != 1) return 1;
  std::vector<long long> a(static_cast<size_t>(n));
  long long sum = 0;
  for (long long& x : a) {
    if (std::scanf("%lld", &x) != 1) return 1;
    sum += x;
  }
  std::sort(a.begin(), a.end());
  const long long distinct = std::unique(a.begin(), a.end()) - a.begin();
  std::printf("%lld %lld\n", sum, distinct);
  return 0;
}
