#!/usr/bin/env bash
# Whole-program benchmarks. Wall time is measured as a paired ratio: the
# program (A) and its yardstick (B) run in turn, A B A B ..., on one
# processor, and the median of the ratios A/B is printed beside its target
# (bench/measure --pair). The yardsticks: bench/limit, a plain C program that
# reads the same files with large read(2) calls and the minimum of checks;
# for the case-insensitive tokens checker, the same checker case-sensitive.
# Rows without a yardstick here print their instructions only (callgrind,
# whole process, repeatable whatever else the machine does).
#
#   bench/run.sh [TAIL_MEGABYTES]     (default 50)
#   QEL_BENCH_CPU=N: the processor (default the last); QEL_BENCH_PAIRS (21)
set -euo pipefail
cd "$(dirname "$0")/.."
tail_mb=${1:-50}
cpu=${QEL_BENCH_CPU:-$(($(nproc) - 1))}
pairs=${QEL_BENCH_PAIRS:-21}
. bench/setup.sh
cp "$data/max.ans" "$data/tail.ans"
{ yes $' \t ' || true; } | head -c $((tail_mb * 1000000)) >> "$data/tail.ans"

instructions_of() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    awk '/Collected/ { print $4 }'
}

# paired_row NAME TARGET A... --vs B...: the median ratio (lowest-highest)
# and the two median times.
paired_row() {
  local name=$1 target=$2; shift 2
  local ratio low high a b
  read -r ratio low high a b < <("$build"/bench/measure --pair "$pairs" "$cpu" "$@")
  printf '%-34s %7s %15s %8s %8s   %s\n' "$name" "$ratio" "($low-$high)" "$a" "$b" "$target"
}

# per_byte_row NAME BYTES BASE TARGET COMMAND...: instructions per byte, less BASE.
per_byte_row() {
  local name=$1 bytes=$2 base=$3 target=$4; shift 4
  last_instructions=$(instructions_of "$@")
  printf '%-34s %13d %9s   %s\n' "$name" "$last_instructions" \
    "$(awk -v i="$last_instructions" -v base="$base" -v b="$bytes" 'BEGIN { printf "%.2f", (i - base) / b }')" \
    "$target"
}

echo "wall time, paired on processor $cpu, $pairs pairs: median A/B (lowest-highest), median ms"
printf '%-34s %7s %15s %8s %8s   %s\n' "A against B" ratio spread "A ms" "B ms" target
mub=("$build/mubchk" "$data/max.in")
limit=("$build/bench/limit" mub "$data/max.in")
paired_row "largest test / limit" "<= 2.0" "${mub[@]}" "$data/max.ans" "$data/max.ans" \
  --vs "${limit[@]}" "$data/max.ans" "$data/max.ans"
paired_row "largest test, -static / limit" "<= 2.0" "$build/bench/mubchk_static" "$data/max.in" \
  "$data/max.ans" "$data/max.ans" --vs "${limit[@]}" "$data/max.ans" "$data/max.ans"
paired_row "+ ${tail_mb} MB whitespace tail / limit" "<= 1.5" "${mub[@]}" "$data/tail.ans" "$data/max.ans" \
  --vs "${limit[@]}" "$data/tail.ans" "$data/max.ans"
"$build"/bench/numbers write ints 10000000 > "$data/ints.txt"
paired_row "10^7 integers / limit" "-" "$build/bench/numbers" read ints "$data/ints.txt" \
  --vs "$build/bench/limit" ints "$data/ints.txt"
"$build"/bench/numbers write reals 1000000 > "$data/reals.txt"
paired_row "10^6 reals / from_chars" "<= 1.0" "$build/bench/numbers" read reals "$data/reals.txt" \
  --vs "$build/bench/from_chars" "$data/reals.txt"
python3 bench/checker_data.py "$data/checkers"
feedback=$(mktemp -d)
tokens=("$build/checker_tokens" "$data/checkers/one.txt" "$data/checkers/tokens.txt" "$feedback")
paired_row "tokens, Kattis: folded / exact" "<= 1.05" "<$data/checkers/tokens.txt" "${tokens[@]}" \
  --vs "<$data/checkers/tokens.txt" "${tokens[@]}" case_sensitive
rm -r "$feedback"
echo
echo "instructions (callgrind, whole process) per byte read; the tail's: what the tail adds"
printf '%-34s %13s %9s   %s\n' test instructions "per byte" target
in_bytes=$(stat -c %s "$data/max.in")
per_byte_row "largest test" "$in_bytes" 0 "<= 8" "${mub[@]}" "$data/max.ans" "$data/max.ans"
max_instructions=$last_instructions
per_byte_row "largest test, linked -static" "$in_bytes" 0 "<= 8" \
  "$build/bench/mubchk_static" "$data/max.in" "$data/max.ans" "$data/max.ans"
tail_bytes=$(( $(stat -c %s "$data/tail.ans") - $(stat -c %s "$data/max.ans") ))
per_byte_row "+ ${tail_mb} MB whitespace tail" "$tail_bytes" "$max_instructions" "<= 1.1" \
  "${mub[@]}" "$data/tail.ans" "$data/max.ans"
per_byte_row "limit: largest test" "$in_bytes" 0 "-" "${limit[@]}" "$data/max.ans" "$data/max.ans"
yesno="$data/checkers/yesno-lines.txt"
awk 'BEGIN { srand(2); for (i = 0; i < 2000000; ++i) print (rand() < 0.5 ? "YES" : "NO") }' > "$yesno"
per_byte_row "yesno, one answer a line (both)" "$((2 * $(stat -c %s "$yesno")))" 0 "<= 12" \
  "$build/checker_yesno" "$data/checkers/one.txt" "$yesno" "$yesno"
"$build"/bench/numbers write reals 1000000 > "$data/reals.txt"
"$build"/bench/numbers write ints 1000000 > "$data/ints-lazy.txt"
per_byte_row "10^7 integers" "$(stat -c %s "$data/ints.txt")" 0 "-" \
  "$build/bench/numbers" read ints "$data/ints.txt"
per_byte_row "10^6 reals" "$(stat -c %s "$data/reals.txt")" 0 "-" \
  "$build/bench/numbers" read reals "$data/reals.txt"
per_byte_row "10^6 integers, lazily" "$(stat -c %s "$data/ints-lazy.txt")" 0 "-" \
  "$build/bench/numbers" read ints "$data/ints-lazy.txt" lazy
per_byte_row "10^6 integers, by name" "$(stat -c %s "$data/ints-lazy.txt")" 0 "-" \
  "$build/bench/numbers" read ints "$data/ints-lazy.txt" named
echo
echo "generators (instructions, callgrind, whole process; output to /dev/null)"
for mode in tree-only tree-printf tree-writer graph; do
  printf '%-12s %13s\n' "$mode" "$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$build"/bench/generators "$mode" 2>&1 >/dev/null | awk '/Collected/ { print $4 }')"
done
echo
echo "draws (instructions per draw, callgrind: 10^6 draws less none; shuffle: less"
echo "building its vector of 10^6, which permutation counts)"
for kind in randInt weighted randULL randDouble shuffle permutation; do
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
