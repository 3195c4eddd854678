#!/usr/bin/env bash
# The Debian package to Debian's own standard: lintian finds no error and no
# warning in it (informational tags are shown, not failed on), its
# description reads as written, and its changelog's latest entry is the
# package's version. lintian is a CI tool (the ci section of
# debian-packages.txt), so this runs only under CI (CI=true).
#   check-lintian.sh <build dir>
set -euo pipefail
build=$(realpath "$1")

if [ "${CI:-}" != true ]; then
    echo "skipped: lintian is installed under CI only, so this runs only under CI=true"
    exit 77
fi
command -v lintian >/dev/null || { echo "lintian is missing (Debian package lintian)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/harumoa_*.deb)

# A description given as a CMake list comes out with its lines after the
# first beginning with ";", which lintian does not mind.
description=$(dpkg-deb -f "$deb" Description)
echo "Description: $description"
if grep -n '^ *;' <<<"$description"; then fail "a line of the description begins with ';'"; fi

dpkg-deb -x "$deb" "$work/root"
version=$(dpkg-deb -f "$deb" Version)
changelog=$(gzip -dc "$work/root/usr/share/doc/harumoa/changelog.gz" |
    dpkg-parsechangelog -l - -S Version)
[ "$changelog" = "$version" ] ||
    fail "the changelog's latest entry is $changelog, the package is $version"

echo "== lintian $(basename "$deb")"
# 'warning' alone would let errors pass.
status=0
lintian --fail-on error,warning --display-info "$deb" || status=$?
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (status $status)"

[ "$failed" -eq 0 ] || exit 1
echo "lintian: no error, no warning"
