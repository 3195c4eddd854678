#!/usr/bin/env bash
# Start-up and memory of ハルモア beside a bare Qt 6 program, in one run under
# a private Xvfb server. For each program and round it measures, from the
# process start: the version box mapped, the main window mapped after the box
# is closed (Return), and the whole worked example (prepayment 2002/9, Enter)
# until the program has exited (Alt+X); and its peak resident memory.
#   bench/startup.sh [build directory, default build] [rounds, default 9]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-9}
harumoa="$build/app/harumoa"
minimal="$build/bench/minimal_qt"
for program in "$harumoa" "$minimal"; do
    [ -x "$program" ] || { echo "missing $program: build first (./dev.sh test)" >&2; exit 2; }
done
for tool in Xvfb xdotool /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool (see debian-packages.txt)" >&2; exit 2; }
done

displayfile=$(mktemp)
# Xvfb picks a free display itself and tells which; -noreset, as a client that
# connects while the server resets after its last client would be dropped.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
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

# One round: prints "box window whole peak_kib".
round() {  # program box_title window_title
    local memory t0 t1 t2 t3 pid window
    memory=$(mktemp)
    t0=$(now)
    /usr/bin/time -f %M -o "$memory" "$1" &
    pid=$!
    window=$(wait_window "$2"); t1=$(now)
    xdotool windowfocus --sync "$window" key Return
    window=$(wait_window "$3"); t2=$(now)
    xdotool windowfocus --sync "$window"
    for _ in $(seq 8); do xdotool key Tab; done
    xdotool key ctrl+a type 2002
    xdotool key Tab ctrl+a type 9
    xdotool key Return alt+x
    wait "$pid"; t3=$(now)
    echo "$(( (t1 - t0) / 1000000 )) $(( (t2 - t0) / 1000000 )) $(( (t3 - t0) / 1000000 )) $(cat "$memory")"
    rm -f "$memory"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results=$(mktemp)
for _ in $(seq "$rounds"); do
    echo "harumoa $(round "$harumoa" "バージョン情報" "ハルモア v[0-9.]+[a-z]?")" >>"$results"
    echo "minimal $(round "$minimal" "バージョン情報" "最小の Qt プログラム")" >>"$results"
done

column_median() { awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | median; }
printf '%-28s %10s %10s %8s\n' "median of $rounds rounds" ハルモア minimal ratio
for metric in "version box mapped (ms):2" "main window mapped (ms):3" "worked example to exit (ms):4"; do
    name=${metric%%:*} col=${metric##*:}
    a=$(column_median harumoa "$col") b=$(column_median minimal "$col")
    printf '%-28s %10s %10s %8.2f\n' "$name" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')"
done
a=$(column_median harumoa 5) b=$(column_median minimal 5)
printf '%-28s %10s %10s %+7.1f MiB\n' "peak memory (KiB)" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { print (a - b) / 1024 }')"
rm -f "$results" "$displayfile"
