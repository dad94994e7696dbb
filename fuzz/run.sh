#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a while, starting from the seed
# corpus in fuzz/corpus. Any finding fails the run; its input is left in
# build-fuzz/artifacts.
#
#   fuzz/run.sh [SECONDS_PER_TARGET] [WORKERS]     (defaults: 60, 1)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
workers=${2:-1}
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target scanner_fuzz checker_fuzz checker_readers_fuzz \
  pattern_fuzz frontends_fuzz frontends_cms_fuzz >/dev/null
mkdir -p "$build/artifacts"
# Each target with its seed corpus: the front ends' CMS build shares the other's.
for pair in scanner:scanner checker:checker checker_readers:checker_readers pattern:pattern \
    frontends:frontends frontends_cms:frontends; do
  target=${pair%%:*}
  seeds=${pair##*:}
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${seconds}s with $workers worker(s)"
  (cd "$build" && "./fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -jobs="$workers" -workers="$workers" -artifact_prefix=artifacts/ -print_final_stats=1 \
     "corpus/$target" "../fuzz/corpus/$seeds" 2>&1 | tail -n 12)
  if ls "$build"/artifacts/crash-* "$build"/artifacts/leak-* "$build"/artifacts/timeout-* >/dev/null 2>&1; then
    echo "fuzzing $target found a failing input: see $build/artifacts" >&2
    exit 1
  fi
done
