#!/usr/bin/env bash
# Fails on any C++ file of the project that differs from what clang-format
# makes of it under the project's .clang-format, naming each such file.
#   tools/check-format.sh [clang-format program]
# The layout clang-format gives changes between its major versions, and
# .clang-format is kept for the one Debian 12 ships; under another version the
# check is skipped (exit 77) rather than failing on the tool's own changes.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${1:-clang-format}
readonly pinned_major=14

version=$("$formatter" --version | grep -o 'version [0-9]*' | grep -o '[0-9]*$')
if [ "$version" != "$pinned_major" ]; then
    echo "check-format: $formatter is version $version, the layout is kept for version" \
        "$pinned_major; skipped"
    exit 77
fi

different=0
while IFS= read -r -d '' file; do
    if ! "$formatter" --style=file "$file" | cmp -s - "$file"; then
        echo "check-format: $file differs from .clang-format (clang-format -i $file)"
        different=1
    fi
done < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print0 | sort -z)
exit "$different"
