// Micro-benchmarks of the reading primitives, in bytes per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "qel.h"

namespace {

// Writes text to a temporary file and rewinds it, since the position is left at the end and
// reading would otherwise start there.
FILE* streamOf(const std::string& text) {
  FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  return f;
}

// Runs read over a fresh scanner on text for every iteration.
template <class Read>
void over(benchmark::State& state, const std::string& text, Read read) {
  for (auto _ : state) {
    // Each pass consumes its stream, so a new one is built with the clock stopped.
    state.PauseTiming();
    qel::Scanner s(streamOf(text), qel::ENGLISH);
    state.ResumeTiming();
    read(s);
  }
  // Counts the whole text once per iteration, so the rate is meaningful only if read goes through
  // all of it.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

const int COUNT = 1 << 20;

void ReadInt(benchmark::State& state) {
  std::string text;
  qel::Random random(1);
  // The remainder is 0 to 100000, so each number has six digits, 7 bytes with its space, and fits
  // readInt's bounds below.
  for (int i = 0; i < COUNT; ++i) text += std::to_string(100000 + random.randUInt() % 100001) + " ";
  over(state, text, [](qel::Scanner& s) {
    int sum = 0;
    for (int i = 0; i < COUNT; ++i) {
      sum += s.readInt(1, 200000);
      s.readSpace();
    }
    benchmark::DoNotOptimize(sum);
  });
}

void SkipWhitespaces(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < COUNT; ++i) text += " \t \n";
  // A character that is not whitespace ends the run before the end of the file.
  text += "x";
  over(state, text, [](qel::Scanner& s) { benchmark::DoNotOptimize(s.skipWhitespaces()); });
}

void ReadLine(benchmark::State& state) {
  std::string line(79, 'a');
  line += '\n';
  std::string text;
  // 65536 lines of 80 bytes, 5242880 in all.
  for (int i = 0; i < COUNT / 16; ++i) text += line;
  over(state, text, [](qel::Scanner& s) {
    char buf[128];
    int total = 0;
    while (!s.isEOF()) total += s.readLine(buf, sizeof buf);
    benchmark::DoNotOptimize(total);
  });
}

// The generator's raw step and a range draw on it.
void RandUInt(benchmark::State& state) {
  qel::Random random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.randUInt());
}

void RandIntRange(benchmark::State& state) {
  // Seeded once outside the loop, so only the draws are timed.
  qel::Random random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.randInt(1, 1000000000));
}

BENCHMARK(ReadInt)->Unit(benchmark::kMillisecond);
BENCHMARK(RandUInt);
BENCHMARK(RandIntRange);
BENCHMARK(SkipWhitespaces)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
