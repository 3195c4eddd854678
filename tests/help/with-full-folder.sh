#!/usr/bin/env bash
# Runs a command with HARUMOA_TEST_FULL_FOLDER naming a folder that looks
# usable but has no room left: a 40 KiB file system in memory, filled, mounted
# in a mount namespace of the command's own, so that the machine sees nothing
# of it. Root makes the namespace outright, anyone else through a user
# namespace; where the system allows neither, the test is skipped (status 77).
#   with-full-folder.sh <command> [argument...]
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount)
else
    namespace=(unshare --mount --map-root-user)
fi
full=$(mktemp -d)
trap 'rmdir "$full"' EXIT
if ! "${namespace[@]}" mount -t tmpfs -o size=40k tmpfs "$full" 2>/dev/null; then
    echo "no mount namespace of its own here: skipped"
    exit 77
fi
# shellcheck disable=SC2016  # expanded by the inner shell
HARUMOA_TEST_FULL_FOLDER=$full "${namespace[@]}" sh -c '
    mount -t tmpfs -o size=40k tmpfs "$HARUMOA_TEST_FULL_FOLDER" &&
        { head -c 1048576 /dev/zero >"$HARUMOA_TEST_FULL_FOLDER/filler" 2>/dev/null || true; } &&
        exec "$@"' sh "$@"
