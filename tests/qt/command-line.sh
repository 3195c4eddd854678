#!/usr/bin/env bash
# The real program's command line, before any window: --help and --version
# answer on standard output with status 0 and need no display; with no
# display, or one that cannot be opened, one line on standard error says so
# and the status is 1 (not Qt's abort); an option that is neither the
# program's nor Qt's gets one line and status 2.
#   tests/qt/command-line.sh path/to/harumoa VERSION
set -euo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE)

# expect NAME STATUS STDOUT-PATTERN STDERR-LINES COMMAND...: runs COMMAND and
# checks its status, that its standard output matches the pattern (empty: is
# empty) and how many lines it wrote on standard error.
expect() {
    local name=$1 wanted_status=$2 pattern=$3 wanted_lines=$4 status=0
    shift 4
    timeout 60 "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$status" -ne "$wanted_status" ] || [ "$lines" -ne "$wanted_lines" ] ||
        { [ -z "$pattern" ] && [ -s "$work/out" ]; } ||
        { [ -n "$pattern" ] && ! grep -qE -- "$pattern" "$work/out"; }; then
        echo "FAIL $name: status $status (wanted $wanted_status), output:"
        cat "$work/out" "$work/err"
        failed=1
    else
        echo "ok   $name$([ "$wanted_lines" -eq 0 ] || echo ": $(head -n 1 "$work/err")")"
    fi
}

expect "--version without a display" 0 "^harumoa $version\$" 0 "${no_display[@]}" "$program" --version
expect "--help without a display" 0 '^Usage: harumoa' 0 "${no_display[@]}" "$program" --help
for option in --help --version -platform -display; do
    grep -q -- "$option" "$work/out" || {
        echo "FAIL --help does not mention $option"
        failed=1
    }
done
grep -q 'Exit status' "$work/out" || {
    echo "FAIL --help gives no exit status"
    failed=1
}

expect "no display" 1 "" 1 "${no_display[@]}" "$program"
grep -q '^harumoa: no display' "$work/err" || failed=1

# A display number that no X server listens on, by file or abstract socket.
number=4711
while [ -e "/tmp/.X11-unix/X$number" ] || grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix; do
    number=$((number + 1))
done
expect "a display that cannot be opened" 1 "" 1 \
    "${no_display[@]}" DISPLAY=":$number" "$program"
grep -q "^harumoa: cannot open a display.*:$number" "$work/err" || failed=1

expect "an unknown option" 2 "" 1 \
    "${no_display[@]}" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$program" --no-such-option
grep -q "^harumoa: unknown option '--no-such-option'" "$work/err" || failed=1
# Where Qt has warnings of its own to give (no runtime folder, no UTF-8
# locale), the refusal is still the one line.
expect "an unknown option, Qt with warnings to give" 2 "" 1 \
    env -i PATH="$PATH" LC_ALL=C QT_QPA_PLATFORM=offscreen "$program" --no-such-option
grep -q "^harumoa: unknown option '--no-such-option'" "$work/err" || failed=1

exit "$failed"
