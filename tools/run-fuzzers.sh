#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time from
# its seed corpus, all at once. Any finding fails the run; the input that
# caused it is left in build-fuzz/findings/ to be added to fuzz/corpus/.
#   tools/run-fuzzers.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build="build-fuzz"

# build.ninja is written only by a configure that succeeded.
[ -f "$build/build.ninja" ] || cmake --preset fuzz
cmake --build "$build"

mkdir -p "$build/findings"
pids=()
for source in fuzz/*_fuzz.cpp; do
    target=$(basename "$source" _fuzz.cpp)
    work="$build/corpus/$target"
    mkdir -p "$work"
    "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -artifact_prefix="$build/findings/$target-" -print_final_stats=1 \
        "$work" "fuzz/corpus/$target" >"$build/$target.log" 2>&1 &
    pids+=("$!:$target")
done

failed=0
for entry in "${pids[@]}"; do
    pid=${entry%%:*} target=${entry#*:}
    if wait "$pid"; then
        echo "fuzz $target: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$build/$target.log"), no finding"
    else
        failed=1
        echo "fuzz $target: FINDING (see $build/$target.log and $build/findings/)"
        tail -n 30 "$build/$target.log"
    fi
done
exit "$failed"
