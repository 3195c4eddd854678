#!/usr/bin/env bash
# Typing into ハルモア through a Japanese input method as its users do: the
# real program on a virtual display with IBus or fcitx5 running Mozc in
# hiragana input, driven key by key and click by click. What must hold:
#   - a composition shows in its box with the candidate window below the box;
#     Tab steps through candidates, Escape closes them and then cancels the
#     composition; after a commit Tab moves on;
#   - the first Return commits, the second calculates; digits commit
#     half-width, within the typing limit;
#   - the worked example typed in full-width calculates as typed in ASCII;
#     the pattern list, Alt+S, Alt+C and Alt+F work;
#   - however a composition ends (the table of endings below: Return, a click
#     into another box, into the same box or on a button, an access key, the
#     window losing the focus), it reaches its own box once and no other box
#     changes; Alt+S while composing calculates (at worst the next Return
#     does) and never opens a menu; the help window's keyword box too holds a
#     composition once;
#   - a box left shows its text from its start.
# Mozc refuses to run as root, so as root the test makes an ordinary user of
# its own for the input method, Mozc and the program (and removes it
# afterwards); as anyone else it runs them as that user, with a home folder of
# its own. It needs the packages of the package list's ci section for the
# input method (ibus and ibus-mozc, or fcitx5, fcitx5-mozc and
# fcitx5-frontend-qt6), xclip and, as root, useradd: without them it skips,
# and under CI (CI=true) it fails.
#   input-method.sh <program> <help file> <help viewer> <its folder in the prefix> ibus|fcitx5
set -euo pipefail
program_source=$(realpath "$1")
help_file=$(realpath "$2")
viewer=$(realpath "$3")
viewer_folder=$4
input_method=$5

case $input_method in
    ibus) packages="ibus, ibus-mozc and xclip" ;;
    fcitx5) packages="fcitx5, fcitx5-mozc, fcitx5-frontend-qt6 and xclip" ;;
    *)
        echo "input-method.sh: no input method '$input_method' (ibus or fcitx5)" >&2
        exit 2
        ;;
esac
missing() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $* (the ci section of debian-packages.txt is installed under CI)" >&2
        exit 1
    fi
    echo "skipped: $*; install $packages from the ci section of debian-packages.txt"
    exit 77
}
case $input_method in
    ibus) tools=(ibus-daemon ibus) ;;
    fcitx5) tools=(fcitx5 fcitx5-remote) ;;
esac
for tool in "${tools[@]}" dbus-daemon Xvfb xdotool xclip xmessage import compare identify; do
    command -v "$tool" >/dev/null || missing "$tool is not installed"
done
# Mozc's engine for the input method, and for fcitx5 its Qt 6 input context
# (Qt has IBus's own), in the architecture's library folder.
case $input_method in
    ibus)
        [ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] || missing "Mozc's IBus engine (ibus-mozc) is not installed"
        ;;
    fcitx5)
        compgen -G "/usr/lib/*/fcitx5/fcitx5-mozc.so" >/dev/null ||
            missing "Mozc's fcitx5 engine (fcitx5-mozc) is not installed"
        compgen -G "/usr/lib/*/qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so" \
            >/dev/null || missing "fcitx5's Qt 6 input context (fcitx5-frontend-qt6) is not installed"
        ;;
esac
if [ "$(id -u)" -eq 0 ]; then
    command -v useradd >/dev/null || missing "useradd (passwd), to make the user Mozc runs as, is not installed"
fi

# shellcheck source-path=SCRIPTDIR source=virtual-display.sh
source "$(dirname "$(realpath "$0")")/virtual-display.sh"
# shellcheck source-path=SCRIPTDIR source=../help/installed-program.sh
source "$(dirname "$(realpath "$0")")/../help/installed-program.sh"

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
mkdir -p "$home/.config/mozc" "$home/.config/fcitx5" "$home/runtime"
# Hiragana input on from the start, as a Japanese user has it: under IBus by
# Mozc's own setting, under fcitx5 with Mozc the input method that every new
# input context starts in.
cat >"$home/.config/mozc/ibus_config.textproto" <<'EOF'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  rank : 80
}
active_on_launch: True
EOF
cat >"$home/.config/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
EOF
cat >"$home/.config/fcitx5/config" <<'EOF'
[Behavior]
ActiveByDefault=True
ShareInputState=All
ShowInputMethodInformation=False
EOF
# The program where the session's user can surely run it, installed with its
# help viewer and help file.
install_program "$program_source" "$help_file" "$viewer_folder"
cp "$viewer" "$viewer_home/harumoa-help.so"
chmod -R go+rX "$prefix"
program=$prefix/bin/harumoa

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

# A session bus of the user's own.
as_user "${session_env[@]}" dbus-daemon --session --nofork --print-address=1 >"$work/bus" 2>/dev/null &
started "$!"
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.05; done
bus=$(head -n 1 "$work/bus")
[ -n "$bus" ] || fail "the session bus did not start"
# The input method on that bus. IBus needs no panel, as Mozc draws its own
# candidate window; fcitx5 runs only what its Qt input context and Mozc need.
case $input_method in
    ibus)
        in_session ibus-daemon --replace --panel=disable --emoji-extension=disable --config=disable \
            >"$work/input-method.log" 2>&1 &
        started "$!"
        engine=""
        for _ in $(seq 100); do
            # Setting the engine reports a failure while no input context has
            # the focus, yet sets it; asking tells.
            in_session ibus engine mozc-jp >"$work/engine.log" 2>&1 || true
            engine=$(in_session ibus engine 2>>"$work/engine.log" || true)
            [ "$engine" = mozc-jp ] && break
            sleep 0.2
        done
        [ "$engine" = mozc-jp ] ||
            fail "IBus did not take Mozc: $(cat "$work/engine.log" "$work/input-method.log")"
        im_module=ibus
        ;;
    fcitx5)
        in_session fcitx5 --disable=all --enable=dbus,dbusfrontend,keyboard,mozc,xcb,classicui \
            >"$work/input-method.log" 2>&1 &
        started "$!"
        engine=""
        for _ in $(seq 100); do
            engine=$(in_session fcitx5-remote -n 2>/dev/null || true)
            [ "$engine" = mozc ] && break
            sleep 0.2
        done
        [ "$engine" = mozc ] || fail "fcitx5 did not take Mozc: $(cat "$work/input-method.log")"
        im_module=fcitx
        ;;
esac

# The boxes, from the control table in pixels: left top width height, in the
# window's client area.
declare -A place=(
    [txtDebt]="4 32 37 21" [txtDebtBns]="80 32 37 21" [txtKinri]="136 32 41 21"
    [txtPayTrm]="196 32 21 21" [txtLoanYYYY]="236 32 37 21" [txtLoanMM]="292 32 21 21"
    [txtDebtKuri]="4 68 37 21" [cboSimType]="80 68 157 21" [txtKuriYYYY]="236 68 37 21"
    [txtKuriMM]="292 68 21 21" [cmdSimulation]="336 0 57 29")
results="92 104 302 81"  # the result cells
client_height=209

# start_program: ハルモア with the input method, past its version box, its
# main window focused; sets window, pid and top (the client area's top in the
# window, below the menu bar).
start_program() {
    # shellcheck disable=SC2016  # expanded by the inner shell
    in_session "QT_IM_MODULE=$im_module" "XMODIFIERS=@im=$im_module" \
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

# stop_program: the exit command in the main window, which must end the
# program with status 0
# (a sanitizer's report at the end would not).
stop_program() {
    local status=0
    xdotool windowfocus --sync "$window"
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
# running, and keeps that in FILE: what was typed has all come back from the
# input method.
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
# nothing). The keys go through the input method, which answers them in
# turn, after whatever it still had to send.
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

# tab_to NEXT: Tab, and a look that the focus is in NEXT before typing on,
# as a person looks: Qt moves the focus only once the input method has given
# the Tab back, and a key typed sooner would reach Mozc while the box left
# still had it.
tab_to() {
    grab "${place[$1]}" "$work/unfocused.png"
    xdotool key Tab
    until_changed "${place[$1]}" "$work/unfocused.png" || fail "Tab did not move the focus to $1"
}

# select_all BOX: a click into the box and Ctrl+A, once the box shows its text
# selected: the Ctrl+A comes back from the input method later than Mozc's
# answer to a key typed at once may, and later than a click that moves the
# focus on.
select_all() {
    click "$1"
    grab_box "$1" "$work/unselected.png"
    xdotool key ctrl+a
    until_changed "$(box_area "$1")" "$work/unselected.png" || fail "Ctrl+A selected nothing in $1"
}

# paste_into BOX TEXT: the text put over the box's text without the input
# method, once the box shows it.
paste_into() {
    set_clipboard "$2"
    select_all "$1"
    grab_box "$1" "$work/selected.png"
    xdotool key ctrl+v
    until_changed "$(box_area "$1")" "$work/selected.png" || fail "Ctrl+V pasted nothing into $1"
}

# type_in BOX KEYS: types over the box's whole text.
type_in() {
    select_all "$1"
    xdotool type --delay 40 "$2"
}

# candidates: the candidate windows shown, as "left top" on the screen: under
# IBus Mozc's own, under fcitx5 fcitx5's.
case $input_method in
    ibus) candidate_class=mozc_renderer ;;
    fcitx5) candidate_class='^fcitx$' ;;
esac
candidates() {
    local id
    for id in $(xdotool search --onlyvisible --class "$candidate_class" 2>/dev/null); do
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

# The worked example's text in each box, with the date of the prepayment
# pasted in: what a row of the table below starts from.
boxes=(txtDebt txtDebtBns txtKinri txtPayTrm txtLoanYYYY txtLoanMM txtDebtKuri txtKuriYYYY txtKuriMM)
declare -A worked=([txtDebt]=800 [txtDebtBns]=400 [txtKinri]=5.7 [txtPayTrm]=20 [txtLoanYYYY]=1992
    [txtLoanMM]=8 [txtDebtKuri]=100 [txtKuriYYYY]=2002 [txtKuriMM]=9)
paste_prepayment_date() {
    paste_into txtKuriYYYY 2002
    paste_into txtKuriMM 9
}

# A window of another program, for the program's window to lose the focus to.
xmessage -geometry +700+400 "elsewhere" >/dev/null 2>&1 &
started "$!"
elsewhere=""
for _ in $(seq 100); do
    elsewhere=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1) || true
    [ -n "$elsewhere" ] && break
    sleep 0.1
done
[ -n "$elsewhere" ] || fail "no window for the program's window to lose the focus to"

echo "== $input_method runs Mozc; the references typed without the input method"
start_program
grab "$results" "$work/zero.png"
paste_prepayment_date
for field in txtKuriYYYY:2002 txtKuriMM:9; do
    expect_text "${field%%:*}" "${field#*:}" "pasted"
done
xdotool key Return
until_changed "$results" "$work/zero.png" || fail "the worked example typed without the input method calculated nothing"
grab "$results" "$work/lower.png"
select_pattern 1
xdotool key alt+s
until_changed "$results" "$work/lower.png" || fail "the second pattern calculated nothing"
grab "$results" "$work/shorter.png"
select_pattern 0
paste_into txtDebt 900
expect_text txtDebt 900 "pasted"
xdotool key Return
until_changed "$results" "$work/shorter.png" || fail "a loan of 900 calculated nothing"
grab "$results" "$work/loan900.png"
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

# However a composition ends, it reaches its own box once. Each row starts the
# program with the worked example in its boxes, types KEYS over BOX's text
# and, once the composition shows, ends it by ENDING. Then every box holds the
# worked example's text but those listed (BOX=TEXT), the result cells show
# RESULTS (zero: nothing calculated; lower: the worked example; loan900: the
# same with a loan of 900) and no menu or message is open. AGAIN, unless "-",
# is the box that has the focus then: the same keys typed into it next and
# committed by Return are new input, kept whole.
#   NAME BOX KEYS ENDING AGAIN RESULTS BOX=TEXT...
endings=(
    "return txtDebtBns 47 return - zero txtDebtBns=47"
    "return_then_tab txtLoanYYYY 20 return-tab:txtLoanMM - zero txtLoanYYYY=20"
    "click_into_another_box txtDebtBns 47 click:txtKinri:end - zero txtDebtBns=47"
    "click_into_the_middle_of_another txtDebt 900 click:txtDebtBns:middle - zero txtDebt=900"
    "click_out_of_the_term txtPayTrm 2 click:txtKinri:end - zero txtPayTrm=2"
    "click_into_the_same_box txtLoanYYYY 20 click:txtLoanYYYY:end - zero txtLoanYYYY=20"
    "click_on_the_calculate_button txtDebt 900 click:cmdSimulation:middle - loan900 txtDebt=900"
    "alt_then_s txtDebt 900 alt-then-s - loan900 txtDebt=900"
    "alt_s_at_once_then_return txtDebt 900 alt-s-return - loan900 txtDebt=900"
    "the_window_loses_the_focus txtDebtBns 47 focus-away - zero txtDebtBns=47"
    "one_digit_clicked_away_then_again txtLoanMM 7 click:txtDebtKuri:end txtDebtKuri zero txtLoanMM=7"
    "the_focus_lost_then_again txtLoanMM 7 focus-away txtLoanMM zero txtLoanMM=7"
)

# end_composition ENDING BOX: ends the composition in BOX as the row says.
end_composition() {
    local how target where
    IFS=: read -r how target where <<<"$1"
    case $how in
        return) xdotool key Return ;;
        return-tab)
            xdotool key Return
            tab_to "$target"
            ;;
        click) click "$target" "$where" ;;
        alt-then-s)
            # As people type it: Alt, then S a moment later.
            xdotool keydown alt
            until_changed "$(box_area "$2")" "$work/composing.png" || fail "Alt did not commit the composition"
            xdotool key s
            xdotool keyup alt
            ;;
        alt-s-return)
            # Both keys at once: Mozc may keep the S, but the next Return
            # calculates and opens no menu.
            xdotool key alt+s Return
            ;;
        focus-away)
            grab "${place[$2]}" "$work/focused.png"
            xdotool windowfocus --sync "$elsewhere"
            until_changed "${place[$2]}" "$work/focused.png" || fail "the box kept the focus"
            xdotool windowfocus --sync "$window"
            ;;
        *) fail "no ending '$how'" ;;
    esac
}

# run_row ROW: one row, in a subshell of its own: a row that fails ends its
# program and lets the next rows run.
run_row() {
    local name box keys ending again shown changed change b
    read -r name box keys ending again shown changed <<<"$1"
    declare -A expected=()
    for b in "${boxes[@]}"; do expected[$b]=${worked[$b]}; done
    for change in $changed; do expected[${change%%=*}]=${change#*=}; done
    pid=""
    trap '[ -z "$pid" ] || { kill "$pid" 2>/dev/null; tail --pid="$pid" -f /dev/null; }' EXIT
    start_program
    paste_prepayment_date
    type_in "$box" "$keys"
    until_settled "$(box_area "$box")" "$work/composing.png" || fail "$name: the composition did not settle"
    end_composition "$ending" "$box"
    for b in "${boxes[@]}"; do
        expect_text "$b" "${expected[$b]}" "$name: composing $keys in $box"
    done
    until_shown "$results" "$work/$shown.png" || fail "$name: the results are not those of $shown"
    [ "$(windows_shown)" -eq 1 ] || fail "$name: a menu or a message is open"
    if [ "$again" != - ]; then
        type_in "$again" "$keys"
        xdotool key Return
        expect_text "$again" "$keys" "$name: the same typed again"
    fi
    stop_program
    pid=""
    echo "$name: $box holds it once"
}

echo "== how a composition ends"
failed=()
for row in "${endings[@]}"; do
    (run_row "$row") || failed+=("${row%% *}")
done
# The help window's keyword box takes a composition as the boxes do: clicked
# into while composing, it holds the composition once.
# focused_text: what the focused box holds, copied.
focused_text() {
    local copied=""
    set_clipboard "nothing copied"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 50); do
        copied=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ "$copied" != "nothing copied" ] && break
        sleep 0.1
    done
    printf '%s' "$copied"
}
# help_window_settled FILE: waits up to 10 s for the help window to show the
# same twice running, and keeps that in FILE.
help_window_settled() {
    import -window "$help" "$1"
    for _ in $(seq 50); do
        sleep 0.2
        import -window "$help" "$work/help-now.png"
        same "$work/help-now.png" "$1" && return 0
        cp "$work/help-now.png" "$1"
    done
    return 1
}
help_row() {
    start_program
    xdotool key alt+h s
    help=$(find_window '^ハルモア v2\.1c ヘルプ' "$pid")
    [ -n "$help" ] || fail "Alt+H, S opened no help window"
    xdotool windowfocus --sync "$help"
    # fcitx5 takes a new window's keys only once it has made an input context
    # for it, and lets the keys before that through as they are: a letter,
    # until it comes back in hiragana.
    for _ in $(seq 20); do
        xdotool type a
        xdotool key Return
        [ "$(focused_text)" = あ ] && break
        sleep 0.5
    done
    [ "$(focused_text)" = あ ] || fail "the keyword box takes no composition"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 40 kuriage
    help_window_settled "$work/help-composing.png" || fail "the composition in the keyword box did not settle"
    # The box, below its caption at the top of the keyword tab.
    xdotool mousemove --window "$help" 200 100 click 1
    help_window_settled "$work/help-clicked.png" || fail "the help window did not settle after the click"
    local held
    held=$(focused_text)
    [ "$held" = くりあげ ] || fail "help_keyword_box: the keyword box holds '$held', not 'くりあげ'"
    stop_program
    echo "help_keyword_box: the keyword box holds it once"
}
echo "== the help window's keyword box"
(help_row) || failed+=(help_keyword_box)

[ "${#failed[@]}" -eq 0 ] || fail "$input_method: the rows that failed: ${failed[*]}"
echo "typed through $input_method and Mozc: every behaviour held"
