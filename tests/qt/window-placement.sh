#!/usr/bin/env bash
# Under an X11 window manager that draws a frame (openbox), start-up puts the
# window's outer edges, title bar included, 300 twips (20 px) from the top
# and left of the screen.
#   window-placement.sh <program>
set -euo pipefail
program=$(realpath "$1")

# shellcheck source-path=SCRIPTDIR source=virtual-display.sh
source "$(dirname "$(realpath "$0")")/virtual-display.sh"
start_display

HOME="$work" openbox --sm-disable >/dev/null 2>&1 &
started "$!"
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

XDG_RUNTIME_DIR="$work" "$program" >/dev/null 2>&1 &
pid=$!
started "$pid"
# Only the program's own windows: openbox's own may carry the same title.
box=$(find_window '^バージョン情報$' "$pid")
[ -n "$box" ] || fail "no version box"
# openbox may not take the box yet the moment it is mapped.
for _ in $(seq 50); do
    xdotool windowactivate --sync "$box" 2>/dev/null && break
    sleep 0.1
done
xdotool key Return
# The frame's top left: the window's own top left on the screen, less the
# frame's left and top widths that the window manager reports, once it does.
extents="" x="" y=""
for _ in $(seq 100); do
    # Not there yet is no failure: search again.
    window=$(windows_titled '^ハルモア v2\.1c$' "$pid" | sed -n 1p)
    if [ -n "$window" ]; then
        extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
        geometry=$(xwininfo -id "$window" 2>/dev/null)
        x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")
        y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")
        [ -n "$extents" ] && [ -n "$x" ] && [ -n "$y" ] && break
    fi
    sleep 0.1
done
[ -n "$window" ] || fail "no main window"
[ -n "$extents" ] || fail "the window manager reports no frame"
IFS=', ' read -r left _ top _ <<<"$extents"
frame="$((x - left)),$((y - top))"
echo "frame extents $extents; window at $x,$y; frame at $frame"
[ "$top" -gt 0 ] || fail "openbox drew no title bar"
[ "$frame" = "20,20" ] || fail "the frame's top left is at $frame, not 20,20"
