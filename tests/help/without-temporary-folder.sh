#!/usr/bin/env bash
# Runs a command with no usable temporary folder: TMPDIR and XDG_RUNTIME_DIR
# name folders that are not there, and /tmp is an empty read-only file
# system, laid over the real one in a mount namespace of the command's own,
# so that the machine's /tmp is left alone. Root makes the namespace outright,
# anyone else through a user namespace; where the system allows neither, the
# test is skipped (status 77).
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
missing=$(mktemp -u /nonexistent-XXXXXX)
exec env TMPDIR="$missing/tmp" XDG_RUNTIME_DIR="$missing/runtime" \
    HARUMOA_TEST_NO_TEMPORARY_FOLDER=1 \
    "${namespace[@]}" sh -c 'mount -t tmpfs -o ro tmpfs /tmp && exec "$@"' sh "$@"
