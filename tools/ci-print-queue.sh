#!/usr/bin/env bash
# Gives the machine a default printer that writes PDF files, so that the print
# test can follow a job end to end. Safe to run again: it starts and creates
# only what is missing. CI runs it (./dev.sh installs cups there first); on a
# desktop it would replace the default printer, so run it there only on
# purpose.
set -euo pipefail

queue=harumoa-pdf

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

for tool in cupsd lpadmin lpinfo; do
    command -v "$tool" >/dev/null || {
        echo "ci-print-queue: $tool is missing: install the ci section of debian-packages.txt" >&2
        exit 1
    }
done

# lpstat -r exits 0 whether or not the scheduler runs: read what it says.
scheduler_running() {
    [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

# Containers have no service manager, so start the scheduler directly.
if ! scheduler_running; then
    as_root cupsd </dev/null >/dev/null 2>&1
    for _ in $(seq 100); do
        scheduler_running && break
        sleep 0.1
    done
    if ! scheduler_running; then
        echo "ci-print-queue: the CUPS scheduler did not start" >&2
        exit 1
    fi
fi

if ! lpstat -v "$queue" >/dev/null 2>&1; then
    # Read the whole list first: a reader that stops early breaks lpinfo's pipe.
    models=$(lpinfo -m)
    model=$(grep -o '^[^ ]*CUPS-PDF_opt\.ppd' <<<"$models" | head -n 1 || true)
    if [ -z "$model" ]; then
        echo "ci-print-queue: no CUPS-PDF driver among the installed printer models" >&2
        exit 1
    fi
    as_root lpadmin -p "$queue" -E -v cups-pdf:/ -m "$model"
fi
# CUPS turns the job into PostScript for cups-pdf; through Ghostscript, its
# default, the Japanese fonts become bitmaps without their characters, so
# that the printed file holds no text. pdftocairo keeps them.
as_root lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
as_root cupsenable "$queue"
as_root cupsaccept "$queue"
if [ "$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')" != "$queue" ]; then
    as_root lpadmin -d "$queue"
fi
echo "ci-print-queue: default printer is $queue"
