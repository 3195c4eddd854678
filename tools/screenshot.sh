#!/usr/bin/env bash
# Makes docs/screenshot.png: the window showing the worked example's result,
# typed in as a person would, on a virtual X display, at 200 % as on a
# high-DPI screen (QT_SCALE_FACTOR=1 gives the layout's own pixels).
#   tools/screenshot.sh [program] [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
# By default the program ./dev.sh run built, else the test build's.
default_program=build-program/app/harumoa
[ -x "$default_program" ] || default_program=build/app/harumoa
program=$(realpath "${1:-$default_program}")
output=$(realpath -m "${2:-docs/screenshot.png}")

if [ -z "${HARUMOA_UNDER_XVFB:-}" ]; then
    # -noreset: a client that connects while the server resets after its
    # last client would be dropped.
    exec xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96 -noreset" \
        env HARUMOA_UNDER_XVFB=1 QT_SCALE_FACTOR="${QT_SCALE_FACTOR:-2}" "$0" "$program" "$output"
fi

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# shellcheck source-path=SCRIPTDIR source=x11-windows.sh
source tools/x11-windows.sh

focus() {
    focus_window "$1" "$pid" || { echo "screenshot: no window '$1'" >&2; exit 1; }
}

focus '^バージョン情報$' >/dev/null
xdotool key Return

window=$(focus '^ハルモア v2\.1c$')
sleep 0.5
type_worked_example
xdotool key Return
sleep 0.5

mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
xdotool key alt+x
wait "$pid"
trap - EXIT
echo "screenshot: $output"
