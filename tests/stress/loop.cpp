// A planted fault: loops for ever when some value occurs three times or more.
#include <cstdio>
#include <map>

int main() {
  int n;
  if (std::scanf("%d", &n) != 1) return 1;
  long long sum = 0;
  std::map<long long, int> count;
  for (int i = 0; i < n; ++i) {
    long long a;
    if (std::scanf("%lld", &a) != 1) return 1;
    sum += a;
    ++count[a];
  }
  for (const auto& entry : count) {
    volatile int spins = entry.second;
    while (spins >= 3) spins = spins + 0;  // never ends
  }
  std::printf("%lld %zu\n", sum, count.size());
  return 0;
}
