#!/usr/bin/env bash
# The project's commands on a fresh Debian 12 machine:
#   ./dev.sh run    build and start ハルモア
#   ./dev.sh test   build and run every test (also sanitized, and the fuzzers)
#   ./dev.sh bench  build and run the benchmarks (see README)
# Each installs whatever of debian-packages.txt is missing, configures once
# and builds only what changed.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
build="$root/build"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local wanted missing
    wanted=$(sed -e '/^## CI only/,$d' -e 's/#.*//' -e '/^[[:space:]]*$/d' debian-packages.txt)
    # shellcheck disable=SC2086
    missing=$(comm -23 <(tr ' ' '\n' <<<"$wanted" | sort -u) \
        <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' $wanted 2>/dev/null |
            awk '$1 == "installed" { print $2 }' | sort -u))
    if [ -n "$missing" ]; then
        echo "Installing Debian packages:" $missing
        as_root apt-get update -qq
        # shellcheck disable=SC2086
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
    fi
}

# configure_and_build DIR [CMAKE OPTION...]: configures DIR once (again only
# when CI's warnings-as-errors setting changed), then builds what changed.
configure_and_build() {
    local dir=$1 werror=OFF
    shift
    [ "${CI:-}" = true ] && werror=ON
    if ! grep -q "^HARUMOA_WERROR:BOOL=$werror\$" "$dir/CMakeCache.txt" 2>/dev/null; then
        cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DHARUMOA_WERROR=$werror "$@"
    fi
    cmake --build "$dir"
}

# Every stage runs even when an earlier one failed, so one run shows all.
passed=0
failed=0
stage() {  # name command...
    local name=$1
    shift
    echo "==== $name"
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "==== $name: FAILED"
    fi
}

unit_tests() {
    configure_and_build "$build" && ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
}

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report ends the test that made it. The package round trip is left to
# the plain build.
sanitized_tests() {
    configure_and_build "$root/build-asan" -DHARUMOA_SANITIZE=ON &&
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)" -E '^install\.'
}

case "${1:-}" in
    run)
        install_packages
        configure_and_build "$build"
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
            echo "ハルモア is built, but it needs a display to show its window." >&2
            echo "Run ./dev.sh run in a desktop session, or without one: xvfb-run ./dev.sh run" >&2
            exit 1
        fi
        exec "$build/app/harumoa"
        ;;
    test)
        install_packages
        # CI prints end to end on a PDF printer; elsewhere the print test
        # leaves the machine's printers alone.
        if [ "${CI:-}" = true ]; then
            "$root/tools/ci-print-queue.sh"
        fi
        stage "tests" unit_tests
        stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer" sanitized_tests
        stage "fuzzing, a minute a target" "$root/tools/run-fuzzers.sh" 60
        echo "stages: $passed passed, $failed failed"
        [ "$failed" -eq 0 ]
        ;;
    bench)
        install_packages
        configure_and_build "$build"
        "$build/bench/harumoa_calc_bench"
        "$root/bench/startup.sh" "$build"
        ;;
    *)
        echo "usage: $0 run | test | bench" >&2
        exit 2
        ;;
esac
