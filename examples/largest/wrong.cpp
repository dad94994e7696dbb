// A wrong solution of the "largest number" task, for stress testing: the
// largest is kept in an int that starts at 0, so an input whose numbers are
// all negative gets 0.
#include <iostream>

int main() {
  int n = 0;
  std::cin >> n;
  int largest = 0;
  for (int i = 0; i < n; ++i) {
    int a = 0;
    std::cin >> a;
    if (a > largest) largest = a;
  }
  std::cout << largest << "\n";
  return 0;
}
