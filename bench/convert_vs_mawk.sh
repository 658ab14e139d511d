#!/usr/bin/env bash
# skeda-convert against mawk on the same job: TSV rows of three columns ended by CR LF become
# SQL INSERT lines. Checks that both outputs are byte-identical, then prints the median
# wall-time ratio skeda/mawk over interleaved runs, the time ratio of 4,000,000 rows to
# 1,000,000, and the peak memory of skeda-convert. Exits 1 when a goal is missed.
#
# usage: bench/convert_vs_mawk.sh [BUILD_DIR] [RUNS]   (build with `make build` first)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-9}
convert=$build/src/app/skeda-convert
[ -x "$convert" ] || { echo "no $convert: run make build first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows() {
  mawk -v n="$1" 'BEGIN {
    srand(1)
    for (i = 0; i < n; i++) printf "name%d\tvalue %d\t%d\r\n", i, int(rand() * 1e6), int(rand() * 1e9)
  }' >"$2"
}

# The iteration template ends with CR LF: the empty line behind it in the file.
printf 'I:1\r\n[Text1]\r\n\r\n[Text2]\r\n%s\r\n\r\n[Text3]\r\n\r\n' \
  "INSERT INTO t VALUES ('\$1', '\$2', \$3); -- \$I" >"$work/insert.skd"

awk_program='BEGIN { FS = "\t" }
{ sub(/\r$/, ""); printf "INSERT INTO t VALUES ('"'"'%s'"'"', '"'"'%s'"'"', %s); -- %d\r\n", $1, $2, $3, NR }'

run_skeda() { "$convert" "$work/insert.skd" "$1" >"$work/out.skeda"; }
run_mawk() { mawk "$awk_program" "$1" >"$work/out.mawk"; }

# Wall time of a command in seconds.
seconds() {
  local start=$EPOCHREALTIME
  "$@"
  echo "$EPOCHREALTIME - $start" | sed 's/,/./g' | mawk '{ printf "%.4f\n", $1 - $3 }'
}

median() { sort -g | mawk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

rows 1000000 "$work/in1.tsv"
rows 4000000 "$work/in4.tsv"

run_skeda "$work/in1.tsv"
run_mawk "$work/in1.tsv"
if ! cmp -s "$work/out.skeda" "$work/out.mawk"; then
  echo "outputs differ" >&2
  cmp "$work/out.skeda" "$work/out.mawk" >&2 || true
  exit 1
fi
echo "outputs byte-identical ($(wc -c <"$work/out.skeda") bytes for 1,000,000 rows)"

: >"$work/ratios"
: >"$work/skeda1"
: >"$work/mawk1"
: >"$work/skeda4"
for _ in $(seq "$runs"); do
  s=$(seconds run_skeda "$work/in1.tsv")
  m=$(seconds run_mawk "$work/in1.tsv")
  s4=$(seconds run_skeda "$work/in4.tsv")
  echo "$s" >>"$work/skeda1"
  echo "$m" >>"$work/mawk1"
  echo "$s4" >>"$work/skeda4"
  mawk -v s="$s" -v m="$m" 'BEGIN { printf "%.4f\n", s / m }' >>"$work/ratios"
done

ratio=$(median <"$work/ratios")
t1=$(median <"$work/skeda1")
tm=$(median <"$work/mawk1")
t4=$(median <"$work/skeda4")
linear=$(mawk -v a="$t4" -v b="$t1" 'BEGIN { printf "%.2f", a / b }')

input_bytes=$(wc -c <"$work/in1.tsv")
peak_kib=$(/usr/bin/time -v "$convert" "$work/insert.skd" "$work/in1.tsv" 2>&1 >/dev/null |
  mawk -F': ' '/Maximum resident set size/ { print $2 }')
limit_kib=$(((3 * input_bytes) / 1024 + 64 * 1024))

printf 'median time, 1,000,000 rows: skeda-convert %.3f s, mawk %.3f s\n' "$t1" "$tm"
printf 'median ratio skeda/mawk:     %.2f (goal <= 1.0)\n' "$ratio"
printf 'time 4,000,000 / 1,000,000:  %s (skeda-convert %.3f s; goal <= 4.4)\n' "$linear" "$t4"
printf 'peak memory, 1,000,000 rows: %d KiB for %d KiB of input (goal <= %d KiB)\n' \
  "$peak_kib" $((input_bytes / 1024)) "$limit_kib"

missed=0
mawk -v r="$ratio" 'BEGIN { exit !(r <= 1.0) }' || { echo "goal missed: ratio"; missed=1; }
mawk -v l="$linear" 'BEGIN { exit !(l <= 4.4) }' || { echo "goal missed: linear"; missed=1; }
[ "$peak_kib" -le "$limit_kib" ] || { echo "goal missed: memory"; missed=1; }
exit "$missed"
