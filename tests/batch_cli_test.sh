#!/usr/bin/env bash
# harumoa-batch's command line: --help and --version answer on standard
# output with status 0; an unknown option, a stray argument or a bad --jobs
# value gets one line on standard error and status 2, and not a byte of the
# input is read; good options run as usual.
#   tests/batch_cli_test.sh path/to/harumoa-batch VERSION
set -euo pipefail
batch=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL $*"
    failed=1
}
echo '{"today":"2002-08-30"}' >"$work/run"

# run ARGUMENT...: runs the program on $work/run, leaving its status in
# $status, its output in $work/out and $work/err, and in $read how far it
# read its input (the offset of the input it shares with this shell).
run() {
    status=0
    exec 3<"$work/run"
    "$batch" "$@" <&3 >"$work/out" 2>"$work/err" || status=$?
    read=$(awk '$1 == "pos:" { print $2 }' /proc/self/fdinfo/3)
    exec 3<&-
}

run --help
if [ "$status" -ne 0 ] || [ -s "$work/err" ] || [ "$read" -ne 0 ] ||
    ! grep -q '^Usage: harumoa-batch' "$work/out"; then
    fail "--help: status $status, read $read bytes, output: $(head -n 3 "$work/out" "$work/err")"
fi
for option in --jobs --help --version; do
    grep -q -- "^ *$option" "$work/out" || fail "--help does not list $option"
done
grep -q 'Exit status' "$work/out" || fail "--help does not give the exit statuses"

run --version
if [ "$status" -ne 0 ] || [ "$(cat "$work/out")" != "harumoa-batch $version" ] ||
    [ "$read" -ne 0 ]; then
    fail "--version: status $status, output '$(cat "$work/out" "$work/err")'"
fi

for arguments in "--no-such-option" "-x" "stray" "--jobs" "--jobs x" "--jobs=-1" "--jobs 257" \
    "--jobs=" "--jobs=1.5" "--jobs 99999999999999999999" "--version-x"; do
    # shellcheck disable=SC2086 # split into its arguments on purpose
    run $arguments
    if [ "$status" -ne 2 ] || [ -s "$work/out" ] || [ "$read" -ne 0 ] ||
        [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -q '^harumoa-batch: ' "$work/err"; then
        fail "'$arguments': status $status, read $read bytes, standard error: $(cat "$work/err")"
    else
        echo "ok   '$arguments': $(cat "$work/err")"
    fi
done

for arguments in "" "--jobs 1" "--jobs=4" "--jobs 0"; do
    # shellcheck disable=SC2086
    run $arguments
    if [ "$status" -ne 0 ] || [ -s "$work/err" ] || ! grep -q '"captions"' "$work/out"; then
        fail "'$arguments': status $status, output: $(cat "$work/out" "$work/err")"
    fi
done

[ "$failed" -eq 0 ] && echo "ok   --help, --version and good options"
exit "$failed"
