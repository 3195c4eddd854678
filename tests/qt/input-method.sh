#!/usr/bin/env bash
# Typing into ハルモア through a Japanese input method as its users do: the
# real program on a virtual display with IBus and Mozc running, hiragana input
# on, driven key by key and click by click. What must hold:
#   - a composition shows in its box with the candidate window below the box;
#     Tab steps through candidates, Escape closes them and then cancels the
#     composition; after a commit Tab moves on;
#   - the first Return commits, the second calculates; digits commit
#     half-width, within the typing limit;
#   - the worked example typed in full-width calculates as typed in ASCII;
#     the pattern list, Alt+S, Alt+C and Alt+F work;
#   - a click into another box commits the composition into the box left, and
#     nowhere else;
#   - Alt+S while composing commits and calculates (at worst the next Return
#     does), and never opens a menu;
#   - a box left shows its text from its start.
# Mozc refuses to run as root, so as root the test makes an ordinary user of
# its own for IBus, Mozc and the program (and removes it afterwards); as
# anyone else it runs them as that user, with a home folder of its own. It
# needs the packages ibus, ibus-mozc and xclip of the package list's ci
# section (and, as root, useradd): without them it skips, and under CI
# (CI=true) it fails.
#   input-method.sh <program>
set -euo pipefail
program_source=$(realpath "$1")

missing() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $* (the ci section of debian-packages.txt is installed under CI)" >&2
        exit 1
    fi
    echo "skipped: $*; install ibus, ibus-mozc and xclip from the ci section of debian-packages.txt"
    exit 77
}
for tool in ibus-daemon ibus dbus-daemon Xvfb xdotool xclip import compare identify; do
    command -v "$tool" >/dev/null || missing "$tool is not installed"
done
[ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] || missing "Mozc's IBus engine (ibus-mozc) is not installed"
if [ "$(id -u)" -eq 0 ]; then
    command -v useradd >/dev/null || missing "useradd (passwd), to make the user Mozc runs as, is not installed"
fi

# shellcheck source-path=SCRIPTDIR source=virtual-display.sh
source "$(dirname "$(realpath "$0")")/virtual-display.sh"

# The session's own home: every process of it, the daemons included (Mozc's
# server leaves the process tree), carries it in its environment.
home=$work/home
user=""
session_pids() {
    local entry pid
    for entry in /proc/[0-9]*; do
        pid=${entry#/proc/}
        if tr '\0' '\n' 2>/dev/null <"$entry/environ" | grep -qxF "HOME=$home"; then
            echo "$pid"
        fi
    done
}
end_session() {
    local pids pid
    pids=$(session_pids)
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    for _ in $(seq 50); do
        [ -n "$(session_pids)" ] || break
        sleep 0.1
    done
    for pid in $(session_pids); do kill -s KILL "$pid" 2>/dev/null || true; done
    if [ -n "$user" ]; then
        for _ in $(seq 50); do userdel "$user" 2>/dev/null && break; sleep 0.1; done
    fi
}
trap 'end_session; cleanup' EXIT
# A failure shows what the program said, a sanitizer's report among it.
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "the program's output:" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}

chmod 711 "$work"
mkdir -p "$home/.config/mozc" "$home/runtime"
# Hiragana input on from the start, as a Japanese user has it.
cat >"$home/.config/mozc/ibus_config.textproto" <<'EOF'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  rank : 80
}
active_on_launch: True
EOF
# The program where the session's user can surely run it.
mkdir -m 755 "$work/bin"
program=$work/bin/harumoa
cp "$program_source" "$program"
chmod 755 "$program"

if [ "$(id -u)" -eq 0 ]; then
    user=harumoa-ime-$$
    useradd --no-create-home --home-dir "$home" --shell /usr/sbin/nologin --user-group "$user"
    chown -R "$user:" "$home"
    as_user() { runuser -u "$user" -- "$@"; }
else
    as_user() { "$@"; }
fi
chmod 700 "$home/runtime"

start_display
# The environment of everything in the session; the sanitizers' options pass
# through for the sanitized build.
session_env=(env -i "HOME=$home" "PATH=/usr/bin:/bin:/usr/sbin:/sbin" "DISPLAY=$DISPLAY"
    "XDG_RUNTIME_DIR=$home/runtime" "XDG_CONFIG_HOME=$home/.config" "XDG_CACHE_HOME=$home/.cache"
    LANG=C.UTF-8 NO_AT_BRIDGE=1 GTK_A11Y=none)
for option in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!option:-}" ] && session_env+=("$option=${!option}")
done
in_session() { as_user "${session_env[@]}" "DBUS_SESSION_BUS_ADDRESS=$bus" "$@"; }

# A session bus of the user's own, and IBus on it; Mozc draws its own
# candidate window, so IBus needs no panel.
as_user "${session_env[@]}" dbus-daemon --session --nofork --print-address=1 >"$work/bus" 2>/dev/null &
started "$!"
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.05; done
bus=$(head -n 1 "$work/bus")
[ -n "$bus" ] || fail "the session bus did not start"
in_session ibus-daemon --replace --panel=disable --emoji-extension=disable --config=disable \
    >"$work/ibus.log" 2>&1 &
started "$!"
engine=""
for _ in $(seq 100); do
    # Setting the engine reports a failure while no input context has the
    # focus, yet sets it; asking tells.
    in_session ibus engine mozc-jp >"$work/engine.log" 2>&1 || true
    engine=$(in_session ibus engine 2>>"$work/engine.log" || true)
    [ "$engine" = mozc-jp ] && break
    sleep 0.2
done
[ "$engine" = mozc-jp ] || fail "IBus did not take Mozc: $(cat "$work/engine.log" "$work/ibus.log")"

# The boxes, from the control table in pixels: left top width height, in the
# window's client area.
declare -A place=(
    [txtDebt]="4 32 37 21" [txtDebtBns]="80 32 37 21" [txtKinri]="136 32 41 21"
    [txtPayTrm]="196 32 21 21" [txtLoanYYYY]="236 32 37 21" [txtLoanMM]="292 32 21 21"
    [txtDebtKuri]="4 68 37 21" [cboSimType]="80 68 157 21" [txtKuriYYYY]="236 68 37 21"
    [txtKuriMM]="292 68 21 21")
results="92 104 302 81"  # the result cells
client_height=209

# start_program: ハルモア with the input method, past its version box, its
# main window focused; sets window, pid and top (the client area's top in the
# window, below the menu bar).
start_program() {
    # shellcheck disable=SC2016  # expanded by the inner shell
    in_session QT_IM_MODULE=ibus XMODIFIERS=@im=ibus \
        bash -c 'echo $$ >"$1"; shift; exec "$@"' sh "$home/program.pid" "$program" \
        >"$work/program.log" 2>&1 &
    runner=$!
    started "$runner"
    for _ in $(seq 100); do [ -s "$home/program.pid" ] && break; sleep 0.05; done
    pid=$(cat "$home/program.pid")
    rm "$home/program.pid"
    focus '^バージョン情報$' "$pid"
    xdotool key Return
    window=$(find_window '^ハルモア v2\.1c$' "$pid")
    [ -n "$window" ] || fail "no main window"
    xdotool windowfocus --sync "$window"
    top=$(($(xwininfo -id "$window" | sed -n 's/.*Height: *//p') - client_height))
}

# stop_program: the exit command, which must end the program with status 0
# (a sanitizer's report at the end would not).
stop_program() {
    local status=0
    xdotool key alt+x
    timeout 20 tail --pid="$runner" -f /dev/null || fail "the program did not end after its exit command"
    wait "$runner" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# click BOX [WHERE]: a click into the box, at its left end, its right end
# (end) or its middle (middle).
click() {
    local left y width _
    read -r left y width _ <<<"${place[$1]}"
    case "${2:-start}" in
        start) left=$((left + 3)) ;;
        end) left=$((left + width - 3)) ;;
        middle) left=$((left + width / 2)) ;;
    esac
    xdotool mousemove --window "$window" "$left" $((y + top + 10)) click 1
}

# grab AREA FILE: what the window shows in AREA ("left top width height").
grab() {
    local left y width height
    read -r left y width height <<<"$1"
    import -window "$window" -crop "${width}x${height}+${left}+$((y + top))" +repage "$2"
}
# A box's inside, without the frame, which shows the focus.
grab_box() {
    local left y width height
    read -r left y width height <<<"${place[$1]}"
    grab "$((left + 2)) $((y + 2)) $((width - 4)) $((height - 4))" "$2"
}
# same A B: the two pictures differ by no more than a text cursor, a line as
# high as the picture, which blinks in the focused box.
same() {
    local differing height
    differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    height=$(identify -format %h "$1")
    awk -v differing="$differing" -v height="$height" 'BEGIN { exit !(differing + 0 <= height) }'
}

# until_shown AREA FILE: waits up to 10 s for AREA to show what FILE holds.
until_shown() {
    for _ in $(seq 50); do
        grab "$1" "$work/now.png"
        same "$work/now.png" "$2" && return 0
        sleep 0.2
    done
    return 1
}
# until_changed AREA FILE: waits up to 10 s for AREA to show something else.
until_changed() {
    for _ in $(seq 50); do
        grab "$1" "$work/now.png"
        same "$work/now.png" "$2" || return 0
        sleep 0.2
    done
    return 1
}
# until_settled AREA FILE: waits up to 10 s for AREA to show the same twice
# running, and keeps that in FILE: what was typed has all come back from IBus.
until_settled() {
    grab "$1" "$2"
    for _ in $(seq 50); do
        sleep 0.2
        grab "$1" "$work/now.png"
        same "$work/now.png" "$2" && return 0
        cp "$work/now.png" "$2"
    done
    return 1
}
box_area() {
    local left y width height
    read -r left y width height <<<"${place[$1]}"
    echo "$((left + 2)) $((y + 2)) $((width - 4)) $((height - 4))"
}

# set_clipboard TEXT: xclip keeps the clipboard in a process of its own until
# another client takes it, and takes it only after it has returned; this waits
# for it. That process must not hold the caller's output meanwhile.
set_clipboard() {
    printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
    for _ in $(seq 50); do
        [ "$(xclip -o -selection clipboard 2>/dev/null || true)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the clipboard did not take '$1'"
}

# text BOX: the box's text, copied as a user would (an empty box copies
# nothing). The keys go through IBus, which answers them in turn, after
# whatever it still had to send.
text() {
    local copied=""
    for _ in 1 2 3; do
        set_clipboard "nothing copied"
        click "$1"
        xdotool key ctrl+a ctrl+c
        for _ in $(seq 50); do
            copied=$(xclip -o -selection clipboard 2>/dev/null || true)
            [ "$copied" != "nothing copied" ] && break 2
            sleep 0.1
        done
    done
    printf '%s' "$copied"
}
expect_text() {  # BOX TEXT WHAT
    local actual
    actual=$(text "$1")
    [ "$actual" = "$2" ] || fail "$3: $1 holds '$actual', not '$2'"
}

# paste_into BOX TEXT: the text put into the box without the input method.
paste_into() {
    set_clipboard "$2"
    click "$1"
    xdotool key ctrl+a ctrl+v
}

# tab_to NEXT: Tab, and a look that the focus is in NEXT before typing on,
# as a person looks: Qt moves the focus only once IBus has given the Tab back,
# and a key typed sooner would reach Mozc while the box left still had it.
tab_to() {
    grab "${place[$1]}" "$work/unfocused.png"
    xdotool key Tab
    until_changed "${place[$1]}" "$work/unfocused.png" || fail "Tab did not move the focus to $1"
}

# type_in BOX KEYS: types over the box's whole text, once the box shows it
# selected: the Ctrl+A comes back from IBus later than Mozc's answer to a
# key typed at once may.
type_in() {
    click "$1"
    grab_box "$1" "$work/unselected.png"
    xdotool key ctrl+a
    until_changed "$(box_area "$1")" "$work/unselected.png" || fail "Ctrl+A selected nothing in $1"
    xdotool type --delay 40 "$2"
}

# candidates: the candidate windows Mozc shows, as "left top" on the screen.
candidates() {
    local id
    for id in $(xdotool search --onlyvisible --class mozc_renderer 2>/dev/null); do
        xdotool getwindowgeometry "$id" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'
    done
}
until_candidates() {  # shown|hidden, within 4 s
    for _ in $(seq 20); do
        if [ -n "$(candidates)" ]; then [ "$1" = shown ] && return 0; else [ "$1" = hidden ] && return 0; fi
        sleep 0.2
    done
    return 1
}

# windows_shown: how many windows the program shows, its menus and message
# boxes among them.
windows_shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
until_windows() {  # COUNT
    for _ in $(seq 50); do
        [ "$(windows_shown)" -eq "$1" ] && return 0
        sleep 0.2
    done
    return 1
}

# select_pattern INDEX: picks the pattern from the opened list, which
# calculates nothing.
select_pattern() {
    click cboSimType middle
    until_windows 2 || fail "the pattern list did not open"
    if [ "$1" = 0 ]; then xdotool key Up Return; else xdotool key Down Return; fi
    until_windows 1 || fail "the pattern list did not close"
}

echo "== IBus runs Mozc; the references typed without the input method"
start_program
grab "$results" "$work/zero.png"
for field in txtKuriYYYY:2002 txtKuriMM:9; do
    paste_into "${field%%:*}" "${field#*:}"
    expect_text "${field%%:*}" "${field#*:}" "pasted"
done
xdotool key Return
until_changed "$results" "$work/zero.png" || fail "the worked example typed without the input method calculated nothing"
grab "$results" "$work/lower.png"
select_pattern 1
xdotool key alt+s
until_changed "$results" "$work/lower.png" || fail "the second pattern calculated nothing"
grab "$results" "$work/shorter.png"
stop_program

echo "== composing, the candidate window, Tab and Escape"
start_program
click txtKinri end
grab_box txtKinri "$work/before.png"
xdotool type --delay 40 2
until_changed "$(box_area txtKinri)" "$work/before.png" || fail "typing 2 showed no composition in the box"
# Mozc starts its candidate window's program on the first candidates and
# drops what it had to show meanwhile; each further Tab shows the next one.
for _ in $(seq 5); do
    xdotool key Tab
    until_candidates shown && break
done
[ -n "$(candidates)" ] || fail "Tab while composing showed no candidates"
read -r x y < <(candidates | head -n 1)
read -r box_x box_y _ < <(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left [XY]: *//p' | paste -sd ' ')
read -r left y_in_window _ <<<"${place[txtKinri]}"
box_left=$((box_x + left)) box_top=$((box_y + top + y_in_window))
# Mozc lines the candidates up with the composition, so the window's own
# edge lies a little left of it.
if [ "$x" -lt $((box_left - 40)) ] || [ "$x" -gt $((box_left + 41)) ]; then
    fail "the candidate window's left edge $x is not by the box's ($box_left)"
fi
if [ "$y" -lt $((box_top + 10)) ] || [ "$y" -gt $((box_top + 21 + 10)) ]; then
    fail "the candidate window's top $y is not below the box (top $box_top, 21 px high)"
fi
xdotool key Escape
until_candidates hidden || fail "Escape did not close the candidates"
xdotool key Escape
until_shown "$(box_area txtKinri)" "$work/before.png" || fail "the second Escape did not cancel the composition"
expect_text txtKinri 5.7 "Escape, Escape"
click txtKinri end
xdotool type --delay 40 2
xdotool key Return
tab_to txtPayTrm
xdotool type --delay 40 3
xdotool key Return
expect_text txtKinri 5.72 "a commit, then Tab"
expect_text txtPayTrm 3 "Tab after a commit went elsewhere than the term box"
stop_program

echo "== the worked example in full-width, Return by Return; the typing limit"
start_program
grab_box txtDebt "$work/loan.png"
xdotool key alt+c
until_changed "$(box_area txtDebt)" "$work/loan.png" || fail "Alt+C left the loan box as it was"
# The focus is in the loan box, emptied; box by box in the tab order.
order=(txtDebt txtDebtBns txtKinri txtPayTrm txtLoanYYYY txtLoanMM txtDebtKuri cboSimType
    txtKuriYYYY txtKuriMM)
values=(800 400 5.7 20 1992 8 100 "" 2002 9)
for i in "${!order[@]}"; do
    if [ -n "${values[i]}" ]; then
        xdotool type --delay 40 "${values[i]}"
        xdotool key Return
    fi
    [ -z "${order[i + 1]:-}" ] || tab_to "${order[i + 1]}"
done
# Read back, the last box shows the commit done, and any calculation too.
expect_text txtKuriMM 9 "the worked example's last box, committed"
grab "$results" "$work/now.png"
same "$work/now.png" "$work/zero.png" || fail "the Return that committed the last box also calculated"
xdotool key Return
until_shown "$results" "$work/lower.png" || fail "the worked example typed through the input method did not give its results"
for field in txtDebt:800 txtKinri:5.7 txtLoanYYYY:1992; do
    expect_text "${field%%:*}" "${field#*:}" "the worked example"
done
select_pattern 1
xdotool key alt+s
until_shown "$results" "$work/shorter.png" || fail "the second pattern by Alt+S did not give its results"
xdotool key alt+f
until_windows 2 || fail "Alt+F opened no menu"
xdotool key Escape Escape
until_windows 1 || fail "Escape did not close the menu"
for field in txtDebt:12345:1234 txtPayTrm:123:12 txtKinri:5.7251:5.725; do
    IFS=: read -r name typed kept <<<"$field"
    type_in "$name" "$typed"
    xdotool key Return
    expect_text "$name" "$kept" "$typed committed"
done
stop_program

echo "== a click into another box while composing"
start_program
for case in txtPayTrm:67:txtKinri:end:5.7 txtDebt:900:txtDebtBns:middle:400; do
    IFS=: read -r composing typed clicked where untouched <<<"$case"
    type_in "$composing" "$typed"
    click "$clicked" "$where"
    expect_text "$clicked" "$untouched" "composing $typed in $composing, then clicking here"
    expect_text "$composing" "$typed" "composing $typed here, then clicking $clicked"
done
stop_program

echo "== Alt+S while composing"
start_program
for field in txtKuriYYYY:2002 txtKuriMM:9; do
    paste_into "${field%%:*}" "${field#*:}"
    expect_text "${field%%:*}" "${field#*:}" "pasted"
done
select_pattern 1
xdotool key Return
until_shown "$results" "$work/shorter.png" || fail "the worked example did not calculate"
# As people type it: Alt, then S a moment later.
select_pattern 0
type_in txtDebt 800
until_settled "$(box_area txtDebt)" "$work/composing.png" || fail "the composition did not settle"
xdotool keydown alt
until_changed "$(box_area txtDebt)" "$work/composing.png" || fail "Alt did not commit the composition"
xdotool key s
xdotool keyup alt
until_shown "$results" "$work/lower.png" || fail "Alt+S while composing did not calculate"
expect_text txtDebt 800 "Alt+S while composing"
# Both keys at once: Mozc may keep the S, but the next Return calculates and
# opens no menu.
select_pattern 1
type_in txtDebt 800
xdotool key alt+s Return
until_shown "$results" "$work/shorter.png" || fail "Alt+S at once while composing, then Return, did not calculate"
[ "$(windows_shown)" -eq 1 ] || fail "Alt+S while composing left a menu or a message open"
expect_text txtDebt 800 "Alt+S at once while composing"
stop_program

echo "== a box left shows its text from its start"
start_program
for case in txtDebt:800man:space:txtDebtBns txtPayTrm:20::txtLoanYYYY \
    txtLoanYYYY:1992::txtLoanMM; do
    IFS=: read -r name typed convert next <<<"$case"
    type_in "$name" "$typed"
    [ -z "$convert" ] || xdotool key "$convert"
    xdotool key Return
    tab_to "$next"
    grab_box "$name" "$work/left.png"
    click "$name"
    xdotool key Home
    tab_to "$next"
    grab_box "$name" "$work/start.png"
    same "$work/left.png" "$work/start.png" ||
        fail "$name, left after typing $typed, does not show its text from its start"
done
expect_text txtDebt 800万 "800man converted and committed"
stop_program
echo "typed through IBus and Mozc: every behaviour held"
