/* limit: the yardstick of the whole-program benchmarks. It does what the
 * tree-pair checker does with its files, by hand, with the minimum of checks:
 * large read(2) calls into one buffer, numbers parsed digit by digit with a
 * zero byte after the data in place of a bounds test, whitespace skipped
 * sixteen bytes at a time with SSE2 (a byte at a time elsewhere). No C++
 * library, no stdio on the input side. What the library's checker takes
 * beyond this is its own cost.
 *
 *   limit mub INPUT OUTPUT ANSWER    the checker's reads; prints OK or WRONG
 *   limit ints FILE                  a count, then the integers (bench/numbers)
 *
 * Exit status 0 after a verdict, 1 on a malformed file. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

enum { SIZE = 1 << 18, AHEAD = 64 };

typedef struct {
  int fd;
  int ended;
  char* p;   /* the next unread byte */
  char* end; /* after the last one; *end == '\0' */
  char data[SIZE + AHEAD + 16];
} Input;

static void fail(const char* what) {
  printf("WRONG\n%s\n", what);
  exit(1);
}

static void openInput(Input* in, const char* path) {
  in->fd = open(path, O_RDONLY);
  if (in->fd < 0) {
    perror(path);
    exit(2);
  }
  in->ended = 0;
  in->p = in->end = in->data;
  *in->end = '\0';
}

/* refill keeps the unread bytes, moved to the front, and reads behind them
 * until the buffer is full or the file ends. */
static void refill(Input* in) {
  size_t unread = (size_t)(in->end - in->p);
  memmove(in->data, in->p, unread);
  in->p = in->data;
  in->end = in->data + unread;
  while (!in->ended && in->end < in->data + SIZE) {
    ssize_t got = read(in->fd, in->end, (size_t)(in->data + SIZE - in->end));
    if (got < 0) {
      perror("read");
      exit(2);
    }
    if (got == 0) in->ended = 1;
    in->end += got;
  }
  memset(in->end, 0, 16);
}

/* ahead makes AHEAD bytes readable from p, or all that are left. */
static inline void ahead(Input* in) {
  if (in->end - in->p < AHEAD && !in->ended) refill(in);
}

static inline void expect(Input* in, char c) {
  ahead(in);
  if (*in->p != c) fail("a separator expected");
  ++in->p;
}

/* blanks skips spaces, tabs, carriage returns and line feeds to the end. */
static void blanks(Input* in) {
  for (;;) {
    char* p = in->p;
#if defined(__SSE2__)
    for (; in->end - p >= 16; p += 16) {
      const __m128i x = _mm_loadu_si128((const __m128i*)p);
      const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')),
                                                      _mm_cmpeq_epi8(x, _mm_set1_epi8('\t'))),
                                         _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n')),
                                                      _mm_cmpeq_epi8(x, _mm_set1_epi8('\r'))));
      if (_mm_movemask_epi8(blank) != 0xFFFF) break;
    }
#endif
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    in->p = p;
    if (p != in->end || in->ended) return;
    refill(in);
  }
}

static void atEnd(Input* in) {
  ahead(in);
  if (in->p != in->end) fail("the end expected");
}

static Input input, output, answer;

/* digits parses the digits at p, at least one, and moves p past them: a
 * byte at a time, the zero byte after the data ending the run (a word at a
 * time measured slower here: numbers of six digits). */
static inline long digits(char** at) {
  const unsigned char* p = (const unsigned char*)*at;
  unsigned d = (unsigned)*p - '0';
  if (d >= 10) fail("a number expected");
  unsigned long v = d;
  while ((d = (unsigned)*++p - '0') < 10) v = v * 10 + d;
  *at = (char*)p;
  return (long)v;
}

static inline long number(Input* in) {
  ahead(in);
  return digits(&in->p);
}

static int mub(char** argv) {
  openInput(&input, argv[2]);
  openInput(&output, argv[3]);
  openInput(&answer, argv[4]);
  const long n = number(&input);
  expect(&input, '\n');
  int* trees = malloc(2 * (size_t)n * sizeof *trees);
  if (trees == NULL) return 2;
  /* A line of two numbers is shorter than AHEAD: one test of the room a line. */
  char* p = input.p;
  for (long t = 0; t < n; ++t) {
    if (input.end - p < AHEAD && !input.ended) {
      input.p = p;
      refill(&input);
      p = input.p;
    }
    trees[2 * t] = (int)digits(&p);
    if (*p++ != ' ') fail("a space expected");
    trees[2 * t + 1] = (int)digits(&p);
    if (*p++ != '\n') fail("a line feed expected");
  }
  input.p = p;
  atEnd(&input);
  const long a = number(&answer);
  expect(&answer, ' ');
  const long b = number(&answer);
  const long c = number(&output);
  expect(&output, ' ');
  const long d = number(&output);
  blanks(&output);
  atEnd(&output);
  if (a < 1 || b < 1 || c < 1 || d < 1 || a > n || b > n || c > n || d > n) fail("out of range");
  const int* u = trees + 2 * (c - 1);
  const int* v = trees + 2 * (d - 1);
  const int* r = trees + 2 * (a - 1);
  const int* s = trees + 2 * (b - 1);
  if (u[0] == v[0] || u[1] == v[1]) fail("Niepoprawna para drzew");
  const long double found = (long double)(u[1] - v[1]) / (u[0] - v[0]);
  const long double expected = (long double)(r[1] - s[1]) / (r[0] - s[0]);
  const long double difference =
      (found < 0 ? -found : found) - (expected < 0 ? -expected : expected);
  printf("%s\nwyjscie sie rozni o %Lf.\n",
         difference < 1e-11L && difference > -1e-11L ? "OK" : "WRONG",
         difference < 0 ? -difference : difference);
  free(trees);
  return 0;
}

static int ints(char** argv) {
  openInput(&input, argv[2]);
  const long count = number(&input);
  expect(&input, '\n');
  long sum = 0;
  for (long i = 0; i < count; ++i) {
    if (i > 0) expect(&input, ' ');
    sum += number(&input);
  }
  expect(&input, '\n');
  atEnd(&input);
  printf("%ld\n", sum);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 5 && strcmp(argv[1], "mub") == 0) return mub(argv);
  if (argc == 3 && strcmp(argv[1], "ints") == 0) return ints(argv);
  fprintf(stderr, "usage: limit mub INPUT OUTPUT ANSWER | limit ints FILE\n");
  return 2;
}
