#!/usr/bin/env bash
# harumoa-batch beside a plain Python version of the same runs
# (bench/batch_python.py), alternated round by round in one run over the same
# input of varied runs (bench/batch_runs.py). Prints the medians of runs a
# second with their ratio and spread, and the peak resident memory of both.
# The two programs' answers must agree byte for byte, or the benchmark stops.
#   bench/batch.sh [build directory, default build] [runs, default 100000] [rounds, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-100000}
rounds=${3:-5}
batch="$build/batch/harumoa-batch"
[ -x "$batch" ] || { echo "missing $batch: build first (./dev.sh test)" >&2; exit 2; }
# The yardstick is the Python of the package list, not whichever python3
# comes first on the PATH: another build of the same version ran the runs
# at two thirds of the speed.
python=/usr/bin/python3
for tool in "$python" /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool (see debian-packages.txt)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$python" bench/batch_runs.py "$runs" >"$work/runs.jsonl"

now() { date +%s%N; }

# One round of one program: prints "runs_per_second peak_kib" and leaves its
# answers in $work/NAME.out.
round() {  # name command...
    local name=$1 t0 t1
    shift
    t0=$(now)
    /usr/bin/time -f %M -o "$work/$name.memory" "$@" <"$work/runs.jsonl" >"$work/$name.out"
    t1=$(now)
    awk -v runs="$runs" -v ns=$((t1 - t0)) -v kib="$(cat "$work/$name.memory")" \
        'BEGIN { printf "%.0f %s\n", runs / (ns / 1e9), kib }'
}

results=$work/results
for number in $(seq "$rounds"); do
    echo "harumoa-batch $(round harumoa-batch "$batch")" >>"$results"
    echo "python $(round python "$python" bench/batch_python.py)" >>"$results"
    if [ "$number" -eq 1 ] && ! cmp -s "$work/harumoa-batch.out" "$work/python.out"; then
        echo "the answers of harumoa-batch and bench/batch_python.py differ:" >&2
        cmp "$work/harumoa-batch.out" "$work/python.out" >&2 || true
        exit 1
    fi
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | median; }
column_range() {
    awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -n |
        awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%s-%s", low, high }'
}

echo "harumoa-batch beside $("$python" --version) on $runs runs, the same answers"
printf '%-30s %14s %10s %8s   %s\n' "median of $rounds rounds" harumoa-batch python ratio "spread (harumoa-batch / python)"
a=$(column_median harumoa-batch 2) b=$(column_median python 2)
printf '%-30s %14s %10s %7.1fx   %s / %s\n' "runs a second" "$a" "$b" \
    "$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')" \
    "$(column_range harumoa-batch 2)" "$(column_range python 2)"
printf '%-30s %14s %10s\n' "peak memory (KiB)" "$(column_median harumoa-batch 3)" "$(column_median python 3)"
