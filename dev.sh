#!/usr/bin/env bash
# The project's commands on a fresh Debian 12 or 13 machine:
#   ./dev.sh run    build and start ハルモア
#   ./dev.sh test   build and run every test (also sanitized, and the fuzzers)
#   ./dev.sh bench  build and run the benchmarks (see README)
# Each installs whatever it needs of debian-packages.txt, configures its build
# folder when that is not yet (or not successfully) configured, and builds
# only what changed. The build folders come from CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD

# Every build folder lies in the checkout, and CMake makes none whose path
# holds '#', '<' or '>' (it refuses them in every custom command's output).
check_checkout_path() {
    case $root in
        *[\#\<\>]*)
            echo "dev.sh: CMake cannot build in $root, whose path holds '#', '<' or '>';" \
                "clone the project into a folder without them" >&2
            exit 1
            ;;
    esac
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The entries of the named sections of debian-packages.txt ("## run …"), one
# a line: a package, or alternatives "a|b".
packages_of() {
    awk -v wanted=" $* " '
        /^## / { section = $2; next }
        { sub(/#.*/, ""); gsub(/[ \t]/, "") }
        NF && index(wanted, " " section " ")' debian-packages.txt
}

# apt-get update does not wait for another package manager's lock (install
# does, with DPkg::Lock::Timeout), so it is tried again while one holds it.
apt_update() {
    local errors
    for _ in $(seq 60); do
        if errors=$(as_root apt-get update -qq 2>&1); then return 0; fi
        if ! grep -q "Could not get lock" <<<"$errors"; then
            echo "$errors" >&2
            return 1
        fi
        echo "Waiting for another package manager to finish…"
        sleep 5
    done
    echo "$errors" >&2
    return 1
}

# An entry with alternatives is met by any one of them installed; otherwise
# the first one the archive has is installed. Without the packages they
# recommend: the list names all the project needs, and the brand-new roots
# prove it.
install_packages() {  # section...
    local installed entry alternative chosen missing=() names=()
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' 2>/dev/null |
        awk '$1 == "installed" { print $2 }')
    while IFS= read -r entry; do
        for alternative in ${entry//|/ }; do
            grep -qxF "$alternative" <<<"$installed" && continue 2
        done
        missing+=("$entry")
    done < <(packages_of "$@")
    [ ${#missing[@]} -gt 0 ] || return 0
    apt_update
    for entry in "${missing[@]}"; do
        chosen=${entry%%|*}  # if the archive has none, apt-get names the first
        for alternative in ${entry//|/ }; do
            if apt-cache show --no-all-versions "$alternative" >/dev/null 2>&1; then
                chosen=$alternative
                break
            fi
        done
        names+=("$chosen")
    done
    echo "Installing Debian packages: ${names[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=600 "${names[@]}"
}

# configure PRESET DIR [TREE]: configures DIR with the preset of the checkout
# TREE (default: this one) unless a configure already succeeded there (CMake
# writes build.ninja only when it did, so one that failed or was interrupted
# runs again next time). Each preset has its own folder, so a folder never
# holds another preset's configuration.
configure() {
    local preset=$1 dir=$2 tree=${3:-$root}
    [ -f "$dir/build.ninja" ] || (cd "$tree" && cmake --preset "$preset")
}

# Every stage runs even when an earlier one failed, so one run shows all; a
# failing step ends its own stage at once. The stage runs in a subshell that
# is not part of a condition, since bash ignores `set -e` inside one.
passed=0
failed=0
stage() {  # name function...
    local name=$1 status started=$SECONDS
    shift
    echo "==== $name"
    set +e
    (
        set -e
        "$@"
    )
    status=$?
    set -e
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        echo "==== $name: passed in $((SECONDS - started)) s"
    else
        failed=$((failed + 1))
        echo "==== $name: FAILED"
    fi
}

unit_tests() {
    configure plain "$root/build"
    cmake --build "$root/build"
    ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
}

# A path as a value in a sanitizer's option string, which would end it at a
# blank or a ':' unless it is quoted.
sanitizer_path() {
    case $1 in
        *\"*\'* | *\'*\"*)
            echo "dev.sh: a sanitizer option cannot name a path with both kinds of quote: $1" >&2
            return 1
            ;;
        *\"*) printf "'%s'" "$1" ;;
        *) printf '"%s"' "$1" ;;
    esac
}

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# in the checkout TREE (default: this one); any report ends the test that made
# it. The package round trip is left to the plain build.
sanitized_tests() {  # [tree]
    local tree=${1:-$root} suppressions
    suppressions=$(sanitizer_path "$tree/tests/lsan.supp")
    configure sanitize "$tree/build-asan" "$tree"
    cmake --build "$tree/build-asan"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
        LSAN_OPTIONS="suppressions=$suppressions" \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$tree/build-asan" --output-on-failure -j "$(nproc)" -E '^install\.'
}

# Under CI, the project is also built and tested as others build and test it.
# A copy of the checkout's files (without its build folders) where a newcomer
# might clone it: under /tmp, in a folder whose path holds blanks, Japanese and
# '%'. The sanitizer stage runs there, and the package is built there a second
# time.
make_elsewhere() {
    elsewhere_top=$(mktemp -d "/tmp/ハルモア CI.XXXXXX")
    chmod 755 "$elsewhere_top"  # open to all, as a clone is
    elsewhere="$elsewhere_top/新しい フォルダ 100%/harumoa"
    mkdir -p "$elsewhere"
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        tar -C "$root" --null --files-from=- --ignore-failed-read -cf - |
        tar -C "$elsewhere" -xf -
}

# An ordinary CMake Release build, as distributions and users make one: no
# preset (so no -Werror), the default generator, GCC; it must build, and
# without a warning.
ordinary_build() {
    local dir="$root/build-release" log="$root/build-release/build.log"
    rm -rf "$dir"
    mkdir -p "$dir"
    if ! { cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ &&
        cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"; } >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "dev.sh: the ordinary Release build failed (log: $log)" >&2
        return 1
    fi
    if grep -E ': warning: ' "$log"; then
        echo "dev.sh: the ordinary Release build warns (log: $log)" >&2
        return 1
    fi
    echo "an ordinary Release build, without a preset: built without a warning"
}

# The package built from this checkout's build/ and again from the copy's, in
# another folder, with the same SOURCE_DATE_EPOCH: the same bytes.
reproducible_package() {
    local epoch tree number=0 packages=()
    epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
    configure plain "$elsewhere/build" "$elsewhere"
    cmake --build "$elsewhere/build"
    for tree in "$root" "$elsewhere"; do
        number=$((number + 1))
        SOURCE_DATE_EPOCH=$epoch cpack --config "$tree/build/CPackConfig.cmake" \
            -B "$elsewhere_top/package-$number" >/dev/null
        packages+=("$(ls "$elsewhere_top/package-$number"/harumoa_*.deb)")
    done
    if ! cmp "${packages[@]}"; then
        dpkg-deb -R "${packages[0]}" "$elsewhere_top/unpacked-1"
        dpkg-deb -R "${packages[1]}" "$elsewhere_top/unpacked-2"
        diff -rq "$elsewhere_top/unpacked-1" "$elsewhere_top/unpacked-2" || true
        echo "dev.sh: the package built in $elsewhere differs from this checkout's" >&2
        return 1
    fi
    echo "the package built in $elsewhere is the same bytes: $(sha256sum <"${packages[0]}")"
}

fuzzing() {
    configure fuzz "$root/build-fuzz"
    "$root/tools/run-fuzzers.sh" "$fuzz_seconds"
}

fresh_machines() {
    "$root/tools/fresh-machine.sh"
}

# Documented in the README: the fresh-machine roots shorten the fuzzing and
# may run the plain tests alone.
fuzz_seconds=${HARUMOA_FUZZ_SECONDS:-60}
test_stages=${HARUMOA_TEST_STAGES:-all}

case "${1:-}" in
    run)
        check_checkout_path
        install_packages run
        # Its own folder, configured without any test tool.
        configure program "$root/build-program"
        cmake --build "$root/build-program" --target harumoa harumoa_helpfile
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
            echo "ハルモア is built, but it needs a display to show its window." >&2
            echo "Run ./dev.sh run in a desktop session; without one, tools/screenshot.sh" >&2
            echo "shows what the window looks like (see README)." >&2
            exit 1
        fi
        exec "$root/build-program/app/harumoa"
        ;;
    test)
        check_checkout_path
        if [ "${CI:-}" = true ]; then
            install_packages run test bench ci
            # CI prints end to end on a PDF printer; elsewhere the print test
            # leaves the machine's printers alone.
            "$root/tools/ci-print-queue.sh"
        else
            install_packages run test
        fi
        stage "tests" unit_tests
        elsewhere=
        if [ "$test_stages" != plain ]; then
            if [ "${CI:-}" = true ]; then
                make_elsewhere
                trap 'rm -rf "$elsewhere_top"' EXIT
                stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer, in $elsewhere" \
                    sanitized_tests "$elsewhere"
            else
                stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer" sanitized_tests
            fi
            stage "fuzzing, $fuzz_seconds seconds a target" fuzzing
        fi
        if [ "${CI:-}" = true ]; then
            stage "an ordinary GCC Release build" ordinary_build
            if [ -n "$elsewhere" ]; then
                stage "the package built again in $elsewhere" reproducible_package
            fi
            stage "brand-new Debian 12 and Debian 13 machines" fresh_machines
        fi
        echo "stages: $passed passed, $failed failed"
        [ "$failed" -eq 0 ]
        ;;
    bench)
        check_checkout_path
        install_packages run test bench
        configure plain "$root/build"
        cmake --build "$root/build"
        "$root/build/bench/harumoa_calc_bench"
        "$root/bench/batch.sh" "$root/build"
        "$root/bench/startup.sh" "$root/build"
        "$root/bench/startup.sh" "$root/build" 9 buses
        ;;
    *)
        echo "usage: $0 run | test | bench" >&2
        exit 2
        ;;
esac
