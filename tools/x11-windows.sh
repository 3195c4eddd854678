# shellcheck shell=bash
# Finding windows on an X display by their titles, whatever the locale; sourced
# by the scripts that drive the program on a virtual display.
#
# The titles are Japanese. xdotool's own --name search reads the old WM_NAME,
# which Qt writes through the program's locale: under the C locale (a machine
# with no locale set) it holds the UTF-8 bytes marked as Latin-1, and no
# Japanese title matches. The UTF-8 title (_NET_WM_NAME, which xdotool
# getwindowname reads first) is right under any locale, so that is compared,
# byte for byte.

# windows_titled TITLE [PID]: every mapped window whose title matches TITLE
# (an extended regular expression), of process PID if given; their ids, one a
# line, at once.
windows_titled() {
    # Bytes, not characters; the benchmark polls this, so nothing is started
    # for the comparison itself.
    local LC_ALL=C windows window title
    if [ -n "${2:-}" ]; then
        windows=$(xdotool search --onlyvisible --pid "$2" 2>/dev/null) || true
    else
        windows=$(xdotool search --onlyvisible --class . 2>/dev/null) || true
    fi
    for window in $windows; do
        title=$(xdotool getwindowname "$window" 2>/dev/null) || continue
        if [[ $title =~ $1 ]]; then
            echo "$window"
        fi
    done
}

# find_window TITLE [PID]: the first such window, waited for up to 20 s; its
# id, or nothing.
find_window() {
    local window
    for _ in $(seq 200); do
        window=$(windows_titled "$@" | sed -n 1p)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
}
