#!/usr/bin/env bash
# A newcomer's two commands on brand-new Debian machines. For each release,
# mmdebstrap makes a root that holds nothing but apt and git, and whose apt
# installs no recommended package (as in a container), so that the package
# list must name everything the build and the tests use; the commit under
# test is cloned into it, and inside it, as a newcomer would (as root, not
# under CI):
#   1. ./dev.sh run must build the program and start it: under the offscreen
#      platform it must still be running, waiting at its version box, 30 s
#      after the build;
#   2. ./dev.sh test must pass;
#   3. ./dev.sh run again, as after the tests.
# CI runs it as a stage of ./dev.sh test. Any failure names the root and the
# first error; the whole log is kept beside the root.
#   tools/fresh-machine.sh [release...]      default: bookworm trixie
# Environment:
#   HARUMOA_FRESH_DIR  where the roots and logs go (default build-fresh/); a
#                      root that passed is removed, one that failed is kept
#   HARUMOA_FRESH_FUZZ_SECONDS  fuzzing time a target inside the roots
#                      (default 10)
#   CMAKE_BUILD_PARALLEL_LEVEL  passed on to the builds inside the roots
# Debian 12 runs the test command whole; Debian 13, the plain test stage.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

readonly mirror=http://deb.debian.org/debian
readonly security=http://deb.debian.org/debian-security
readonly checkout=/root/harumoa
# The root shares the host's network. A print server on the host (CI has one)
# must not be taken for the root's own printer, so the root's programs look
# for CUPS at the root's own socket, where nothing listens.
readonly root_cups=/run/cups/cups.sock

# Inside a root: the newcomer's commands.
if [ "${1:-}" = --inside ]; then
    stages=$2
    cd "$checkout"

    # run_program LABEL: ./dev.sh run, which builds, then replaces itself by
    # the program; that must still be running 30 s later.
    run_program() {
        local pid program="$checkout/build-program/app/harumoa"
        echo "==== $1"
        QT_QPA_PLATFORM=offscreen ./dev.sh run &
        pid=$!
        until [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ]; do
            if ! kill -0 "$pid" 2>/dev/null; then
                wait "$pid" || true
                echo "fresh-machine: ./dev.sh run ended before it started the program" >&2
                return 1
            fi
            sleep 1
        done
        echo "the program is built and running; waiting 30 s"
        sleep 30
        if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" != "$program" ]; then
            wait "$pid" || true
            echo "fresh-machine: the program ended within 30 s of its start" >&2
            return 1
        fi
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        echo "the program was still running at its version box after 30 s"
    }

    run_program "./dev.sh run, before anything else"
    echo "==== ./dev.sh test"
    HARUMOA_TEST_STAGES=$stages ./dev.sh test
    run_program "./dev.sh run, after the tests"
    exit 0
fi

for tool in mmdebstrap unshare git; do
    command -v "$tool" >/dev/null || {
        echo "fresh-machine: $tool is missing: install the ci section of debian-packages.txt" >&2
        exit 1
    }
done
if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-machine: making and entering Debian roots needs root" >&2
    exit 1
fi

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "fresh-machine: the roots test the commit $commit; changes not committed are not in it"
fi
work=${HARUMOA_FRESH_DIR:-$source/build-fresh}
mkdir -p "$work"

# The lines of a log that say what went wrong, the first four of them with
# the four lines after each (a test's own message among them): apt, CMake, ninja and compiler errors, sanitizer
# reports, failed tests, fuzzer findings and this script's own complaints; or
# the log's end.
error_lines='^E: |CMake Error|^FAILED: |error:|ERROR: [A-Za-z]+Sanitizer|^[^ ]+:[0-9]+: Failure$'
error_lines+='|\*\*\*(Failed|Exception|Timeout)|^fuzz .*: FINDING|^fresh-machine: |^==== .*: FAILED$'
first_errors() {  # log
    grep -m4 -A4 -E "$error_lines" "$1" || tail -n 5 "$1"
}

# enter ROOT COMMAND...: runs the command in the root, in a mount and PID
# namespace of its own, so nothing it mounts or starts outlives it.
enter() {
    local dir=$1 passed=()
    shift
    if [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]; then
        passed+=("CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL")
    fi
    # shellcheck disable=SC2016  # expanded by the inner shell
    unshare --mount --pid --fork --kill-child --propagation private \
        /bin/sh -c 'set -e
            mount -t proc proc "$1/proc"
            mount -t sysfs sysfs "$1/sys"
            mount -t tmpfs -o mode=1777 tmpfs "$1/dev/shm"
            mount -t devpts -o newinstance,ptmxmode=0666 devpts "$1/dev/pts"
            root=$1
            shift
            exec chroot "$root" "$@"' sh "$dir" \
        env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        CUPS_SERVER="$root_cups" HARUMOA_FUZZ_SECONDS="${HARUMOA_FRESH_FUZZ_SECONDS:-10}" \
        "${passed[@]}" "$@"
}

# try RELEASE NAME STAGES: one brand-new root, from nothing to the last command.
try() {
    local release=$1 name=$2 stages=$3 dir log started
    dir="$work/$release"
    log="$work/$release.log"
    started=$(date +%s)
    rm -rf "$dir"
    : >"$log"
    echo "== $name ($release): making a brand-new root"
    if ! mmdebstrap --variant=apt --include=git,ca-certificates \
        --aptopt='APT::Install-Recommends "false"' "$release" "$dir" \
        "deb $mirror $release main" "deb $mirror $release-updates main" \
        "deb $security $release-security main" >>"$log" 2>&1; then
        echo "fresh-machine: $name: mmdebstrap could not make the root"
        first_errors "$log"
        return 1
    fi
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
    if ! git clone --quiet --no-hardlinks "$source" "$dir$checkout" >>"$log" 2>&1 ||
        ! git -C "$dir$checkout" checkout --quiet --detach "$commit" >>"$log" 2>&1; then
        echo "fresh-machine: $name: could not clone $commit into the root"
        first_errors "$log"
        return 1
    fi

    echo "== $name ($release): the newcomer's commands (log: $log)"
    if enter "$dir" "$checkout/tools/fresh-machine.sh" --inside "$stages" >>"$log" 2>&1; then
        echo "== $name ($release): passed in $(($(date +%s) - started)) s"
        grep -E '^stages: ' "$log" || true
        rm -rf "$dir"
        return 0
    fi
    echo "fresh-machine: $name ($release) FAILED after $(($(date +%s) - started)) s; the root is kept in $dir"
    echo "first errors:"
    first_errors "$log" | sed 's/^/    /'
    return 1
}

releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie)
failed=0
for release in "${releases[@]}"; do
    case "$release" in
        bookworm) try bookworm "Debian 12" all || failed=1 ;;
        trixie) try trixie "Debian 13" plain || failed=1 ;;
        *)
            echo "fresh-machine: unknown release $release (bookworm or trixie)" >&2
            failed=1
            ;;
    esac
done
exit "$failed"
