#!/usr/bin/env bash
# No program of the build looks for libraries anywhere but in absolute
# folders: an empty run-path entry means the current folder, a relative one
# wherever the program is started from.
#   check-runpath.sh <build dir>
set -euo pipefail
build=$1

checked=0
failed=0
while IFS= read -r -d '' file; do
    [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    checked=$((checked + 1))
    paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p')
    [ -n "$paths" ] || continue
    IFS=: read -r -a entries <<<"$paths:"
    for entry in "${entries[@]}"; do
        if [ "${entry:0:1}" != / ]; then
            echo "$file: run path [$paths] has the entry '$entry'"
            failed=1
            break
        fi
    done
done < <(find "$build" -type f -perm -u+x -print0)
[ "$checked" -gt 0 ] || { echo "no programs found in $build"; exit 1; }
echo "$checked programs checked"
exit "$failed"
