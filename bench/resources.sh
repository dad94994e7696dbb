#!/usr/bin/env bash
# Resource bounds of the checker on hostile contestant outputs: whitespace
# tails of growing size, and one line of 10^8 digits. Time should grow
# linearly with the size and peak memory should stay flat.
#
#   bench/resources.sh [MEGABYTES...]     (default 100 200 400)
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100 200 400)
. bench/setup.sh

printf '%-28s %12s %10s %9s\n' "contestant's output" bytes "wall ms" "peak MB"
run() {
  local name=$1 file=$2 timing
  timing=$("$build"/bench/measure 3 "$build/mubchk" "$data/max.in" "$file" "$data/max.ans")
  printf '%-28s %12d %10s %9s\n' "$name" "$(stat -c %s "$file")" "${timing%%$'\t'*}" \
    "$(awk -v k="${timing##*$'\t'}" 'BEGIN { printf "%.1f", k / 1024 }')"
}
for mb in "${sizes[@]}"; do
  cp "$data/max.ans" "$data/huge.ans"
  { yes $' \t ' || true; } | head -c $((mb * 1000000)) >> "$data/huge.ans"
  run "answer + ${mb} MB whitespace" "$data/huge.ans"
done
cp "$data/max.ans" "$data/digits.ans"
head -c 100000000 /dev/zero | tr '\0' '7' >> "$data/digits.ans"
run "answer + 10^8 digits" "$data/digits.ans"
head -c 100000000 /dev/zero | tr '\0' '7' > "$data/digits.ans"
run "10^8 digits alone" "$data/digits.ans"
rm -f "$data/huge.ans" "$data/digits.ans"
