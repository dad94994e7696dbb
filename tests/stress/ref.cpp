// Reference of the stress tests' task: prints the sum of the numbers and the
// number of distinct values.
#include <cstdio>
#include <set>

int main() {
  int n;
  if (std::scanf("%d", &n) != 1) return 1;
  long long sum = 0;
  std::set<long long> values;
  for (int i = 0; i < n; ++i) {
    long long a;
    if (std::scanf("%lld", &a) != 1) return 1;
    sum += a;
    values.insert(a);
  }
  std::printf("%lld %zu\n", sum, values.size());
  return 0;
}
