#!/usr/bin/env bash
# ハルモア starts without what only some runs need. The printing system's
# libraries (libcups, and with it GnuTLS and Kerberos) are loaded on the first
# print; the help viewer, and with it Qt Help and Qt SQL, on the first help
# command; Qt's SVG icon engine never, the window icon being a raster one.
# None of them is mapped while the version box or the window comes up; F1
# then brings the help viewer in. (Qt's SVG image plugin comes with the
# message box, in a bare Qt program too.)
#   start-up-libraries.sh <program>
set -euo pipefail
program=$(realpath "$1")

# shellcheck source-path=SCRIPTDIR source=virtual-display.sh
source "$(dirname "$(realpath "$0")")/virtual-display.sh"
start_display

XDG_RUNTIME_DIR="$work" TMPDIR="$work" "$program" >/dev/null 2>&1 &
pid=$!
started "$pid"

# loaded PATTERN: the files of the program's mappings that match.
loaded() {
    grep -oE "/[^ ]*($1)[^ /]*\.so[^ ]*" "/proc/$pid/maps" | sort -u || true
}
later='libcups|libgnutls|libkrb5|libqsvgicon|libQt6Help|libQt6Sql|harumoa-help'

# none_loaded WHEN: none of what waits is mapped into the program.
none_loaded() {
    local found
    found=$(loaded "$later")
    [ -z "$found" ] || fail "$1 the program has loaded $found"
    echo "$1: no printing library, help viewer or SVG icon engine loaded"
}

box=$(find_window '^バージョン情報$' "$pid")
[ -n "$box" ] || fail "no version box"
none_loaded "at the version box"
xdotool windowfocus --sync "$box" key Return
window=$(find_window '^ハルモア v2\.1c$' "$pid")
[ -n "$window" ] || fail "no main window"
none_loaded "with the window up"

xdotool windowfocus --sync "$window" key F1
[ -n "$(find_window '^ハルモア v2\.1c ヘルプ' "$pid")" ] || fail "no help window after F1"
for library in harumoa-help libQt6Help libQt6Sql; do
    [ -n "$(loaded "$library")" ] || fail "the help window is up, but $library is not loaded"
done
found=$(loaded 'libcups|libgnutls|libkrb5|libqsvgicon')
[ -z "$found" ] || fail "the help brought $found with it"
echo "with the help up: its viewer, Qt Help and Qt SQL loaded, and nothing of printing"
