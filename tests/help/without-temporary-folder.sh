#!/usr/bin/env bash
# Runs a command with no usable temporary folder: TMPDIR and XDG_RUNTIME_DIR
# name folders that are not there, and /tmp is made read-only in a mount
# namespace of the command's own, so that the machine's /tmp is left alone.
# What lies below /tmp stays where it is, read-only: the command itself, its
# build tree and its checkout may be there. Root makes the namespace outright,
# anyone else through a user namespace; where the system allows neither, the
# test is skipped (status 77).
#   without-temporary-folder.sh <command> [argument...]
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount)
else
    namespace=(unshare --mount --map-root-user)
fi
# A bind mount of /tmp onto itself, with the mounts below it, then made
# read-only: that stops root too.
read_only_tmp='mount --rbind /tmp /tmp && mount -o remount,bind,ro /tmp'
if ! "${namespace[@]}" sh -c "$read_only_tmp" 2>/dev/null; then
    echo "no mount namespace of its own here: skipped"
    exit 77
fi
missing=$(mktemp -u /nonexistent-XXXXXX)
exec env TMPDIR="$missing/tmp" XDG_RUNTIME_DIR="$missing/runtime" \
    HARUMOA_TEST_NO_TEMPORARY_FOLDER=1 \
    "${namespace[@]}" sh -c "$read_only_tmp"' && exec "$@"' sh "$@"
