#!/usr/bin/env bash
# Every small program of the build and the benchmarks answers --help (its
# usage on standard output, status 0) and --version (its name and the
# project's version), and refuses an option it does not know with one line on
# standard error and status 2, writing nothing else.
#   tool-options.sh VERSION NAME=PROGRAM...
set -euo pipefail
version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
for tool in "$@"; do
    name=${tool%%=*}
    program=${tool#*=}
    # An unknown option must not run the program: QT_QPA_PLATFORM keeps a Qt
    # tool from looking for a display if it did.
    run() { QT_QPA_PLATFORM=offscreen "$program" "$@" >"$work/out" 2>"$work/err" </dev/null; }
    status=0
    run --help || status=$?
    [ "$status" -eq 0 ] || fail "$name --help: status $status"
    grep -q "^usage: $name" "$work/out" || fail "$name --help: no usage on standard output"
    status=0
    run --version || status=$?
    [ "$status" -eq 0 ] || fail "$name --version: status $status"
    [ "$(cat "$work/out")" = "$name $version" ] ||
        fail "$name --version: '$(cat "$work/out")', not '$name $version'"
    status=0
    run --no-such-option || status=$?
    [ "$status" -eq 2 ] || fail "$name --no-such-option: status $status, not 2"
    if [ "$(wc -l <"$work/err")" -ne 1 ] || ! grep -q -- "--no-such-option" "$work/err"; then
        fail "$name --no-such-option: not one line naming the option: $(cat "$work/err")"
    fi
    [ ! -s "$work/out" ] || fail "$name --no-such-option: wrote to standard output"
done
[ "$failures" -eq 0 ]
