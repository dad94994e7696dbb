// qel/reader.h: the character source: the buffer, lines and positions, lazy and bulk reads.
#ifndef QEL_READER_H
#define QEL_READER_H

#include "qel/base.h"

namespace qel {

// ---------------------------------------------------------------------------
// The character source.
//
// Reader keeps what it has read ahead in one 64 KiB buffer, the library's
// only one: buffer[head, tail) are the unread characters in order, at most
// SIZE - 1 of them, and buffer[tail] always holds '\0', what a peek at the end
// of the input returns. That '\0' ends every in-place scan of digits or
// blanks at the end of the unread run without a bounds test of its own.
// The buffer lies in the Reader, which a Scanner keeps on the heap.
//
// A read that needs more than the run holds calls refill, which moves the run
// to the buffer's front (the ring's wrap) and reads behind it as much as
// fits: once per 64 KiB, where a read of the system costs about as much as
// copying that much, so that larger ones gain little; smaller ones (stdio's
// 4 KiB) make the calls the greater part of reading a file from the page
// cache. Where the stream holds nothing read ahead and has a descriptor, the
// reader asks the descriptor itself (read(2)), so that the size is its own;
// elsewhere one fread. Lazily (interaction) it asks the file for no more
// than the read must look at, one getc at a time, and takes along in one
// piece what the stream has already read ahead of that (where the C library
// tells), which waits for nothing.
//
// Lines are counted as they are taken; a position is computed only when it is
// reported, from the places of the next character and of its line's start,
// so that taking a character other than a line feed is one increment.
// ---------------------------------------------------------------------------

namespace detail {

// saturated returns count as an int, INT_MAX for any larger count: the line,
// the position and the skip counts are reported so.
inline int saturated(long long count) {
  return count < INT_MAX ? static_cast<int>(count) : INT_MAX;
}

}  // namespace detail

// A read error function receives the name of the file that could not be
// read and the system's reason. It must not return.
typedef void (*ReadErrorFunction)(const char* source, const char* reason);

namespace detail {

// What the decide function of Reader::takeWhile does with the next
// character: leave it, take it and go on, or take it and stop.
enum Take { STOP, TAKE, TAKE_LAST };

// wholeBlanks takes, from p on, whole blocks of blanks (spaces, tabs, line
// feeds when LINE_FEEDS, carriage returns when RETURNS) that end before
// limit, and returns the first block that is not all blank, for a character
// at a time to finish. It adds the line feeds taken to lines, and sets
// afterFeed just past the last of them. Long runs of whitespace, megabytes
// after an answer, then cost under one instruction per character, sixteen
// at a time with SSE2 where the compiler targets it; elsewhere, and with
// QEL_NO_SIMD, it takes none.
#if defined(QEL_DETAIL_SSE2)
template <bool LINE_FEEDS, bool RETURNS>
inline __m128i blanksOf(__m128i x, __m128i feeds) {
  __m128i blank =
      _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\t')));
  if (LINE_FEEDS) blank = _mm_or_si128(blank, feeds);
  if (RETURNS) blank = _mm_or_si128(blank, _mm_cmpeq_epi8(x, _mm_set1_epi8('\r')));
  return blank;
}

// feedsOf marks the line feeds among p[0, 16), one bit each.
inline unsigned feedsOf(const char* p) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))));
}

// lastFeedAfter returns just past the last line feed in [from, to), whose
// length is a multiple of 16 and which holds one: it looks at blocks from
// the end.
inline const char* lastFeedAfter(const char* from, const char* to) {
  (void)from;  // for the debug check
  for (const char* block = to - 16;; block -= 16) {
    QEL_DETAIL_DEBUG_CHECK(block >= from);
    const unsigned feeds = feedsOf(block);
    if (feeds != 0) return block + bitLength(feeds);
  }
}

// feedsCounted adds up the sixteen byte counters of line feeds.
inline int feedsCounted(__m128i count) {
  const __m128i sums = _mm_sad_epu8(count, _mm_setzero_si128());
  return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
}

template <bool LINE_FEEDS, bool RETURNS>
QEL_DETAIL_ALWAYS_INLINE const char* wholeBlanks(const char* p, const char* limit, long long& lines,
                                                 const char*& afterFeed) {
  // Four blocks a turn, then two, so that a run's last 63 characters do not
  // fall to a character at a time. Each line feed subtracts -1 from its
  // byte's counter, which a turn of four raises by 4 at most: the counters
  // are added up every 63 turns (and at the end), before one can overflow.
  // Where the last line feed lies is found once, at the end, not tracked in
  // every turn.
  const char* const from = p;
  __m128i count = _mm_setzero_si128();
  int found = 0;
  for (int turns = 0; limit - p >= 64; p += 64) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    const __m128i wFeeds = _mm_cmpeq_epi8(w, _mm_set1_epi8('\n'));
    const __m128i xFeeds = _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'));
    const __m128i yFeeds = _mm_cmpeq_epi8(y, _mm_set1_epi8('\n'));
    const __m128i zFeeds = _mm_cmpeq_epi8(z, _mm_set1_epi8('\n'));
    const __m128i blank = _mm_and_si128(_mm_and_si128(blanksOf<LINE_FEEDS, RETURNS>(w, wFeeds),
                                                      blanksOf<LINE_FEEDS, RETURNS>(x, xFeeds)),
                                        _mm_and_si128(blanksOf<LINE_FEEDS, RETURNS>(y, yFeeds),
                                                      blanksOf<LINE_FEEDS, RETURNS>(z, zFeeds)));
    if (_mm_movemask_epi8(blank) != 0xFFFF) break;
    if (!LINE_FEEDS) continue;
    count = _mm_sub_epi8(_mm_sub_epi8(count, wFeeds), xFeeds);
    count = _mm_sub_epi8(_mm_sub_epi8(count, yFeeds), zFeeds);
    if (++turns == 63) {
      found += feedsCounted(count);
      count = _mm_setzero_si128();
      turns = 0;
    }
  }
  for (; limit - p >= 32; p += 32) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i xFeeds = _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'));
    const __m128i yFeeds = _mm_cmpeq_epi8(y, _mm_set1_epi8('\n'));
    const __m128i blank = _mm_and_si128(blanksOf<LINE_FEEDS, RETURNS>(x, xFeeds),
                                        blanksOf<LINE_FEEDS, RETURNS>(y, yFeeds));
    if (_mm_movemask_epi8(blank) != 0xFFFF) break;
    if (!LINE_FEEDS) continue;
    count = _mm_sub_epi8(_mm_sub_epi8(count, xFeeds), yFeeds);
  }
  if (LINE_FEEDS && p != from) {
    found += feedsCounted(count);
    if (found != 0) {
      lines += found;
      afterFeed = lastFeedAfter(from, p);
    }
  }
  return p;
}
#else
template <bool LINE_FEEDS, bool RETURNS>
inline const char* wholeBlanks(const char* p, const char*, long long&, const char*&) {
  return p;
}
#endif

class Reader {
 public:
  // SIZE is the buffer's: 64 KiB. QEL_DETAIL_READER_SIZE changes it, the
  // same in every unit, for the tests alone: a small buffer makes texts of
  // a few kilobytes cross its end at every place.
#if defined(QEL_DETAIL_READER_SIZE)
  static const int SIZE = QEL_DETAIL_READER_SIZE;
#else
  static const int SIZE = 1 << 16;
#endif
  static_assert(SIZE >= 64 && SIZE <= (1 << 24), "a buffer of 64 bytes to 16 MiB");
  // RUN is how many unread characters the in-place number parser needs in
  // one piece: a '-', up to 20 digits and the character after them.
  static const int RUN = 22;

  // Reader opens file for reading as bytes ("rb": on POSIX the same as "r";
  // elsewhere no line-end translation and no end at byte 26); a file that
  // cannot be opened is named, with the system's reason, and then fails the
  // check "(input = fopen(file, \"r\")) != NULL". A pipe or a terminal is
  // read lazily (setLazy).
  explicit Reader(const char* file) : input(openBytes(file)), source(file) {
    if (input == NULL) {
      std::fprintf(stderr, "qel: cannot open %s: %s\n", file, std::strerror(errno));
      detail::checkFailed("(input = fopen(file, \"r\")) != NULL", __FILE__, __LINE__, __func__);
    }
    lazy = isInteractive(input);
    descriptor = descriptorOf(input);
    buffer[tail] = '\0';  // the empty run's end, as after a refill
    initializeTo(MARGIN);
  }

  // Reader adopts an open stream and closes it when destroyed. A null stream
  // (a failed fopen handed on) fails the check "input != NULL". A pipe or a
  // terminal is read lazily (setLazy).
  // A wide-oriented stream fails the check "fwide(input, 0) <= 0": its bytes
  // cannot be read with getc.
  explicit Reader(FILE* stream) : input(stream), source("the stream") {
    QEL_DETAIL_CHECK(input != NULL);
    QEL_DETAIL_CHECK(fwide(input, 0) <= 0);
    lazy = isInteractive(input);
    descriptor = descriptorOf(input);
    buffer[tail] = '\0';  // the empty run's end, as after a refill
    initializeTo(MARGIN);
  }

  // setLazy chooses how far the reader runs ahead. Lazily, it asks the
  // stream's file only for the characters a read must look at, one at a time,
  // so that a read never waits for input it does not need: the mode of
  // interaction with another program. What the stream has already read from
  // its file it takes as well, where the C library tells how much (glibc).
  // Otherwise it reads ahead up to SIZE - 1 characters. Values,
  // messages, lines and positions are the same in both. Choose before the
  // first read: what was read ahead by then stays read.
  void setLazy(bool on) { lazy = on; }

  // setReadError gives the function that a read error is reported to, with
  // the file's name (source, or the path it was opened with) and the
  // system's reason; it must not return. Without one (NULL), a read error
  // fails the check "!ferror(input)".
  void setReadError(ReadErrorFunction function, const char* name = NULL) {
    onReadError = function;
    if (name != NULL) source = name;
  }

  // isInteractive tells whether a stream is a pipe, a socket or a terminal,
  // where that can be told (POSIX systems).
  static bool isInteractive(FILE* stream) {
#if defined(QEL_DETAIL_HAS_FSTAT)
    struct stat status;
    if (fstat(fileno(stream), &status) != 0) return false;
    return S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISSOCK(status.st_mode);
#else
    (void)stream;
    return false;
#endif
  }

  // ~Reader closes the file; a failed close fails the check "fclose(input) == 0".
  ~Reader() {
    if (fclose(input) == 0) return;
    std::fprintf(stderr, "qel: cannot close %s: %s\n", source.c_str(), std::strerror(errno));
    detail::checkFailed("fclose(input) == 0", __FILE__, __LINE__, __func__);
  }

  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // fillBuffer reads ahead when no unread character is left, unless the file
  // has ended. A read error is not an end of file: it fails the check
  // "!ferror(input)".
  void fillBuffer() {
    if (head == tail) refill(1);
  }

  // isEOF reports whether no unread character is left.
  bool isEOF() {
    fillBuffer();
    return head == tail;
  }

  // read returns the next unread character, or '\0' at the end of the input.
  // With move true it also takes the character; taking one at the end of the
  // input fails the check "(head != tail) || (!move)".
  char read(bool move) {
    if (buffer[head] == '\0') fillBuffer();  // only the '\0' at tail can end the run
    QEL_DETAIL_CHECK((head != tail) || (!move));
    const char c = buffer[head];
    if (move) take(c);
    return c;
  }

  // takeIf takes the next character if it is expected (not '\0') and says
  // whether it did. Always inlined: it runs between every two numbers. An
  // empty run holds only the '\0' at tail, which is not expected: the test
  // for a refill waits until the character does not match. A match is the
  // likely case: left to itself g++ made it a jump there and one back.
  QEL_DETAIL_ALWAYS_INLINE bool takeIf(char expected) {
    QEL_DETAIL_DEBUG_CHECK(expected != '\0');
    if (QEL_DETAIL_UNLIKELY(buffer[head] != expected)) return takeAfterRefill(expected);
    take(expected);
    return true;
  }

  // peekSecond is peekAt(1): the character after the next one, or '\0' when
  // there is none. Kept for the programs built against it.
  char peekSecond() { return peekAt(1); }

  // peekAt returns the unread character k places after the next one (k < RUN),
  // or '\0' when there is none.
  char peekAt(int k) {
    QEL_DETAIL_CHECK(k >= 0 && k < RUN);
    if (tail - head <= k) refill(k + 1);
    return tail - head <= k ? '\0' : buffer[head + k];
  }

  // takeWhile takes characters for as long as decide(next character) says
  // so, stops at the end of the input without consulting it, and returns how
  // many it took. Always inlined, so that the caller's decide keeps its state
  // in registers.
  template <class Decide>
  QEL_DETAIL_ALWAYS_INLINE long long takeWhile(Decide& decide) {
    auto step = [this, &decide](const char* p, Taken& taken) {
      for (const char* const end = buffer + tail; p != end;) {
        const char c = *p;
        const detail::Take take = decide(c);
        if (take == detail::STOP) break;
        ++p;
        if (isEOLN(c)) {
          ++taken.lines;
          taken.afterFeed = p;
        }
        if (take == detail::TAKE_LAST) {
          taken.done = true;
          break;
        }
      }
      return p;
    };
    return scanRun(step);
  }

  // takeUntil takes at most most characters, up to where find(begin, end)
  // stops in each run of them (the first character of [begin, end) it
  // stops at, or end) or the end of the input, hands each run to
  // sink(begin, end) where it lies in the buffer, and returns how many it
  // took. find must stop at a line feed: what it takes is within a line.
  // One search and one call of sink a run, where takeWhile decides a
  // character at a time.
  template <class Find, class Sink>
  QEL_DETAIL_ALWAYS_INLINE long long takeUntil(Find& find, Sink& sink, long long most) {
    long long left = most;
    auto step = [this, &find, &sink, &left](const char* p, Taken& taken) {
      const long long room = tail - head;
      const char* const end = p + (left < room ? left : room);
      const char* const q = find(p, end);
      QEL_DETAIL_DEBUG_CHECK(p <= q && q <= end);
      QEL_DETAIL_DEBUG_CHECK(std::memchr(p, '\n', static_cast<size_t>(q - p)) == NULL);
      sink(p, q);
      left -= q - p;
      taken.done = left == 0;
      return q;
    };
    return scanRun(step);
  }

  // skipBlanks takes spaces and tabs, and line feeds too when LINE_FEEDS,
  // carriage returns when RETURNS, and returns how many it took.
  template <bool LINE_FEEDS, bool RETURNS>
  long long skipBlanks() {
    auto step = [this](const char* from, Taken& taken) {
      // Blocks may reach past tail, up to the buffer's end: the '\0' at tail
      // is no blank, so nothing after it is taken, and every byte of the
      // buffer is initialized.
      const char* p = detail::wholeBlanks<LINE_FEEDS, RETURNS>(from, buffer + SIZE, taken.lines,
                                                               taken.afterFeed);
#ifdef QEL_DEBUG
      for (const char* q = from; q != p; ++q)
        QEL_DETAIL_DEBUG_CHECK(*q == ' ' || *q == '\t' || (LINE_FEEDS && *q == '\n') ||
                               (RETURNS && *q == '\r'));
#endif
      for (;; ++p) {
        const char c = *p;
        if (LINE_FEEDS && isEOLN(c)) {
          ++taken.lines;
          taken.afterFeed = p + 1;
        } else if (!isSpace(c) && !isTab(c) && !(RETURNS && c == '\r')) {
          return p;
        }
      }
    };
    return scanRun(step);
  }

  // span tells whether the next n characters, or all that are left of the
  // input if fewer, lie unread in the buffer in one piece, reading ahead to
  // make it so; never lazily, where only the next character may be read.
  // The in-place parsers look at them through next() and the '\0' after.
  bool span(int n) {
    QEL_DETAIL_DEBUG_CHECK(n <= SIZE - 1);
    if (tail - head >= n) return true;
    if (!lazy) {
      refill(n);
    } else if (streamAhead(input) != 0) {
      refill(tail - head);  // only what the stream holds: no wait
    }
    return tail - head >= n || ended;
  }

  // bufferEnd is the end of the buffer: every byte before it is initialized,
  // so a scan that stops at the '\0' after the run may load words up to it.
  // It lies a word beyond the last byte a run can hold, so that a word can
  // be loaded at any unread character without a test of the room.
  const char* bufferEnd() const { return buffer + SIZE + WORD; }

  // holdsRun tells whether the next RUN characters are unread in the
  // buffer: one comparison with the bound refill keeps, since the number
  // parsers ask it before every number.
  bool holdsRun() const {
    QEL_DETAIL_DEBUG_CHECK(runStartsBy == tail - RUN);
    return head <= runStartsBy;
  }

  // next is the next unread character in the buffer; the run it starts ends
  // with the '\0' at tail.
  const char* next() const {
    QEL_DETAIL_DEBUG_CHECK(head <= tail && tail < SIZE && buffer[tail] == '\0');
    QEL_DETAIL_DEBUG_CHECK(initialized >= std::min(tail + MARGIN, SIZE + WORD));
    return buffer + head;
  }

  // skip takes the next count characters, none of them a line feed, all
  // unread in the buffer.
  void skip(int count) {
    QEL_DETAIL_DEBUG_CHECK(count <= tail - head);
    QEL_DETAIL_DEBUG_CHECK(std::memchr(next(), '\n', static_cast<size_t>(count)) == NULL);
    head += count;
  }

  // Taken is what a step of scanRun tells of the characters it took: how
  // many line feeds, where the last one ends, and whether it is done though
  // it stopped at the end of the run.
  struct Taken {
    long long lines = 0;
    const char* afterFeed = NULL;
    bool done = false;
  };

  // scanRun hands the unread run to step(start, taken), which takes
  // characters from its start, tells of them in taken, and returns the first
  // it did not take (step may rely on the '\0' at the run's end). When step
  // stopped at that end, and is not done, scanRun reads on and hands it the
  // next run, until the input ends. It returns how many characters were
  // taken. Every long read of the scanner is such a step.
  template <class Step>
  QEL_DETAIL_ALWAYS_INLINE long long scanRun(Step& step) {
    long long count = 0;
    for (;;) {
      // An empty run is its '\0' alone: step stops at once, and the refill
      // follows.
      const char* const from = next();
      Taken taken;
      const char* const stop = step(from, taken);
      QEL_DETAIL_DEBUG_CHECK(std::count(from, stop, '\n') == taken.lines);
      QEL_DETAIL_DEBUG_CHECK(taken.lines == 0 || (taken.afterFeed[-1] == '\n' &&
                                                  std::find(taken.afterFeed, stop, '\n') == stop));
      moveTo(stop, taken.lines, taken.afterFeed);
      count += stop - from;
      if (taken.done || head != tail) return count;
      fillBuffer();
      if (head == tail) return count;
    }
  }

  // getLine and getPosition return the line and the position within it, both
  // from 1, of the next unread character. They are counted in 64 bits and
  // reported as at most INT_MAX.
  int getLine() const { return detail::saturated(line); }
  int getPosition() const {
    QEL_DETAIL_DEBUG_CHECK(lineStart <= head && (lineStart <= 0 || buffer[lineStart - 1] == '\n'));
    return detail::saturated(head - lineStart + 1);
  }

 private:
  QEL_DETAIL_NOINLINE bool takeAfterRefill(char expected) {
    if (head != tail) return false;
    fillBuffer();
    return buffer[head] == expected && takeIf(expected);
  }

  void take(char c) {
    ++head;
    if (isEOLN(c)) {
      ++line;
      lineStart = head;
    }
  }

  // moveTo takes the characters up to p, lines of them line feeds, the last
  // one just before afterLast.
  void moveTo(const char* p, long long lines, const char* afterLast) {
    QEL_DETAIL_DEBUG_CHECK(p >= next() && p <= buffer + tail);
    head = static_cast<int>(p - buffer);
    if (lines == 0) return;
    line += lines;
    lineStart = afterLast - buffer;
  }

  // refill keeps the unread run, moved to the buffer's front, and reads after
  // it: as much as fits (SIZE - 1 unread at most; from a pipe, at least n
  // unread, or the end), or lazily up to n unread.
  QEL_DETAIL_NOINLINE void refill(int n) {
    if (ended) return;
    const int unread = tail - head;
    if (unread != 0) std::memmove(buffer, buffer + head, static_cast<size_t>(unread));
    lineStart -= head;
    head = 0;
    tail = unread;
    if (lazy) {
      for (int c; tail < n && (c = getByte()) != EOF;) buffer[tail++] = static_cast<char>(c);
      if (tail < n) {
        reachEnd();
      } else {
        takeStreamAhead();
      }
    } else if (!readDescriptor(n)) {
      const size_t wanted = static_cast<size_t>(SIZE - 1 - tail);
      const size_t got = std::fread(buffer + tail, 1, wanted, input);
      tail += static_cast<int>(got);
      if (got < wanted) reachEnd();
    }
    buffer[tail] = '\0';
    initializeTo(tail + MARGIN);
    runStartsBy = tail - RUN;
    QEL_DETAIL_DEBUG_CHECK(head == 0 && tail <= SIZE - 1);
  }

  // initializeTo zeroes the buffer's bytes up to end that were never
  // written. The scans load whole blocks and words past tail (never using
  // what lies there); the bytes up to MARGIN past it are kept initialized,
  // zeroed as tail first comes near them, instead of the whole buffer at
  // once: 64 KiB cleared for each of a checker's three files would be most
  // of a small test's work.
  void initializeTo(int end) {
    end = std::min(end, SIZE + WORD);
    initialized = std::max(initialized, tail + 1);  // buffer[0, tail] is written
    if (end <= initialized) return;
    std::memset(buffer + initialized, 0, static_cast<size_t>(end - initialized));
    initialized = end;
  }

  // readDescriptor reads, where it may, from the stream's descriptor itself
  // behind the run, until the buffer is full, or holds n unread (a pipe
  // gives what it has: the rest may be long in coming), or the file ends,
  // and tells whether it did. It may where the stream has a descriptor and
  // the C library tells what the stream holds read ahead (glibc): that is
  // taken first, from the stream's buffer (the judges' protocol reads a
  // character of every file to see that it can be read), so that nothing is
  // read out of order; then the descriptor, the stream holding nothing. A
  // lazy read later goes on through the stream where this left off.
  bool readDescriptor(int n) {
#if defined(QEL_DETAIL_HAS_FSTAT) && defined(QEL_DETAIL_STREAM_AHEAD)
    if (descriptor < 0) return false;
    takeStreamAhead();
    if (tail >= n) return true;  // or the buffer is full
    QEL_DETAIL_DEBUG_CHECK(streamAhead(input) == 0);
    while (tail < SIZE - 1) {
      const ssize_t got = ::read(descriptor, buffer + tail, static_cast<size_t>(SIZE - 1 - tail));
      if (got > 0) {
        tail += static_cast<int>(got);
        if (tail >= n) break;
      } else if (got == 0 || errno != EINTR) {
        if (got < 0) readErrno = errno;
        reachEnd();
        break;
      }
    }
    return true;
#else
    (void)n;
    return false;
#endif
  }

  // descriptorOf returns the descriptor of a stream read by the system
  // (not a stream of functions, which has none), or -1.
  static int descriptorOf(FILE* stream) {
#if defined(QEL_DETAIL_HAS_FSTAT) && defined(QEL_DETAIL_STREAM_AHEAD)
    return fileno(stream);
#else
    (void)stream;
    return -1;
#endif
  }

  // takeStreamAhead takes, lazily, what the stream has read ahead of what it
  // handed out, as much as fits: a refill a run instead of one a character.
  // The fread is served from the stream's buffer alone, so it cannot wait.
  void takeStreamAhead() {
    const size_t room = static_cast<size_t>(SIZE - 1 - tail);
    const size_t ahead = std::min(streamAhead(input), room);
    if (ahead == 0) return;
    const size_t got = std::fread(buffer + tail, 1, ahead, input);
    QEL_DETAIL_DEBUG_CHECK(got == ahead);
    tail += static_cast<int>(got);
  }

  // streamAhead returns how many characters the stream has read from its
  // file and not yet handed out, where the C library tells (glibc); else 0.
  static size_t streamAhead(FILE* stream) {
#if defined(QEL_DETAIL_STREAM_AHEAD)
    const std::ptrdiff_t ahead = stream->_IO_read_end - stream->_IO_read_ptr;
    return ahead > 0 ? static_cast<size_t>(ahead) : 0;
#else
    (void)stream;
    return 0;
#endif
  }

  // getByte is getc, without taking the stream's lock where the system
  // allows: the reader owns its stream, and takes a lazy one a byte at a time.
  int getByte() {
#if defined(QEL_DETAIL_HAS_FSTAT)
    return getc_unlocked(input);
#else
    return std::getc(input);
#endif
  }

  // reachEnd marks the end of the input, or reports a read error. After the
  // end the stream is not asked again: some C runtimes do not keep end of
  // file, and would read the descriptor once more.
  QEL_DETAIL_NOINLINE void reachEnd() {
    if (readErrno != 0 || ferror(input)) {
      const char* const reason = std::strerror(readErrno != 0 ? readErrno : errno);
      if (onReadError != NULL) onReadError(source.c_str(), reason);
      std::fprintf(stderr, "qel: cannot read %s: %s\n", source.c_str(), reason);
      detail::checkFailed("!ferror(input)", __FILE__, __LINE__, __func__);
    }
    ended = true;
  }

  // openBytes opens a file for reading as bytes; a 32-bit glibc build opens
  // it for large files, so that 2 GiB and more can be read.
  static FILE* openBytes(const char* file) {
#if defined(__GLIBC__) && defined(_LARGEFILE64_SOURCE) && !defined(__LP64__)
    return fopen64(file, "rb");
#else
    return std::fopen(file, "rb");
#endif
  }

  static const int WORD = 8;  // the room after the buffer's SIZE bytes
  // The most a scan loads past tail: four blocks of sixteen, and a word.
  static const int MARGIN = 128;
  char buffer[SIZE + WORD];  // initialized up to initialized, MARGIN past tail at least
  int initialized = 0;
  int head = 0;
  int tail = 0;
  int runStartsBy = -RUN;  // tail - RUN: the last head from which holdsRun()
  long long line = 1;
  FILE* input;
  // Where the line's first character lies, counted from buffer[0] (before it
  // when the line began before the last refill): a line feed stores head
  // here, where a file offset took an addition as well. Not next to line:
  // g++ would update the two with vector instructions, several times slower.
  long long lineStart = 0;
  bool lazy = false;
  bool ended = false;   // the stream has reported its end
  int descriptor = -1;  // the stream's own, read directly where it may
  int readErrno = 0;    // the reason a read of it failed
  std::string source;   // the path, for messages
  ReadErrorFunction onReadError = NULL;
};

}  // namespace detail

// Reader is the character source's old name in qel::, kept for programs
// built against it.
typedef detail::Reader Reader;

}  // namespace qel

#endif  // QEL_READER_H
