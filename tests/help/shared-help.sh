#!/usr/bin/env bash
# Two ハルモア with their help open at once, on the same temporary folder, each
# keep a collection of their own and remove only their own; and the help file
# replaced under an open help window, overwritten in place or renamed over,
# breaks nothing: F1 once more reads it as it is now, and SIGTERM ends the
# program with status 0 and nothing left behind.
#   shared-help.sh <program> <help file> <help viewer> <its folder in the prefix>
set -euo pipefail
program=$(realpath "$1")
help_file=$(realpath "$2")
viewer=$(realpath "$3")
viewer_folder=$4

# shellcheck source-path=SCRIPTDIR source=../qt/virtual-display.sh
source "$(dirname "$(realpath "$0")")/../qt/virtual-display.sh"
start_display

# shellcheck source-path=SCRIPTDIR source=installed-program.sh
source "$(dirname "$(realpath "$0")")/installed-program.sh"
install_program "$program" "$help_file" "$viewer_folder"
cp "$viewer" "$viewer_home/"
installed_help="$prefix/share/harumoa/harumoa.hlp"

# help_open: F1 in a new program, whose id is then in pid.
help_open() {
    press_f1
    [ -n "$(find_window '^ハルモア v2\.1c ヘルプ' "$pid")" ] || fail "no help window after F1"
}

# ends_cleanly PID: SIGTERM ends it within 10 s with status 0.
ends_cleanly() {
    local status=0
    kill -s TERM "$1"
    for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && fail "SIGTERM did not end program $1 within 10 s"
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "SIGTERM ended program $1 with status $status"
}

# collections: the help's folders in the temporary folder, one a line.
collections() { find "$work/tmp" -mindepth 1 -maxdepth 1 -name 'harumoa-help-*'; }

help_open
first=$pid
help_open
second=$pid
[ "$(collections | wc -l)" -eq 2 ] || fail "not two collections for two programs: $(collections)"
ends_cleanly "$first"
[ "$(collections | wc -l)" -eq 1 ] || fail "the first program took the wrong folders: $(collections)"
ends_cleanly "$second"
[ -z "$(ls -A "$work/tmp")" ] || fail "$(ls "$work/tmp") was left behind"
echo "two programs with the help open: each kept and removed its own collection"

for how in overwritten renamed; do
    cp "$help_file" "$installed_help"
    help_open
    case $how in
        overwritten) head -c 50000 /dev/urandom >"$installed_help" ;;
        renamed)
            head -c 50000 /dev/urandom >"$work/other.hlp"
            mv "$work/other.hlp" "$installed_help"
            ;;
    esac
    # The contents page read once more, from the file as it is now.
    focus '^ハルモア v2\.1c$' "$pid"
    xdotool key F1
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "help file $how: F1 ended the program"
    ends_cleanly "$pid"
    [ -z "$(ls -A "$work/tmp")" ] || fail "help file $how: $(ls "$work/tmp") was left behind"
    echo "the help file $how under an open help window: F1 again, and SIGTERM ends cleanly"
done
