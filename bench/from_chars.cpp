// The reals' yardstick: the file read whole into memory, then std::from_chars
// for each number (whitespace skipped by hand), the sum printed.
//   from_chars FILE        (the count on a line, then the reals)
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  FILE* f = std::fopen(argv[1], "rb");
  if (f == nullptr) return 2;
  std::vector<char> text;
  char piece[1 << 16];
  for (size_t n; (n = std::fread(piece, 1, sizeof piece, f)) > 0;)
    text.insert(text.end(), piece, piece + n);
  std::fclose(f);
  const char* p = text.data();
  const char* const end = p + text.size();
  long count = 0;
  const std::from_chars_result head = std::from_chars(p, end, count);
  if (head.ec != std::errc()) return 1;
  p = head.ptr;
  double sum = 0;
  for (long i = 0; i < count; ++i) {
    while (p < end && (*p == ' ' || *p == '\n')) ++p;
    double v = 0;
    const std::from_chars_result r = std::from_chars(p, end, v);
    if (r.ec != std::errc()) return 1;
    p = r.ptr;
    sum += v;
  }
  std::printf("%.6f\n", sum);
  return 0;
}
