#!/usr/bin/env bash
# ハルモア starts without the printing system's libraries: libcups, and with
# it GnuTLS and Kerberos, are loaded on the first print, not while the version
# box or the window comes up; nor is Qt's SVG icon engine, the window icon
# being a raster one. (Qt's SVG image plugin comes with the message box, in
# a bare Qt program too.)
#   start-up-libraries.sh <program>
set -euo pipefail
program=$(realpath "$1")

# shellcheck source-path=SCRIPTDIR source=virtual-display.sh
source "$(dirname "$(realpath "$0")")/virtual-display.sh"
start_display

XDG_RUNTIME_DIR="$work" "$program" >/dev/null 2>&1 &
pid=$!
started "$pid"

# no_print_libraries WHEN: none of them is mapped into the program.
no_print_libraries() {
    local loaded
    loaded=$(grep -oE '/[^ ]*(libcups|libgnutls|libkrb5|libqsvgicon)[^ /]*\.so[^ ]*' "/proc/$pid/maps" |
        sort -u || true)
    [ -z "$loaded" ] || fail "$1 the program has loaded $loaded"
    echo "$1: no printing library or SVG icon engine loaded"
}

box=$(find_window '^バージョン情報$' "$pid")
[ -n "$box" ] || fail "no version box"
no_print_libraries "at the version box"
xdotool windowfocus --sync "$box" key Return
window=$(find_window '^ハルモア v2\.1c$' "$pid")
[ -n "$window" ] || fail "no main window"
no_print_libraries "with the window up"
