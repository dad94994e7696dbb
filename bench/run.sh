#!/usr/bin/env bash
# Whole-program benchmarks: the checker on the task's largest input, and on a
# contestant's output followed by a long whitespace tail; a validator-style
# reader of 10^7 integers (readInt, readSpace) and of 10^6 reals
# (readDouble), and of 10^6 integers read lazily, as an interactor reads,
# and by name, as a validator reads.
# Prints wall time (median of repeated runs), peak memory and instructions
# per byte read (callgrind, whole process).
#
#   bench/run.sh [TAIL_MEGABYTES]     (default 50)
set -euo pipefail
cd "$(dirname "$0")/.."
tail_mb=${1:-50}
. bench/setup.sh
cp "$data/max.ans" "$data/tail.ans"
{ yes $' \t ' || true; } | head -c $((tail_mb * 1000000)) >> "$data/tail.ans"

measure_row() {
  local name=$1 bytes=$2 base=$3; shift 3
  local timing instructions per
  timing=$("$build"/bench/measure 11 "$@")
  instructions=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      awk '/Collected/ { print $4 }')
  per=$(awk -v i="$instructions" -v base="$base" -v b="$bytes" 'BEGIN { printf "%.2f", (i - base) / b }')
  printf '%-24s %10d %9s %9s %13d %9s\n' "$name" "$bytes" "${timing%%$'\t'*}" \
    "$(awk -v k="${timing##*$'\t'}" 'BEGIN { printf "%.1f", k / 1024 }')" "$instructions" "$per"
  last_instructions=$instructions
}

printf '%-24s %10s %9s %9s %13s %9s\n' test bytes "wall ms" "peak MB" instructions "per byte"
in_bytes=$(stat -c %s "$data/max.in")
measure_row "maximal test" "$in_bytes" 0 "$build/mubchk" "$data/max.in" "$data/max.ans" "$data/max.ans"
max_instructions=$last_instructions
tail_bytes=$(( $(stat -c %s "$data/tail.ans") - $(stat -c %s "$data/max.ans") ))
measure_row "+ ${tail_mb} MB whitespace tail" "$tail_bytes" "$max_instructions" \
  "$build/mubchk" "$data/max.in" "$data/tail.ans" "$data/max.ans"
"$build"/bench/numbers write ints 10000000 > "$data/ints.txt"
"$build"/bench/numbers write reals 1000000 > "$data/reals.txt"
measure_row "10^7 integers" "$(stat -c %s "$data/ints.txt")" 0 \
  "$build/bench/numbers" read ints "$data/ints.txt"
measure_row "10^6 reals" "$(stat -c %s "$data/reals.txt")" 0 \
  "$build/bench/numbers" read reals "$data/reals.txt"
"$build"/bench/numbers write ints 1000000 > "$data/ints-lazy.txt"
measure_row "10^6 integers, lazily" "$(stat -c %s "$data/ints-lazy.txt")" 0 \
  "$build/bench/numbers" read ints "$data/ints-lazy.txt" lazy
measure_row "10^6 integers, by name" "$(stat -c %s "$data/ints-lazy.txt")" 0 \
  "$build/bench/numbers" read ints "$data/ints-lazy.txt" named
echo "bytes: of the file read (the checker's input, the tail alone); per byte: the tail row"
echo "counts only what the tail adds."
echo
echo "generators (instructions, callgrind, whole process; output to /dev/null)"
for mode in tree-only tree-printf tree-writer graph; do
  printf '%-12s %13s\n' "$mode" "$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$build"/bench/generators "$mode" 2>&1 >/dev/null | awk '/Collected/ { print $4 }')"
done
echo
echo "draws (instructions per draw, callgrind: 10^6 draws less none; shuffle: less"
echo "building its vector of 10^6, which permutation counts)"
for kind in randInt randULL randDouble shuffle permutation; do
  base=("$kind" 0)
  if [ "$kind" = shuffle ]; then base=(fill 1000000); fi
  none=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$build"/bench/generators "${base[@]}" 2>&1 >/dev/null | awk '/Collected/ { print $4 }')
  many=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$build"/bench/generators "$kind" 1000000 2>&1 >/dev/null | awk '/Collected/ { print $4 }')
  printf '%-12s %8s\n' "$kind" "$(awk -v a="$none" -v b="$many" 'BEGIN { printf "%.1f", (b - a) / 1000000 }')"
done

echo
echo "interactor (the guessing game, Polygon's call; callgrind, the interactor's process:"
echo "instructions per query: a game of 59 queries less one of 1, over the difference)"
# One game: the interactor under callgrind, the player on the other ends of
# two named pipes (each side opens its output first, so neither waits on
# the other), both bounded in time. Prints the instructions and the number
# of queries (the result file the interactor writes for Polygon's checker).
game() {
  local pipes instructions
  pipes=$(mktemp -d)
  mkfifo "$pipes/up" "$pipes/down"
  timeout 120 "$build"/bench/guess_player > "$pipes/up" < "$pipes/down" &
  instructions=$(timeout 120 valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$build"/bench/guess_interactor_bench "$1" "$pipes/result" < "$pipes/up" 2>&1 > "$pipes/down" |
    awk '/Collected/ { print $4 }')
  wait
  echo "$instructions $(cat "$pipes/result")"
  rm -r "$pipes"
}
echo "1000000000000000000 500000000000000000" > "$data/guess-one.in"
echo "1000000000000000000 1" > "$data/guess-many.in"
read -r one one_queries < <(game "$data/guess-one.in")
read -r many many_queries < <(game "$data/guess-many.in")
printf '%-12s %8s\n' "per query" \
  "$(awk -v a="$one" -v b="$many" -v q="$one_queries" -v r="$many_queries" 'BEGIN { printf "%.0f", (b - a) / (r - q) }')"

echo
echo "standard checkers (Polygon's call, output = answer; callgrind, whole process,"
echo "instructions per byte of both files; peak memory)"
python3 bench/checker_data.py "$data/checkers"
printf '%-10s %-12s %10s %9s %9s\n' checker data bytes "per byte" "peak MB"
for pair in tokens:tokens tokens:token integers:ints reals:reals reals:reals17 yesno:yesno \
    lines:lines lines:line bigints:bigints; do
  checker=${pair%%:*} file="$data/checkers/${pair##*:}.txt"
  bytes=$(( 2 * $(stat -c %s "$file") ))
  instructions=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/checker_$checker" \
    "$data/checkers/one.txt" "$file" "$file" 2>&1 >/dev/null | awk '/Collected/ { print $4 }')
  peak=$("$build"/bench/measure 1 "$build/checker_$checker" "$data/checkers/one.txt" "$file" "$file" 2>/dev/null)
  peak=${peak##*$'\t'}
  printf '%-10s %-12s %10d %9s %9s\n' "$checker" "${pair##*:}" "$bytes" \
    "$(awk -v i="$instructions" -v b="$bytes" 'BEGIN { printf "%.1f", i / b }')" \
    "$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')"
done
