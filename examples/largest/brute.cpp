// A brute force of the "largest number" task, the reference for stress
// testing: the answer is the number that no other number exceeds.
#include <iostream>
#include <vector>

int main() {
  int n = 0;
  std::cin >> n;
  std::vector<long long> a(static_cast<size_t>(n));
  for (long long& x : a) std::cin >> x;
  for (const long long x : a) {
    bool largest = true;
    for (const long long y : a) largest = largest && y <= x;
    if (largest) {
      std::cout << x << "\n";
      return 0;
    }
  }
  return 1;
}
