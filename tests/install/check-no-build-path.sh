#!/usr/bin/env bash
# No installed file holds a path of the machine that built it, neither as a
# string nor in its debug information (which the build ID is made from): the
# same commit built in another folder installs the same bits.
#   check-no-build-path.sh <install prefix> <folder>...
set -euo pipefail
prefix=$1
shift
[ -x "$prefix/bin/harumoa" ] || { echo "no install tree in $prefix (install.tree makes it)"; exit 1; }
found=0
for folder in "$@"; do
    real=$(realpath "$folder")
    paths=("$folder")
    [ "$real" = "$folder" ] || paths+=("$real")
    for path in "${paths[@]}"; do
        status=0
        holders=$(grep -rlaF -- "$path/" "$prefix") || status=$?
        case $status in
            0)
                echo "installed files that hold the folder $path:"
                echo "$holders"
                found=1
                ;;
            1) ;;
            *) exit "$status" ;;
        esac
    done
done
exit "$found"
