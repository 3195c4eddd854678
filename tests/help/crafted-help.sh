#!/usr/bin/env bash
# With a crafted help file in its place, whose contents page Qt would take
# minutes (tables nested 24 deep) or forever (a table padded by 100,000,000
# pixels) to lay out, F1 shows the help window with a notice at once, and
# SIGTERM still ends ハルモア within 10 s with status 0 and no temporary files
# left: the event thread never disappears into laying the page out.
#   crafted-help.sh <program> <crafted help file> <help viewer> <its folder in the prefix>
set -euo pipefail
program=$(realpath "$1")
crafted=$(realpath "$2")
viewer=$(realpath "$3")
viewer_folder=$4

# shellcheck source-path=SCRIPTDIR source=../qt/virtual-display.sh
source "$(dirname "$(realpath "$0")")/../qt/virtual-display.sh"
start_display

# shellcheck source-path=SCRIPTDIR source=installed-program.sh
source "$(dirname "$(realpath "$0")")/installed-program.sh"
# The program and its help viewer installed in a prefix of their own, the
# crafted file as its help.
install_program "$program" "$crafted" "$viewer_folder"
cp "$viewer" "$viewer_home/"
press_f1
shown=
for _ in $(seq 50); do
    shown=$(windows_titled '表示できないページ' "$pid")
    [ -n "$shown" ] && break
    sleep 0.1
done

status=0
kill -s TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "SIGTERM did not end the program within 10 s of F1"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with status $status"
[ -n "$shown" ] || fail "no help window with the notice within 5 s of F1"
[ -z "$(ls -A "$work/tmp")" ] || fail "$(ls "$work/tmp") was left behind"
echo "the crafted help showed its notice, and SIGTERM ended the program cleanly"
