#!/usr/bin/env bash
# The help viewer as the installed program finds it, in a prefix of its own
# outside the build tree: beside the program, F1 opens the help through it;
# missing, a library that is not this program's viewer in its place, a viewer
# cut short (as an interrupted copy leaves it, which the loader would map past
# its end), an empty file, a FIFO or /dev/zero, F1 says the help cannot be
# found, names what it looked for on standard error, opens no help window and
# loads nothing of the build tree's.
#   help-viewer.sh <program> <help file> <help viewer> <its folder in the prefix>
set -euo pipefail
program=$(realpath "$1")
help_file=$(realpath "$2")
viewer=$(realpath "$3")
viewer_folder=$4
build=$(dirname "$(dirname "$program")")

# shellcheck source-path=SCRIPTDIR source=../qt/virtual-display.sh
source "$(dirname "$(realpath "$0")")/../qt/virtual-display.sh"
start_display

# shellcheck source-path=SCRIPTDIR source=installed-program.sh
source "$(dirname "$(realpath "$0")")/installed-program.sh"
install_program "$program" "$help_file" "$viewer_folder"
installed="$viewer_home/harumoa-help.so"

# refused WHAT EXPECTED-ON-STDERR: F1 gave the message box and no help window.
refused() {
    press_f1
    message_box_shown '^ハルモア v2\.1c$' "$pid" || fail "$1: no message box after F1"
    [ -z "$(windows_titled 'ヘルプ' "$pid")" ] || fail "$1: a help window opened"
    ! grep -qF "$build" "/proc/$pid/maps" ||
        fail "$1: the program loaded from the build tree: $(grep -F "$build" "/proc/$pid/maps")"
    grep -qF "$2" "$work/stderr" || fail "$1: standard error does not say '$2': $(cat "$work/stderr")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$1: the help cannot be found, and F1 says so"
}

refused "without the viewer" "no help viewer at $installed"
# Any shared library will do as the stranger: this one has no entry of ours.
cp "$(ldconfig -p | awk '/libz\.so\.1 / { print $NF; exit }')" "$installed"
refused "with another library in its place" "$installed is not this program's help viewer"
# The viewer's first 100,000 bytes: its header and some of its segments.
head -c 100000 "$viewer" >"$installed"
refused "with the viewer cut short" "$installed is damaged"
: >"$installed"
refused "with an empty file in its place" "$installed is damaged"
rm "$installed"
mkfifo "$installed"
refused "with a FIFO in its place" "no help viewer at $installed"
rm "$installed"
ln -s /dev/zero "$installed"
refused "with /dev/zero in its place" "no help viewer at $installed"
rm "$installed"

cp "$viewer" "$installed"
press_f1
[ -n "$(find_window '^ハルモア v2\.1c ヘルプ' "$pid")" ] || fail "no help window with the viewer in place"
grep -qF "$installed" "/proc/$pid/maps" || fail "the help window is up, but not from $installed"
echo "with the viewer in place: F1 opens the help through it"
