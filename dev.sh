#!/usr/bin/env bash
# The project's two commands on a fresh Debian 12 machine:
#   ./dev.sh run    build and start ハルモア
#   ./dev.sh test   build and run every test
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

configure_and_build() {
    local werror=OFF
    [ "${CI:-}" = true ] && werror=ON
    if ! grep -q "^HARUMOA_WERROR:BOOL=$werror\$" "$build/CMakeCache.txt" 2>/dev/null; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DHARUMOA_WERROR=$werror
    fi
    cmake --build "$build"
}

case "${1:-}" in
    run)
        install_packages
        configure_and_build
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
        configure_and_build
        ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
        ;;
    *)
        echo "usage: $0 run | test" >&2
        exit 2
        ;;
esac
