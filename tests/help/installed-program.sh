# shellcheck shell=bash
# The program installed by hand in a prefix of its own, outside the build tree,
# and brought up to its help command; sourced after ../qt/virtual-display.sh.

# install_program PROGRAM HELP_FILE VIEWER_FOLDER: the program in $prefix/bin
# with HELP_FILE as its help, and the folder (VIEWER_FOLDER, relative to the
# prefix) where its help viewer belongs, as $viewer_home, still empty.
install_program() {
    # shellcheck disable=SC2154  # work: virtual-display.sh's
    prefix="$work/prefix"
    viewer_home="$prefix/$3"
    mkdir -p "$prefix/bin" "$viewer_home" "$prefix/share/harumoa" "$work/tmp" "$work/runtime"
    chmod 700 "$work/runtime"
    cp "$1" "$prefix/bin/harumoa"
    cp "$2" "$prefix/share/harumoa/harumoa.hlp"
}

# press_f1: starts the installed program with private temporary folders,
# brings up its main window and presses F1; the program's id in pid, its
# standard error in $work/stderr.
press_f1() {
    TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime" "$prefix/bin/harumoa" 2>"$work/stderr" &
    pid=$!
    started "$pid"
    focus '^バージョン情報$' "$pid"
    xdotool key Return
    focus '^ハルモア v2\.1c$' "$pid"
    xdotool key F1
}
