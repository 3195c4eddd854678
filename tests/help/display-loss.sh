#!/usr/bin/env bash
# Losing the display (a logout, the X server killed) ends ハルモア without a
# crash and leaves none of the help's temporary files, whatever it is showing:
# the version box, the main window, the help, the version box over the main
# window with the help open beside it, or prints under way on a print server
# that never answers. Each moment gets a virtual display of its own, which the
# test kills.
#   display-loss.sh <program>
set -euo pipefail
program=$(realpath "$1")

# shellcheck source-path=SCRIPTDIR source=../qt/virtual-display.sh
source "$(dirname "$(realpath "$0")")/../qt/virtual-display.sh"

# start: a display of its own, and the program on it with private temporary
# folders, at its version box.
start() {
    # start_display waits for the display's number in this file: the last
    # display's must not pass for it.
    rm -f "$work/display"
    start_display
    display_pid=${started_pids[-1]}
    rm -rf "$work/tmp" "$work/runtime"
    mkdir -p "$work/tmp" "$work/runtime"
    chmod 700 "$work/runtime"
    TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" CUPS_SERVER="127.0.0.1:$silent_port" \
        "$program" 2>"$work/errors" &
    pid=$!
    started "$pid"
    focus '^バージョン情報$' "$pid"
    # A write between the display's going and the program's noticing it would
    # otherwise end the program by SIGPIPE, now and then: it must be ignored.
    local ignored
    ignored=$(awk '$1 == "SigIgn:" { print $2 }' "/proc/$pid/status")
    (( 0x$ignored & (1 << 12) )) || fail "the program does not ignore SIGPIPE (SigIgn $ignored)"
}

main_window() {
    xdotool key Return
    focus '^ハルモア v2\.1c$' "$pid"
}

help_window() {
    xdotool key F1
    focus 'ヘルプ' "$pid"
    [ -n "$(ls -A "$work/tmp")" ] || fail "the help made no temporary collection to check"
}

# display_goes MOMENT: the display is killed; the program must end within
# 10 s by its own exit, not by a signal, and leave its temporary folder empty.
display_goes() {
    local status=0
    kill "$display_pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$1: the program still ran 10 s after its display went"
    wait "$pid" || status=$?
    if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
        sed 's/^/    /' "$work/errors" >&2
        fail "$1: the program ended with status $status when its display went"
    fi
    [ -z "$(ls -A "$work/tmp")" ] || fail "$1: $(ls "$work/tmp") was left behind"
    echo "$1: ended with status $status, nothing left behind"
}

# A print server that never answers, so that a print stays under way.
start_silent_print_server

start
display_goes "at the version box"

start
main_window
display_goes "with the main window"

start
main_window
help_window
display_goes "with the help open"

# version_box: バージョン情報 from the help menu. The menu takes its time to
# open, and a key pressed before it is there goes to the window instead.
version_box() {
    for _ in 1 2 3; do
        focus '^ハルモア v2\.1c$' "$pid"
        xdotool key alt+h
        sleep 0.3
        xdotool key a
        for _ in $(seq 30); do
            [ -n "$(windows_titled '^バージョン情報$' "$pid")" ] && return 0
            sleep 0.1
        done
        xdotool key Escape
    done
    fail "the help menu brought no version box"
}

start
main_window
help_window
version_box
display_goes "at the version box over the main window, the help open"

start
main_window
xdotool key alt+f p
sleep 0.3
xdotool key alt+f p
sleep 0.5
display_goes "with prints under way"
