#!/usr/bin/env bash
# ハルモア starts without the printing system's libraries: libcups, and with
# it GnuTLS and Kerberos, are loaded on the first print, not while the version
# box or the window comes up.
#   start-up-libraries.sh <program>
set -euo pipefail
program=$(realpath "$1")

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

XDG_RUNTIME_DIR="$work" "$program" >/dev/null 2>&1 &
pid=$!
pids+=("$pid")

# no_print_libraries WHEN: none of them is mapped into the program.
no_print_libraries() {
    local loaded
    loaded=$(grep -oE '/[^ ]*(libcups|libgnutls|libkrb5)[^ /]*\.so[^ ]*' "/proc/$pid/maps" |
        sort -u || true)
    [ -z "$loaded" ] || fail "$1 the program has loaded $loaded"
    echo "$1: no printing library loaded"
}

box=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^バージョン情報$' |
    sed -n 1p)
[ -n "$box" ] || fail "no version box"
no_print_libraries "at the version box"
xdotool windowfocus --sync "$box" key Return
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^ハルモア v2\.1c$' |
    sed -n 1p)
[ -n "$window" ] || fail "no main window"
no_print_libraries "with the window up"
