#!/usr/bin/env bash
# The Debian package on this machine, as a user gets it: build it with CPack,
# install it with apt, run what it installed (the batch runner on the worked
# example, the window under the offscreen platform, the help from the
# installed prefix under Xvfb), then purge it and check nothing is left.
# It changes the machine, so it runs only under CI (CI=true, as root).
#   check-debian-package.sh <build dir>
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/../..")

if [ "${CI:-}" != true ] || [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installs and purges a Debian package, so it runs only under CI=true as root"
    exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' harumoa 2>/dev/null | grep -qx installed; then
    echo "harumoa is already installed from elsewhere; not touching it" >&2
    exit 1
fi

work=$(mktemp -d)
xvfb=
program=
cleanup() {
    if [ -n "$program" ]; then kill "$program" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq harumoa >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== building the package"
cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/harumoa_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6help6 libqt6sql6-sqlite qt6-qpa-plugins \
              qt6-translations-l10n libcups2 fonts-ipafont-gothic fonts-liberation2; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed"
done
if grep -q -- '-dev\b' <<<"$depends"; then fail "Depends names a development package"; fi

echo "== installing it with apt"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
files=$(dpkg -L harumoa | while read -r path; do [ -f "$path" ] && echo "${path#/usr/}"; done | sort)
diff <(echo "$files") <(sort "$source/tests/install/expected-install-tree.txt") ||
    fail "the package installs other files than the install tree"
for page in harumoa harumoa-batch; do
    found=$(man -w "$page" 2>&1) || true
    [ "$found" = "/usr/share/man/man1/$page.1.gz" ] || fail "man $page finds '$found'"
done

echo "== the installed batch runner on the worked example"
(cd "$work" && /usr/bin/harumoa-batch <"$source/tests/data/worked-example.jsonl" >batch.out)
diff "$work/batch.out" "$source/tests/data/worked-example.expected.jsonl" ||
    fail "the installed batch runner gives another table"

echo "== the installed program under the offscreen platform"
# Started from an empty folder, it must come up and wait at its version box.
status=0
(cd "$work" && QT_QPA_PLATFORM=offscreen timeout 5 /usr/bin/harumoa 2>"$work/offscreen.err") ||
    status=$?
[ "$status" -eq 124 ] || fail "the program ended early (status $status): $(cat "$work/offscreen.err")"

echo "== its help, from the installed prefix"
# Xvfb picks a free display itself and tells which; -noreset, as a client that
# connects while the server resets after its last client would be dropped.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
(cd "$work" && exec /usr/bin/harumoa) &
program=$!
# shellcheck source-path=SCRIPTDIR source=../../tools/x11-windows.sh
source "$source/tools/x11-windows.sh"
focus() {
    focus_window "$1" "$program" >/dev/null || fail "no window named $1"
}
focus '^バージョン情報$'
xdotool key Return
focus '^ハルモア v2\.1c$'
xdotool key F1
focus '^ハルモア v2\.1c ヘルプ'
# The help window titles itself with the page it shows; the engine's private
# collection names the help file it registered.
registered=
for _ in $(seq 100); do
    collection=$(find "/proc/$program/fd" -lname '*.qhc' -printf '%l\n' 2>/dev/null | sed -n 1p)
    if [ -n "$collection" ]; then
        # Qt Help keeps the path relative to the collection's folder.
        registered=$(python3 -c 'import os, sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
base = os.path.dirname(sys.argv[1])
for (path,) in db.execute("SELECT FilePath FROM NamespaceTable"):
    print(os.path.normpath(os.path.join(base, path)))' "$collection")
        [ -n "$registered" ] && break
    fi
    sleep 0.1
done
[ "$registered" = /usr/share/harumoa/harumoa.hlp ] ||
    fail "the help engine registered '${registered}', not /usr/share/harumoa/harumoa.hlp"
[ -n "$(windows_titled '^ハルモア v2\.1c ヘルプ - 目次$' "$program")" ] ||
    fail "the help window does not show its contents page"
kill "$program"
wait "$program" 2>/dev/null || true
program=

# help_refused PATH WHAT: with the installed PATH moved aside, F1 says the help
# cannot be found and opens no help window. The build tree this package came
# from still holds a help file and a help viewer; the installed program must
# not look there.
help_refused() {
    local path=$1 what=$2
    echo "== without its $what it says so, and never falls back on the build tree"
    mv "$path" "$work/aside"
    (cd "$work" && exec /usr/bin/harumoa 2>"$work/help.err") &
    program=$!
    focus '^バージョン情報$'
    xdotool key Return
    focus '^ハルモア v2\.1c$'
    xdotool key F1
    message_box_shown '^ハルモア v2\.1c$' "$program" || fail "no message box for the missing $what"
    if [ -n "$(windows_titled 'ヘルプ' "$program")" ]; then
        fail "a help window opened without the installed $what"
    fi
    if grep -q "$build" "/proc/$program/maps"; then
        fail "the installed program loaded from the build tree: $(grep "$build" "/proc/$program/maps")"
    fi
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
    mv "$work/aside" "$path"
}
help_refused /usr/share/harumoa/harumoa.hlp "help file"
viewer=$(dpkg -L harumoa | grep '/harumoa-help\.so$')
help_refused "$viewer" "help viewer"
grep -q "no help viewer at $viewer" "$work/help.err" ||
    fail "the missing help viewer was not named on standard error: $(cat "$work/help.err")"

echo "== purging it"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq harumoa >/dev/null
if dpkg-query -W -f='${db:Status-Status}' harumoa 2>/dev/null | grep -qx installed; then
    fail "harumoa is still installed"
fi
while read -r path; do
    [ ! -e "/usr/$path" ] || fail "/usr/$path is left behind"
done <"$source/tests/install/expected-install-tree.txt"
for folder in /usr/share/harumoa /usr/share/doc/harumoa; do
    [ ! -e "$folder" ] || fail "$folder is left behind"
done
echo "package: built, installed, ran, purged"
