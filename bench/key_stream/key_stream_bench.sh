#!/usr/bin/env bash
# The key stream as a script drives it: N key actions (default one million)
# as lines of key sequences, through a pipe into `kelvora --keys-file -` on
# one core, answers read to the end. Prints key actions per second of the
# whole process (start-up included) and its CPU time. WORD 64 runs the
# stream with 64-bit words ({word64} first).
#   bench/key_stream/key_stream_bench.sh path/to/kelvora [N [WORD]]
set -euo pipefail
kelvora=${1:?usage: key_stream_bench.sh KELVORA [ACTIONS]}
actions=${2:-1000000}
word=${3:-32}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line of every kind of key: digits, operators, =, functions, base
# switches, memory; each {name} and each character is one key action.
lines=(
  '123+45*6-7/8='               # 13
  '{hex}FF{and}0F={dec}'        # 8
  '99q{sign}{recip}{sto}'       # 6
  '{bin}1011{shl}{xor}1={dec}'  # 10
  '1234.5678+{rcl}='            # 12
)
counts=(13 8 6 10 12)
: >"$work/keys"
total=0
{
[[ $word == 64 ]] && printf '{word64}\n'
for ((i = 0; total < actions; i = (i + 1) % ${#lines[@]})); do
  printf '%s\n' "${lines[i]}"
  total=$((total + counts[i]))
done
} >"$work/keys"
# Counted again from the file: a {name} is one action, every other character one.
total=$(awk '{ s = $0; k = gsub(/\{[^}]*\}/, "", s); n += k + length(s) } END { print n }' "$work/keys")
lines_total=$(wc -l <"$work/keys")

start=$(date +%s.%N)
cat "$work/keys" | taskset -c 0 /usr/bin/time -f '%U %S %M' -o "$work/time" \
  "$kelvora" --keys-file - >"$work/out"
end=$(date +%s.%N)
read -r user sys maxrss <"$work/time"
answers=$(wc -l <"$work/out")
[[ $answers -eq $lines_total ]] || { echo "expected $lines_total answers, got $answers" >&2; exit 1; }
awk -v n="$total" -v l="$lines_total" -v s="$start" -v e="$end" -v u="$user" -v y="$sys" -v m="$maxrss" 'BEGIN {
  t = e - s
  printf "key actions: %d in %d lines\nwall: %.3f s  cpu: %.3f s user + %.3f s sys  max rss: %d KiB\n", n, l, t, u, y, m
  printf "key actions per second: %.0f (wall)  %.0f (cpu)\n", n / t, n / (u + y)
}'
