#!/usr/bin/env bash
# What a screen reader finds in ハルモア, through AT-SPI as Orca would: the
# real program on a virtual display with its own session bus and the
# accessibility bus behind it. The worked example is typed in as a person
# would; after Enter, screen_reader.py must hear the new monthly instalment
# announced and read each result cell by its figure together with its row,
# column and unit, the pattern list by its caption and the text boxes by
# theirs. It needs the ci packages (python3-pyatspi, at-spi2-core,
# dbus-daemon), so it runs only under CI (CI=true).
#   screen-reader.sh <program>
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

if [ "${CI:-}" != true ]; then
    echo "skipped: needs python3-pyatspi and the accessibility bus from the ci packages, so it runs only under CI=true"
    exit 77
fi
# Debian's Python, which python3-pyatspi installs into, whatever else is on
# the path.
python=/usr/bin/python3
"$python" -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is not installed" >&2; exit 1; }

# A session bus of our own, which starts the accessibility bus on demand.
if [ -z "${HARUMOA_SESSION_BUS:-}" ]; then
    exec env HARUMOA_SESSION_BUS=1 dbus-run-session -- "$0" "$@"
fi

# shellcheck source-path=SCRIPTDIR source=virtual-display.sh
source "$here/virtual-display.sh"
start_display

# Qt speaks AT-SPI once a screen reader has switched accessibility on; this
# says so from the start.
mkdir -m 700 "$work/runtime"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR="$work/runtime" "$program" \
    >"$work/program.log" 2>&1 &
pid=$!
started "$pid"

focus '^バージョン情報$' "$pid"
xdotool key Return
focus '^ハルモア v2\.1c$' "$pid"
sleep 0.5
# The client presses Enter.
type_worked_example

"$python" "$here/screen_reader.py" harumoa

# The window still answers its exit command, and the program ends cleanly
# with a reader attached.
xdotool key alt+x
status=0
timeout 20 tail --pid="$pid" -f /dev/null || fail "the program did not end after its exit command"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
