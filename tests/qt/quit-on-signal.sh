#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end ハルモア as its exit command does: at its
# version box, and with its help open, it ends at once with status 0 and
# leaves no temporary help collection behind; with ten prints waiting on a
# print server that never answers, it ends within 2 s.
#   quit-on-signal.sh <program>
set -euo pipefail
program=$(realpath "$1")

# shellcheck source-path=SCRIPTDIR source=virtual-display.sh
source "$(dirname "$(realpath "$0")")/virtual-display.sh"
start_display

start_silent_print_server

# start: the program with a temporary folder of its own.
start() {
    mkdir -p "$work/tmp" "$work/runtime"
    chmod 700 "$work/runtime"
    TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" "$program" &
    pid=$!
    started "$pid"
    focus '^バージョン情報$' "$pid"
}

# ends_cleanly SIGNAL [SECONDS]: the program ends within SECONDS (10), with
# status 0, and its temporary folder holds nothing of it.
ends_cleanly() {
    local status=0 within=${2:-10}
    kill -s "$1" "$pid"
    for _ in $(seq $((within * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "SIG$1 did not end the program within $within s"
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

    CUPS_SERVER="127.0.0.1:$silent_port" start
    xdotool key Return
    focus '^ハルモア v2\.1c$' "$pid"
    for _ in $(seq 10); do xdotool key alt+f p; done
    sleep 0.5
    ends_cleanly "$signal" 2
    echo "SIG$signal with ten prints waiting on a silent print server: ended cleanly"
done
