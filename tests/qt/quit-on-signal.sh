#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end ハルモア as its exit command does: at its
# version box, and with its help open, it ends at once with status 0 and
# leaves no temporary help collection behind.
#   quit-on-signal.sh <program>
set -euo pipefail
program=$(realpath "$1")

# shellcheck source-path=SCRIPTDIR source=virtual-display.sh
source "$(dirname "$(realpath "$0")")/virtual-display.sh"
start_display

# start: the program with a temporary folder of its own.
start() {
    mkdir -p "$work/tmp" "$work/runtime"
    chmod 700 "$work/runtime"
    TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" "$program" &
    pid=$!
    started "$pid"
    focus '^バージョン情報$' "$pid"
}

# ends_cleanly SIGNAL: the program ends within 10 s, with status 0, and its
# temporary folder holds nothing of it.
ends_cleanly() {
    local status=0
    kill -s "$1" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "SIG$1 did not end the program within 10 s"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "SIG$1 ended the program with status $status"
    [ -z "$(ls -A "$work/tmp")" ] || fail "SIG$1 left $(ls "$work/tmp") behind"
}

for signal in TERM INT HUP; do
    start
    ends_cleanly "$signal"
    echo "SIG$signal at the version box: ended cleanly"

    start
    xdotool key Return
    focus '^ハルモア v2\.1c$' "$pid"
    xdotool key F1
    focus 'ヘルプ' "$pid"
    [ -n "$(ls -A "$work/tmp")" ] || fail "the help made no temporary collection to check"
    ends_cleanly "$signal"
    echo "SIG$signal with the help open: ended cleanly"
done
