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

# message_box_shown TITLE PID: whether a message box came up over PID's window
# titled TITLE within 10 s. The box carries the program's title too, so
# there are then two such windows.
message_box_shown() {
    for _ in $(seq 100); do
        [ "$(windows_titled "$1" "$2" | wc -l)" -ge 2 ] && return 0
        sleep 0.1
    done
    return 1
}

# focus_window TITLE [PID]: gives that window the keyboard by hand, as there is
# no window manager to do it, and prints its id; fails when there is none.
focus_window() {
    local window
    window=$(find_window "$@")
    [ -n "$window" ] || return 1
    xdotool windowfocus --sync "$window"
    echo "$window"
}

# type_worked_example: types the worked example into the focused main window
# as a person would (the focus starts in the loan amount; Tab selects the
# whole text of the next box, so typing replaces what start-up put there),
# without pressing Enter.
type_worked_example() {
    xdotool key ctrl+a
    for field in 800 400 5.7 20 1992 8 100 pattern 2002 9; do
        if [ "$field" = pattern ]; then
            xdotool key Home  # 毎回の返済額を軽減！
        else
            xdotool type --delay 20 "$field"
        fi
        [ "$field" = 9 ] || xdotool key Tab
    done
}
