# shellcheck shell=bash
# What the tests of the real program share, sourced by each: a work folder,
# the processes a test starts (ended last first, the display last of all),
# a private virtual display, and the ways to look for a window.

work=$(mktemp -d)
started_pids=()
# Each is waited for before the next is ended, so that the program is gone
# before its display goes: a program whose display vanishes under it would
# only add noise to the test's output.
cleanup() {
    local pid
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        pid=${started_pids[i]}
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -s KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# started PID: the process is ended with the test.
started() { started_pids+=("$1"); }

# start_display: Xvfb on a display number it picks itself, as DISPLAY; Qt is
# to use it rather than any platform the caller set. By default Xvfb resets
# whenever its last client leaves, and drops a client that connects meanwhile
# (every xdotool call is a client): -noreset keeps it as it is.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    started "$!"
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    # Without a session bus, libdbus would try to start one for the display
    # through dbus-launch, and when that is not installed it leaks the
    # attempt's buffer, which LeakSanitizer reports at the program's end: a
    # bus that is not there is simply missing. A test that runs a bus of its
    # own keeps it.
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
    fi
}

# shellcheck source-path=SCRIPTDIR source=../../tools/x11-windows.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/x11-windows.sh"

# focus TITLE [PID]: as focus_window, and the test fails when there is none.
focus() {
    focus_window "$@" >/dev/null || fail "no window '$1'"
}

# start_silent_print_server: a print server on 127.0.0.1 that takes every
# connection and never answers, ended with the test; its port in silent_port.
start_silent_print_server() {
    python3 -c '
import socket, sys
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(64)
open(sys.argv[1], "w").write(str(server.getsockname()[1]))
held = []
while True:
    held.append(server.accept()[0])
' "$work/silent-port" &
    started "$!"
    for _ in $(seq 50); do [ -s "$work/silent-port" ] && break; sleep 0.1; done
    [ -s "$work/silent-port" ] || fail "the silent print server did not start"
    # shellcheck disable=SC2034  # read by the scripts that source this one
    silent_port=$(cat "$work/silent-port")
}
