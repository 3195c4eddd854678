#!/usr/bin/env bash
# Runs a command with no usable temporary folder, though each one looks
# usable: /tmp is a file system with no room left (40 KiB in memory, filled),
# laid over the real one in a mount namespace of the command's own, so that
# the machine's /tmp is left alone; TMPDIR is a folder in it whose path is too
# long for SQLite; XDG_RUNTIME_DIR is /proc, which passes root's access check
# and refuses new folders. Root makes the namespace outright, anyone else
# through a user namespace; where the system allows neither, the test is
# skipped (status 77).
#   without-temporary-folder.sh <command> [argument...]
set -euo pipefail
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
# shellcheck disable=SC2016  # expanded by the inner shell
exec env TMPDIR="$long" XDG_RUNTIME_DIR=/proc HARUMOA_TEST_NO_TEMPORARY_FOLDER=1 \
    "${namespace[@]}" sh -c 'mount -t tmpfs -o size=40k tmpfs /tmp && mkdir -p "$TMPDIR" &&
        { head -c 1048576 /dev/zero >/tmp/filler 2>/dev/null || true; } && exec "$@"' sh "$@"
