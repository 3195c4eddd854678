#!/usr/bin/env bash
# Runs a command with no usable temporary folder, though each one looks
# usable: /tmp is a file system with no room left (40 KiB in memory, filled),
# laid over the real one in a mount namespace of the command's own, so that
# the machine's /tmp is left alone; TMPDIR is a folder in it whose path is too
# long for SQLite; XDG_RUNTIME_DIR is /proc, which passes root's access check
# and refuses new folders. The folders named before the command (its build
# tree and its checkout, which may well lie below /tmp) are mounted back where
# they were, so that the command finds itself and its files. Root makes the
# namespace outright, anyone else through a user namespace; where the system
# allows neither, the test is skipped (status 77).
#   without-temporary-folder.sh FOLDER... -- <command> [argument...]
set -euo pipefail
kept=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    kept+=("$(realpath "$1")")
    shift
done
[ $# -gt 1 ] || { echo "usage: $0 FOLDER... -- <command> [argument...]" >&2; exit 2; }
shift
if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount)
else
    namespace=(unshare --mount --map-root-user)
fi
if ! "${namespace[@]}" mount -t tmpfs -o ro tmpfs /tmp 2>/dev/null; then
    echo "no mount namespace of its own here: skipped"
    exit 77
fi
long=/tmp/$(printf 'd%.0s' $(seq 200))/$(printf 'e%.0s' $(seq 200))/$(printf 'f%.0s' $(seq 60))
# The real /tmp stays open as descriptor 9 while the full one covers it, and
# each kept folder below it is mounted back from there (the path through the
# descriptor taken as it stands: made canonical, it would name the new /tmp).
# shellcheck disable=SC2016  # expanded by the inner shell
exec env TMPDIR="$long" XDG_RUNTIME_DIR=/proc HARUMOA_TEST_NO_TEMPORARY_FOLDER=1 \
    "${namespace[@]}" sh -c '
        exec 9</tmp
        mount -t tmpfs -o size=40k tmpfs /tmp
        while [ "$1" != -- ]; do
            case $1 in
                /tmp/*) mkdir -p "$1" && mount --no-canonicalize --rbind "/proc/self/fd/9/${1#/tmp/}" "$1" ;;
            esac
            shift
        done
        shift
        exec 9<&-
        mkdir -p "$TMPDIR"
        head -c 1048576 /dev/zero >/tmp/filler 2>/dev/null || true
        exec "$@"' sh "${kept[@]}" -- "$@"
