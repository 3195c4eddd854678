#!/usr/bin/env bash
# The manual pages as they are installed: each renders without a warning from
# man or groff, its NAME section gives the name it is installed under (which
# is what whatis and apropos index), and harumoa-batch(1) says what the
# program does: its options and version, its limits' error messages, its
# message for an unreadable input and its worked example's output are the
# program's own.
#   check-manual-pages.sh <harumoa-batch program> <page.1.gz>...
set -euo pipefail
program=$1
shift

for tool in man lexgrog; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (Debian package man-db, listed in debian-packages.txt)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# The page as a reader sees it, on one line with single spaces: no
# hyphenation and no line ends to split a phrase.
flat() {
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=1000 MANROFFOPT='-rHY=0' \
        man -E UTF-8 -l "$1" | tr -s '[:space:]' ' '
}

batch_page=
for page in "$@"; do
    name=$(basename "$page" .1.gz)
    [ "$name" = harumoa-batch ] && batch_page=$page

    # man's own pipeline, as `man harumoa` runs it, with groff's warnings on.
    status=0
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l "$page" >"$work/rendered" 2>"$work/warnings" || status=$?
    if [ "$status" -ne 0 ] || [ -s "$work/warnings" ]; then
        fail "$name: man says (status $status): $(cat "$work/warnings")"
    fi
    [ -s "$work/rendered" ] || fail "$name: renders as nothing"

    if ! whatis=$(lexgrog "$page" 2>&1); then
        fail "$name: lexgrog cannot read its NAME section: $whatis"
    else
        # lexgrog prints <file>: "<name> - <description>"
        entry=${whatis#*: \"}
        entry=${entry%\"}
        description=${entry#* - }
        [ "${entry%% - *}" = "$name" ] || fail "$name: its NAME section names '${entry%% - *}'"
        if [ "$description" = "$entry" ] || [ -z "$description" ]; then
            fail "$name: its NAME section has no description: $whatis"
        fi
    fi
done

[ -n "$batch_page" ] || { echo "FAIL: no harumoa-batch.1.gz among $*" >&2; exit 1; }
flat "$batch_page" >"$work/batch-page"
documents() { grep -qF -- "$1" "$work/batch-page"; }

# Lines past each limit, far enough past that they stay so if a limit is
# raised: 16 MiB long, 200,000 levels deep, 200,000 runs.
{
    head -c $((16 << 20)) /dev/zero | tr '\0' ' '
    echo
    printf '%*s' 200000 '' | tr ' ' '['
    printf '%*s' 200000 '' | tr ' ' ']'
    echo
    printf '[{}'
    printf '%*s' 199999 '' | sed 's/ /,{}/g'
    echo ']'
} | "$program" >"$work/limits"
[ "$(wc -l <"$work/limits")" -eq 3 ] || fail "harumoa-batch gave $(wc -l <"$work/limits") answers to 3 lines"
while IFS= read -r answer; do
    message=$(sed -n 's/^{"error":"\(.*\)"}$/\1/p' <<<"$answer")
    if [ -z "$message" ]; then
        fail "harumoa-batch answered a line past a limit with ${answer:0:200}"
    elif ! documents "the error is \"$message\""; then
        fail "harumoa-batch(1) does not give the error \"$message\""
    fi
done <"$work/limits"

# Every option that --help lists, and what --version says.
while IFS= read -r option; do
    documents "$option" || fail "harumoa-batch(1) does not document $option, which --help lists"
done < <("$program" --help | sed -n 's/^  \(--[a-z]*\).*/\1/p')
documents "$("$program" --version)" ||
    fail "harumoa-batch(1) does not give what --version says: $("$program" --version)"

# The message for an input it cannot read, in the C locale as the page shows it.
status=0
LC_ALL=C "$program" </ >/dev/null 2>"$work/unreadable" || status=$?
[ "$status" -eq 1 ] || fail "harumoa-batch on a directory ended with $status, not 1"
documents "$(cat "$work/unreadable")" ||
    fail "harumoa-batch(1) does not show its message '$(cat "$work/unreadable")'"

# The worked example: its input line, and the program's answer to it, which
# the page shows broken over several lines.
example='{"today":"2002-08-30","txtKuriYYYY":"2002","txtKuriMM":"9"}'
documents "echo '$example' | harumoa-batch" ||
    fail "harumoa-batch(1) does not show the worked example's command"
answer=$("$program" <<<"$example")
tr -d ' ' <"$work/batch-page" | grep -qF -- "$answer" ||
    fail "harumoa-batch(1) does not show the program's answer to the worked example: $answer"

[ "$failed" -eq 0 ] || exit 1
echo "$# manual pages checked"
