#!/usr/bin/env bash
# Start-up and memory of ハルモア beside bench/yardstick, a bare Qt 6 program
# that does each step ハルモア does and nothing else, alternated round by round
# in one run under a private Xvfb server. For each program and round it
# measures: from the process start to the version box mapped; from Return on
# the box (after a moment to read it) to the main window mapped and to the
# last pixel of it drawn; from Enter on a calculation (the worked example's
# prepayment 2002/9 typed in) to the last changed pixel of the window, each
# as the X server sees it (bench/xtimer); and the peak resident memory. Then,
# once for each program under callgrind, the instructions from the process
# start to the version box's first frame and from Return on the box to the
# main window's first frame, which vary far less than times do.
# With "buses", both run as on a desktop session: a session bus of their own,
# with the accessibility bus that Qt asks for at start-up already up (no
# screen reader switches accessibility on).
#   bench/startup.sh [build directory, default build] [rounds, default 9] [buses]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-9}
buses=${3:-}
if [ "$buses" = buses ] && [ -z "${HARUMOA_BENCH_SESSION:-}" ]; then
    for tool in dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || { echo "missing $tool (see debian-packages.txt)" >&2; exit 2; }
    done
    # The buses' own log lines go nowhere; the script's errors still show
    # (its standard error comes through as descriptor 3).
    exec env HARUMOA_BENCH_SESSION=1 dbus-run-session -- "$0" "$build" "$rounds" buses 3>&2 2>/dev/null
fi
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
if [ "$buses" = buses ]; then
    exec 2>&3 3>&-
    # Asking the session bus for the accessibility bus starts it.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    echo "with a session bus and the accessibility bus running:"
else
    # Whatever bus the caller's session has, neither program is to use it; an
    # address with no bus behind it, so that libdbus does not try to start one.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/no-session-bus"
    echo "with no session bus:"
fi
harumoa="$build/app/harumoa"
yardstick="$build/bench/yardstick"
xtimer="$build/bench/xtimer"
for program in "$harumoa" "$yardstick" "$xtimer"; do
    [ -x "$program" ] || { echo "missing $program: build first (./dev.sh test)" >&2; exit 2; }
done
for tool in Xvfb xdotool /usr/bin/time valgrind; do
    command -v "$tool" >/dev/null || { echo "missing $tool (see debian-packages.txt)" >&2; exit 2; }
done

displayfile=$(mktemp)
# Xvfb picks a free display itself and tells which; -noreset, as a client that
# connects while the server resets after its last client would be dropped.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.05; done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$displayfile")
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# shellcheck source-path=SCRIPTDIR source=../tools/x11-windows.sh
source tools/x11-windows.sh

now() { date +%s%N; }
# The program runs under /usr/bin/time, so its windows are found by title
# alone: there is only one program on this display.
wait_window() {  # title
    local window
    for _ in $(seq 2000); do
        window=$(windows_titled "^$1\$")
        [ -n "$window" ] && echo "${window%%$'\n'*}" && return 0
        sleep 0.002
    done
    echo "timed out waiting for window '$1'" >&2
    return 1
}

# What is typed before the timed Enter: the worked example's prepayment month
# (the start-up values would end in a message).
prepare() {
    for _ in $(seq 8); do xdotool key Tab; done
    xdotool key ctrl+a type 2002
    xdotool key Tab ctrl+a type 9
}

# One round: prints "box return_map return_drawn enter peak_kib"
# (milliseconds, KiB).
round() {  # program
    local memory t0 t1 pid window to_window to_pixels
    memory=$(mktemp)
    t0=$(now)
    /usr/bin/time -f %M -o "$memory" "$1" &
    pid=$!
    window=$(wait_window "$box_title"); t1=$(now)
    # A person reads the box before pressing Return.
    xdotool windowfocus --sync "$window"
    sleep 0.3
    to_window=$("$xtimer" show)
    window=$(wait_window "$window_title")
    xdotool windowfocus --sync "$window"
    prepare
    sleep 0.3
    to_pixels=$("$xtimer" paint "$window")
    xdotool key alt+x
    wait "$pid"
    echo "$(( (t1 - t0) / 1000000 )) $to_window $to_pixels $(cat "$memory")"
    rm -f "$memory"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

box_title="バージョン情報"
window_title="ハルモア v[0-9.]+[a-z]?"

# Waits until the process has used no processor time for a second.
wait_idle() {  # pid
    local used last=-1
    for _ in $(seq 300); do
        used=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
        [ "$used" = "$last" ] && return 0
        last=$used
        sleep 1
    done
}

# The program under callgrind, its counts written out after each frame
# (QBackingStore::flush) and before each key Qt handles; prints "box return"
# (instructions): up to the end of the first frame, the version box's; and
# from the Return on the box to the end of the next frame, the main window's.
instructions() {  # program
    local out pid window
    out=$(mktemp -d)
    valgrind --tool=callgrind --callgrind-out-file="$out/run" \
        '--dump-after=QBackingStore::flush*' '--dump-before=QGuiApplicationPrivate::processKeyEvent*' \
        "$1" 2>/dev/null &
    pid=$!
    window=$(wait_window "$box_title")
    # The main window is built while the box is up.
    wait_idle "$pid"
    xdotool windowfocus --sync "$window"
    xdotool key Return
    wait_window "$window_title" >/dev/null
    wait_idle "$pid"
    kill "$pid"
    wait "$pid" || true
    # Dumps run.1, run.2, … in order, each counting what ran since the one
    # before; the trigger says what ended it.
    for dump in $(find "$out" -name 'run.*' | sort -t. -k2 -n); do
        awk '/^desc: Trigger:/ { trigger = ($0 ~ /processKeyEvent/) ? "key" : "frame" }
             /^summary:/ { print trigger, $2 }' "$dump"
    done | awk 'NR == 1 { box = $2 }
                key_seen { counted += $2; if ($1 == "frame") { print box, counted; exit } }
                NR > 1 && $1 == "key" { key_seen = 1 }'
    rm -rf "$out"
}

results=$(mktemp)
for _ in $(seq "$rounds"); do
    echo "harumoa $(round "$harumoa")" >>"$results"
    echo "yardstick $(round "$yardstick")" >>"$results"
done
counts="harumoa $(instructions "$harumoa")
yardstick $(instructions "$yardstick")"

column_median() { awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | median; }
# The spread: the lowest and highest of a column.
column_range() {
    awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -n |
        awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%s-%s", low, high }'
}
printf '%-32s %10s %10s %7s   %s\n' "median of $rounds rounds" ハルモア yardstick ratio "spread (ハルモア / yardstick)"
for metric in "exec to version box (ms):2" "Return to main window map (ms):3" "Return to its last pixel (ms):4" \
    "Enter to last pixel (ms):5"; do
    name=${metric%%:*} col=${metric##*:}
    a=$(column_median harumoa "$col") b=$(column_median yardstick "$col")
    printf '%-32s %10s %10s %7.2f   %s / %s\n' "$name" "$a" "$b" \
        "$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')" \
        "$(column_range harumoa "$col")" "$(column_range yardstick "$col")"
done
a=$(column_median harumoa 6) b=$(column_median yardstick 6)
printf '%-32s %10s %10s %+6.1f MiB\n' "peak memory (KiB)" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { print (a - b) / 1024 }')"
for metric in "exec to box (instructions):2" "Return to first frame (instr.):3"; do
    name=${metric%%:*} col=${metric##*:}
    a=$(awk -v c="$col" '$1 == "harumoa" { print $c }' <<<"$counts")
    b=$(awk -v c="$col" '$1 == "yardstick" { print $c }' <<<"$counts")
    printf '%-32s %10.1fM %9.1fM %7.3f\n' "$name" "$(awk -v a="$a" 'BEGIN { print a / 1e6 }')" \
        "$(awk -v b="$b" 'BEGIN { print b / 1e6 }')" "$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')"
done
rm -f "$results" "$displayfile"
