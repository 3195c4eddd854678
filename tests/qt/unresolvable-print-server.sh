#!/usr/bin/env bash
# A print server named by a host name that the name service never answers
# for: SIGTERM with prints waiting on the lookup ends ハルモア within 2 s, with
# status 0, as with a print server that never answers (quit-on-signal.sh);
# nothing waits for the lookup. Run under silent-name-service.sh.
#   unresolvable-print-server.sh <program>
set -euo pipefail
program=$(realpath "$1")

# shellcheck source-path=SCRIPTDIR source=virtual-display.sh
source "$(dirname "$(realpath "$0")")/virtual-display.sh"
[ "${HARUMOA_TEST_NAME_SERVICE:-}" = silent ] || fail "the name service answers:" \
    "run under silent-name-service.sh"
start_display

mkdir -p "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" CUPS_SERVER=printer.example.com:631 \
    "$program" &
pid=$!
started "$pid"
focus '^バージョン情報$' "$pid"
xdotool key Return
focus '^ハルモア v2\.1c$' "$pid"
for _ in 1 2 3; do xdotool key alt+f p; done
sleep 0.5

status=0
kill -s TERM "$pid"
for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "SIGTERM did not end the program within 2 s"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM ended the program with status $status"
echo "SIGTERM with prints waiting on a print server whose name never resolves: ended within 2 s"
