#!/usr/bin/env bash
# harumoa-batch beside a plain Python version of the same runs
# (bench/batch_python.py) on one pinned core, and with --jobs on several, over
# one input of varied runs (bench/batch_runs.py), each beside the I/O floor:
# bench/batch_floor reading the same input and writing as many bytes as the
# answers, computing nothing. The programs run alternated round by round;
# the answers of harumoa-batch, of Python and of --jobs must agree byte for
# byte, or the benchmark stops. Prints the medians of runs a second with
# their spread and ratios, each program's time as a multiple of the floor's,
# and the peak resident memory.
#   bench/batch.sh [build directory, default build] [runs, default 100000]
#                  [rounds, default 5] [jobs, default 6]
# The one core is the machine's last; the jobs run on the last JOBS cores,
# with an input of JOBS times the runs. The answers go to files in memory
# (/dev/shm) where there is one, so that writing them back to a disk does not
# slow the next round; each is removed once it has been compared.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-100000}
rounds=${3:-5}
jobs=${4:-6}
batch="$build/batch/harumoa-batch"
floor="$build/bench/batch_floor"
# The program's boxes and checks as the build lists them, which the runs and
# the yardstick are made from.
boxes="$build/helppages/typing-limits.txt"
checks="$build/helppages/checks.tsv"
for program in "$batch" "$floor"; do
    [ -x "$program" ] || { echo "missing $program: build first (./dev.sh test)" >&2; exit 2; }
done
for listing in "$boxes" "$checks"; do
    [ -f "$listing" ] || { echo "missing $listing: build first (./dev.sh test)" >&2; exit 2; }
done
# The yardstick is the Python of the package list, not whichever python3
# comes first on the PATH: another build of the same version ran the runs
# at two thirds of the speed.
python=/usr/bin/python3
for tool in "$python" /usr/bin/time taskset; do
    command -v "$tool" >/dev/null || { echo "missing $tool (see debian-packages.txt)" >&2; exit 2; }
done
cores=$(nproc)
[ "$jobs" -le "$cores" ] || jobs=$cores
one_core=$((cores - 1))
job_cores="$((cores - jobs))-$((cores - 1))"

work=$(mktemp -d)
answers=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$answers"' EXIT
"$python" bench/batch_runs.py "$runs" "$checks" >"$work/runs.jsonl"
for _ in $(seq "$jobs"); do cat "$work/runs.jsonl"; done >"$work/many.jsonl"
many=$((runs * jobs))

now() { date +%s%N; }

# One round of one program on CORES over INPUT (RUNS runs): appends
# "NAME runs_per_second peak_kib seconds" to the results and leaves its
# answers in $answers/NAME.out.
round() {  # name cores input runs command...
    local name=$1 cores=$2 input=$3 count=$4 t0 t1
    shift 4
    t0=$(now)
    rm -f "$answers/$name.out"
    taskset -c "$cores" /usr/bin/time -f %M -o "$work/$name.memory" "$@" <"$input" >"$answers/$name.out"
    t1=$(now)
    awk -v name="$name" -v runs="$count" -v ns=$((t1 - t0)) -v kib="$(cat "$work/$name.memory")" \
        'BEGIN { printf "%s %.0f %s %.6f\n", name, runs / (ns / 1e9), kib, ns / 1e9 }' >>"$work/results"
}

same() {  # a b: the answers of two programs agree, or the benchmark stops
    if ! cmp -s "$answers/$1.out" "$answers/$2.out"; then
        echo "the answers of $1 and $2 differ:" >&2
        cmp "$answers/$1.out" "$answers/$2.out" >&2 || true
        exit 1
    fi
}

for number in $(seq "$rounds"); do
    round harumoa-batch "$one_core" "$work/runs.jsonl" "$runs" "$batch"
    round python "$one_core" "$work/runs.jsonl" "$runs" "$python" bench/batch_python.py "$boxes" "$checks"
    [ "$number" -gt 1 ] || same harumoa-batch python
    rm "$answers/python.out"
    round floor "$one_core" "$work/runs.jsonl" "$runs" "$floor" "$answers/harumoa-batch.out"
    rm "$answers/floor.out"
    round jobs-1 "$job_cores" "$work/many.jsonl" "$many" "$batch" --jobs 1
    round "jobs-$jobs" "$job_cores" "$work/many.jsonl" "$many" "$batch" --jobs "$jobs"
    [ "$number" -gt 1 ] || same jobs-1 "jobs-$jobs"
    rm "$answers/jobs-$jobs.out"
    round floor-jobs "$job_cores" "$work/many.jsonl" "$many" "$floor" "$answers/jobs-1.out"
    rm "$answers/floor-jobs.out" "$answers/jobs-1.out"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$work/results" | median; }
column_range() {
    awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$work/results" | sort -g |
        awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%s-%s", low, high }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1fx", a / b }'; }
row() {  # name label floor
    printf '%-24s %12s %16s %10s %14s\n' "$2" "$(column_median "$1" 2)" "$(column_range "$1" 2)" \
        "$(column_median "$1" 3)" "$(ratio "$(column_median "$1" 4)" "$(column_median "$3" 4)")"
}

echo "harumoa-batch beside $("$python" --version), the same answers, medians of $rounds rounds"
printf '%-24s %12s %16s %10s %14s\n' "" "runs a second" spread "peak KiB" "time / floor"
echo "one core ($one_core), $runs runs:"
row harumoa-batch harumoa-batch floor
row python python floor
row floor "I/O floor" floor
echo "  harumoa-batch / python: $(ratio "$(column_median harumoa-batch 2)" "$(column_median python 2)")"
echo "$jobs cores ($job_cores), $many runs:"
row jobs-1 "--jobs 1" floor-jobs
row "jobs-$jobs" "--jobs $jobs" floor-jobs
row floor-jobs "I/O floor" floor-jobs
echo "  --jobs $jobs / --jobs 1: $(ratio "$(column_median "jobs-$jobs" 2)" "$(column_median jobs-1 2)")"
