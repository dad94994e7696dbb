// A planted fault: the sum kept in 32 bits, wrong once it passes 2^31 - 1
// (it wraps as an int's sum does on the machines here, without the undefined
// behaviour of a signed overflow).
#include <cstdint>
#include <cstdio>
#include <set>

int main() {
  int n;
  if (std::scanf("%d", &n) != 1) return 1;
  std::uint32_t sum = 0;
  std::set<long long> values;
  for (int i = 0; i < n; ++i) {
    long long a;
    if (std::scanf("%lld", &a) != 1) return 1;
    sum += static_cast<std::uint32_t>(a);
    values.insert(a);
  }
  const long long shown = sum > 2147483647u ? static_cast<long long>(sum) - 4294967296ll : sum;
  std::printf("%lld %zu\n", shown, values.size());
  return 0;
}
