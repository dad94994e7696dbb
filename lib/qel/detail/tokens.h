// qel/detail/tokens.h: tokens and lines where they lie in the reader's buffer.
#ifndef QEL_DETAIL_TOKENS_H
#define QEL_DETAIL_TOKENS_H

#include "qel/detail/swar.h"
#include "qel/reader.h"

namespace qel {
namespace detail {

// tokenEnds returns the table of the bytes that end a token where it lies in
// the buffer: whitespace, the '\0' after the unread run (or in the token:
// the slow path takes it), and '\r' under setCrlf. A lookup a byte, where
// the tests are several.
inline const bool* tokenEnds(bool crlf) {
  static const bool ENDS[2][256] = {{1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                    {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
  return ENDS[crlf ? 1 : 0];
}

// tokenBlanks returns the table of the whitespace that ends a token, '\r'
// under setCrlf: tokenEnds without the '\0', for a test of a token's end
// that must tell it from the end of the run.
inline const bool* tokenBlanks(bool crlf) {
  static const bool BLANKS[2][256] = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
  return BLANKS[crlf ? 1 : 0];
}

// tokenWords skips from p, eight bytes at a time up to limit, while none is
// below '!', and returns where it stopped: at the first such byte, or within
// eight bytes of limit; a table or a test decides from there.
inline const char* tokenWords(const char* p, const char* limit) {
#if QEL_DETAIL_WORDS
  for (; limit - p >= 8; p += 8) {
    const ull below = belowBang(wordAt(p));
    if (below != 0) return p + (trailingZeros(below) >> 3);
  }
#else
  (void)limit;
#endif
  return p;
}

// tokenEnd returns the first whitespace character in [p, end) (or '\r' when
// CRLF), or end: a zero byte before end is part of the token.
template <bool CRLF>
inline const char* tokenEnd(const char* p, const char* end) {
  p = tokenWords(p, end);
  while (p != end && !isWhitespace(*p) && !(CRLF && *p == '\r')) ++p;
  return p;
}

// lineEnd returns the first line feed in [p, end), or end.
inline const char* lineEnd(const char* p, const char* end) {
  const void* const feed = std::memchr(p, '\n', static_cast<size_t>(end - p));
  return feed != NULL ? static_cast<const char*>(feed) : end;
}

// TokenRule is what ends a token for a scanner: '\r' too under setCrlf,
// and the tables of tokenEnds and tokenBlanks for that choice, kept so
// that a token's end is one load, not a choice between tables each time.
struct TokenRule {
  bool crlf;
  const bool* ends;
  const bool* blanks;
};

// tokenRule returns the rule with or without '\r' as whitespace.
inline TokenRule tokenRule(bool crlf) {
  const TokenRule rule = {crlf, tokenEnds(crlf), tokenBlanks(crlf)};
  return rule;
}

// isTokenCharacter tells whether c is part of a token under rule: not
// whitespace, not a '\r' under setCrlf, and, for the fast paths, not a '\0'.
inline bool isTokenCharacter(const TokenRule& rule, char c) {
  return !rule.ends[static_cast<unsigned char>(c)];
}

// tokenInBuffer tells whether the token at p, in a buffer whose bytes may be
// loaded up to readable, lies whole before its end (a byte of ends other
// than '\0'), and if so sets begin and length to it.
inline bool tokenInBuffer(const char* p, const char* readable, const bool* ends, const char*& begin,
                          size_t& length) {
  const char* q = p;
#if QEL_DETAIL_WORDS
  // tokenWords' loop, with the buffer's end known: one comparison a word.
  for (const char* const last = readable - 8; q <= last; q += 8) {
    const ull below = belowBang(wordAt(q));
    if (below != 0) {
      q += trailingZeros(below) >> 3;
      break;
    }
  }
#else
  (void)readable;
#endif
  while (!ends[static_cast<unsigned char>(*q)]) ++q;  // the '\0' after the run ends it
  QEL_DETAIL_DEBUG_CHECK(
      std::find_if(p, q, [ends](char c) { return ends[static_cast<unsigned char>(c)]; }) == q);
  // Stopped at whitespace: the whole token. At a '\0': the run's end, or
  // a zero byte in the token; either way the pieces take it.
  if (*q == '\0') return false;
  begin = p;
  length = static_cast<size_t>(q - p);
  return true;
}

// Store is a sink that copies the runs it is handed to to, one after another.
struct Store {
  char* to;
  void operator()(const char* from, const char* until) {
    std::memcpy(to, from, static_cast<size_t>(until - from));
    to += until - from;
  }
};

// takeToken takes at most most characters of the token at the reading
// position of reader, handing them to sink in runs.
template <class Sink>
long long takeToken(Reader& reader, bool crlf, Sink& sink, long long most) {
  if (crlf) return reader.takeUntil(tokenEnd<true>, sink, most);
  return reader.takeUntil(tokenEnd<false>, sink, most);
}

// tokenPiece stores in piece up to most characters of the token at the
// reading position of reader (nothing skipped) and returns how many:
// fewer than most only where the token ends (Scanner::readTokenPiece).
inline size_t tokenPiece(Reader& reader, const TokenRule& rule, char* piece, size_t most) {
#if QEL_DETAIL_WORDS
  QEL_DETAIL_DEBUG_CHECK(reader.bufferEnd() - reader.next() >= 8);
  if (most <= 8) {
    // A piece of a word at most, as an answer's: its end found in one
    // word, tested in the table only where a byte below '!' stops it.
    const char* const p = reader.next();
    const size_t first = static_cast<size_t>(tokenWords(p, p + 8) - p);
    if (first >= most || rule.blanks[static_cast<unsigned char>(p[first])]) {
      const size_t n = first < most ? first : most;
      copyShort(piece, p, n);
      QEL_DETAIL_DEBUG_CHECK(
          std::find_if(p, p + n, [&rule](char c) { return !isTokenCharacter(rule, c); }) == p + n);
      reader.skip(static_cast<int>(n));
      return n;
    }
  }
#endif
  if (most <= 16) {  // a short piece: copied where it lies, a byte at a time, without a call
    const bool* const ends = rule.ends;
    const char* const p = reader.next();  // the run ends with a '\0', which ends the loop
    size_t n = 0;
    for (; n < most && !ends[static_cast<unsigned char>(p[n])]; ++n) piece[n] = p[n];
    if (n == most || p[n] != '\0') {  // else the run's end or a zero byte: the general path
      reader.skip(static_cast<int>(n));
      return n;
    }
  } else {  // a long one: found with a scan of words, then copied at once
    const char* const p = reader.next();
    const size_t room = static_cast<size_t>(reader.bufferEnd() - p);
    const char* const limit = p + (most < room ? most : room);
    const bool* const ends = rule.ends;
    const char* q = tokenWords(p, limit);
    while (q != limit && !ends[static_cast<unsigned char>(*q)]) ++q;
    QEL_DETAIL_DEBUG_CHECK(
        std::find_if(p, q, [&rule](char c) { return !isTokenCharacter(rule, c); }) == q);
    const size_t n = static_cast<size_t>(q - p);
    if (n == most || *q != '\0') {  // else the run's end or a zero byte: the general path
      std::memcpy(piece, p, n);
      reader.skip(static_cast<int>(n));
      return n;
    }
  }
  Store store = {piece};
  takeToken(reader, rule.crlf, store, static_cast<long long>(most));
  return static_cast<size_t>(store.to - piece);
}

// shortTokens is Scanner::takeShortTokens over reader, with the blanks of
// the scanner's rule: one loop over the buffer, no call per token.
template <class Take>
long long shortTokens(Reader& reader, const bool* blanks, size_t most, Take& take) {
  QEL_DETAIL_CHECK(most >= 1 && most <= 7);
  long long count = 0;
#if QEL_DETAIL_WORDS
  // The flags of the bytes where a token that is short enough ends: its
  // first most + 1.
  const ull endsWithin = 0x8080808080808080ull >> (8 * (7 - most));
#endif
  auto step = [&](const char* p, Reader::Taken& taken) {
    taken.done = true;  // the run's end stops it: a token may go on after it
    for (;;) {
      p += *p == ' ' ? 1 : 0;  // the usual single space, without a branch
#if QEL_DETAIL_WORDS
      // A word from a token's start, any character within the run: the
      // flags of its bytes below '!' give the token's end (the first flag
      // is exact), or whitespace or the run's '\0' at its start.
      const ull w = wordAt(p);
      const ull below = belowBang(w);
      const bool atToken = (below & 0x80) == 0;
#else
      const bool atToken = static_cast<unsigned char>(*p) >= '!';
#endif
      if (!atToken) {
        if (*p == '\n') {
          ++taken.lines;
          taken.afterFeed = ++p;
        } else if (*p == ' ') {
          ++p;
        } else {
          return p;
        }
        continue;
      }
#if QEL_DETAIL_WORDS
      const ull ends = below & endsWithin;
      if (ends == 0) return p;  // longer than most
      const size_t n = static_cast<unsigned>(trailingZeros(ends)) >> 3;
      // Below the lowest flag, and a byte down: the token's bytes.
      const ull word = w & ((ends ^ (ends - 1)) >> 8);
#else
      size_t n = 1;  // the run's '\0' stops the count
      while (n <= most && static_cast<unsigned char>(p[n]) >= '!') ++n;
      if (n > most) return p;
      char bytes[8] = {};
      std::memcpy(bytes, p, n);
      ull word;
      std::memcpy(&word, bytes, sizeof word);
#endif
      if (!blanks[static_cast<unsigned char>(p[n])]) return p;
      QEL_DETAIL_DEBUG_CHECK(std::find_if(p, p + n, [](char c) {
                               return static_cast<unsigned char>(c) < '!';
                             }) == p + n);
      if (!take(word, n)) return p;
      ++count;
      p += n;
      if (*p == '\n') {  // one token a line: its line feed in the same turn
        ++taken.lines;
        taken.afterFeed = ++p;
      }
    }
  };
  reader.scanRun(step);
  return count;
}

}  // namespace detail
}  // namespace qel

#endif  // QEL_DETAIL_TOKENS_H
