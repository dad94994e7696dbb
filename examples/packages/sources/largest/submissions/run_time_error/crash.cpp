// Run-time error: ends abnormally after printing nothing.
#include <cstdlib>

int main() { std::abort(); }
