#!/usr/bin/env bash
# What the panel of all bases costs a key: N additions ("1+", default
# 20,000) on one --keys line, without the panel and with it shown from the
# start (its lines printed once, at the end). Prints the CPU time of each
# whole process and their ratio; the panel is composed only when it is
# read, so the ratio stays near 1.
#   bench/key_stream/panel_bench.sh path/to/kelvora [N]
set -euo pipefail
kelvora=${1:?usage: panel_bench.sh KELVORA [ADDITIONS]}
additions=${2:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keys=$(printf '1+%.0s' $(seq 1 "$additions"))

cpu() {
  taskset -c 0 /usr/bin/time -f '%U %S' -o "$work/time" "$kelvora" --keys "$1" >"$work/out"
  awk '{ printf "%.3f", $1 + $2 }' "$work/time"
}
plain=$(cpu "$keys")
panel=$(cpu "{panel}$keys")
grep -q '^Int32: ' "$work/out" || { echo "the panel's lines were not printed" >&2; exit 1; }
awk -v n="$additions" -v p="$plain" -v q="$panel" 'BEGIN {
  printf "additions: %d\ncpu without the panel: %.3f s  with it: %.3f s  ratio: %.2f\n", n, p, q, (p > 0 ? q / p : 0)
}'
