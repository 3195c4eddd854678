#!/usr/bin/env bash
# harumoa-batch on an input it cannot read or an output it cannot write: one
# line on standard error that names the problem, and the exit status at once
# (1 for standard input, 2 for standard output).
#   tests/batch_io_test.sh path/to/harumoa-batch
set -euo pipefail
batch=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run='{"today":"2002-08-30"}'
failed=0

# check NAME STATUS WANTED-STATUS WANTED-MESSAGE: against $work/err.
check() {
    local name=$1 status=$2 wanted_status=$3 wanted_message=$4 lines message
    lines=$(wc -l <"$work/err")
    message=$(head -n 1 "$work/err")
    if [ "$status" -ne "$wanted_status" ] || [ "$lines" -ne 1 ] ||
        [ "$message" != "$wanted_message" ]; then
        echo "FAIL $name: exit $status (wanted $wanted_status), standard error:"
        cat "$work/err"
        failed=1
    else
        echo "ok   $name"
    fi
}

status=0
"$batch" <"$work" >/dev/null 2>"$work/err" || status=$?
check "input a folder" "$status" 1 "harumoa-batch: cannot read standard input: Is a directory"

status=0
"$batch" <&- >/dev/null 2>"$work/err" || status=$?
check "input closed" "$status" 1 "harumoa-batch: cannot read standard input: Bad file descriptor"

if [ -c /dev/full ]; then
    status=0
    echo "$run" | "$batch" >/dev/full 2>"$work/err" || status=$?
    check "output on a full disk" "$status" 2 \
        "harumoa-batch: cannot write standard output: No space left on device"
else
    echo "skip output on a full disk: this machine has no /dev/full"
fi

status=0
echo "$run" | "$batch" >&- 2>"$work/err" || status=$?
check "output closed" "$status" 2 "harumoa-batch: cannot write standard output: Bad file descriptor"

# A reader that never reads and goes away, with SIGPIPE ignored as some
# callers have it: the write fails with EPIPE. The program must stop there,
# long before it has read all of its input (the offset of the shared input
# shows how far it read).
for _ in $(seq 20000); do echo "$run"; done >"$work/many"
{
    trap '' PIPE
    status=0
    "$batch" <&3 2>"$work/err" || status=$?
    echo "$status" >"$work/status"
    awk '$1 == "pos:" { print $2 }' /proc/self/fdinfo/3 >"$work/read"
} 3<"$work/many" | true
check "reader gone" "$(cat "$work/status")" 2 \
    "harumoa-batch: cannot write standard output: Broken pipe"
size=$(wc -c <"$work/many")
if [ "$(cat "$work/read")" -ge "$size" ]; then
    echo "FAIL reader gone: read all $size bytes of its input after the reader had gone"
    failed=1
fi

exit "$failed"
