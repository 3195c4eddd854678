#!/usr/bin/env bash
# With its event thread held still, as a page that Qt never comes to the end
# of laying out would hold it, SIGTERM still ends ハルモア with its help open:
# once the event loop has had its 3 s to answer, by the signal itself, and
# the help's temporary collection goes with it. The event thread alone is
# held, by ptrace; where the system allows no ptrace, the test is skipped
# (status 77).
#   stuck-event-thread.sh <program> <help file> <help viewer> <its folder in the prefix>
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
press_f1
[ -n "$(find_window '^ハルモア v2\.1c ヘルプ' "$pid")" ] || fail "no help window after F1"
[ -n "$(ls -A "$work/tmp")" ] || fail "the help made no temporary collection to check"

# Holds the program's first thread, the event thread, sends SIGTERM and
# writes how many seconds the program then took to end; as the thread's
# tracer it is told of the program's end, and lets go of the thread after
# 20 s. Status 77 when it may not trace.
status=0
took=$(python3 - "$pid" <<'PYTHON'
import ctypes
import os
import signal
import sys
import time

PTRACE_SEIZE, PTRACE_INTERRUPT, WALL = 0x4206, 0x4207, 0x40000000
libc = ctypes.CDLL(None, use_errno=True)
libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_long, ctypes.c_void_p, ctypes.c_void_p]
pid = int(sys.argv[1])
if libc.ptrace(PTRACE_SEIZE, pid, None, None) != 0:
    sys.exit(77)
libc.ptrace(PTRACE_INTERRUPT, pid, None, None)
os.waitpid(pid, WALL)  # held
start = time.monotonic()
os.kill(pid, signal.SIGTERM)
while True:
    ended, status = os.waitpid(pid, WALL | os.WNOHANG)
    if ended and (os.WIFEXITED(status) or os.WIFSIGNALED(status)):
        break
    if time.monotonic() - start > 20:
        print("more than 20")  # and, the tracer gone, the thread runs on
        sys.exit(0)
    time.sleep(0.05)
print(f"{time.monotonic() - start:.1f}")
PYTHON
) || status=$?
[ "$status" -ne 77 ] || { echo "no ptrace here: skipped"; exit 77; }
[ "$status" -eq 0 ] || fail "the event thread could not be held (status $status)"
[ "$took" != "more than 20" ] || fail "SIGTERM did not end the program within 20 s"
status=0
wait "$pid" || status=$?
[ "$status" -eq $((128 + 15)) ] || fail "the program ended with status $status, not by SIGTERM"
awk -v took="$took" 'BEGIN { exit !(took >= 3 && took < 8) }' ||
    fail "SIGTERM ended the program after $took s, not after the event loop's 3 s"
[ -z "$(ls -A "$work/tmp")" ] || fail "$(ls "$work/tmp") was left behind"
echo "SIGTERM ended the program with its event thread held after $took s, the help's files removed"
