# Sourced by the benchmark scripts: builds the release programs into
# build-bench and writes the task's largest input ($data/max.in) with a valid
# answer for it ($data/max.ans).
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel 4 --target mubchk mubchk_static mubgen measure limit from_chars qel_micro numbers generators \
  checker_tokens checker_integers checker_reals checker_yesno checker_lines checker_bigints \
  guess_interactor_bench guess_player >/dev/null
data=$build/data
mkdir -p "$data"
./"$build"/mubgen max 1 > "$data/max.in"
# The first tree that differs from tree 1 in both coordinates makes a valid pair.
awk 'NR == 2 { x = $1; y = $2 } NR > 2 && $1 != x && $2 != y { print 1, NR - 1; exit }' \
  "$data/max.in" > "$data/max.ans"
