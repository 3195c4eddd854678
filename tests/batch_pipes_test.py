#!/usr/bin/env python3
"""harumoa-batch between pipes as callers leave them: a caller that writes one
line and waits for its answer before it writes the next gets each answer in
time; a standard input or output that the parent left non-blocking (some
process managers and language runtimes do) is waited on like a blocking one,
so that every line is answered and the status is 0. With one job and with
several.

    tests/batch_pipes_test.py path/to/harumoa-batch
"""

import os
import select
import subprocess
import sys
import tempfile
import time

RUN = b'{"today":"2002-08-30","txtKuriYYYY":"2002","txtKuriMM":"9"}\n'
failures = []


def check(name, condition, detail=""):
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else ": " + detail))
    if not condition:
        failures.append(name)


def read_line(stream, seconds):
    """One line from `stream` within `seconds`, or None."""
    line = b""
    deadline = time.monotonic() + seconds
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            return None
        byte = os.read(stream.fileno(), 1)
        if not byte:
            return None
        line += byte
    return line


def caller_line_by_line(batch, jobs):
    process = subprocess.Popen([batch, "--jobs", str(jobs)], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    answered = 0
    try:
        for line in [RUN, b"not json\n", b'[{"today":"2002-08-30"},{"txtDebt":"900"}]\n', RUN]:
            process.stdin.write(line)
            process.stdin.flush()
            if read_line(process.stdout, 10) is None:
                break
            answered += 1
        process.stdin.close()
    except BrokenPipeError:
        pass
    rest = process.stdout.read()
    status = process.wait()
    check(f"line by line, {jobs} job(s): each answer before the next line",
          answered == 4 and rest == b"" and status == 0,
          f"{answered} of 4 answered in time, then {len(rest)} bytes, status {status}")


def non_blocking_input(batch, jobs):
    read_end, write_end = os.pipe()
    os.set_blocking(read_end, False)
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        process = subprocess.Popen([batch, "--jobs", str(jobs)], stdin=read_end, stdout=out,
                                   stderr=err)
        os.close(read_end)
        # Written in pauses, so that the runner finds the pipe empty.
        try:
            for _ in range(5):
                os.write(write_end, RUN)
                time.sleep(0.05)
        except BrokenPipeError:
            pass  # the runner gave up: its status says so
        os.close(write_end)
        status = process.wait(timeout=60)
        out.seek(0)
        err.seek(0)
        answers = out.read().count(b"\n")
        check(f"non-blocking input, {jobs} job(s): every line answered",
              status == 0 and answers == 5,
              f"status {status}, {answers} of 5 answers, standard error: {err.read()!r}")


def non_blocking_output(batch, jobs):
    with tempfile.TemporaryFile() as runs, tempfile.TemporaryFile() as err:
        runs.write(RUN * 2000)
        runs.seek(0)
        read_end, write_end = os.pipe()
        os.set_blocking(write_end, False)
        process = subprocess.Popen([batch, "--jobs", str(jobs)], stdin=runs, stdout=write_end,
                                   stderr=err)
        os.close(write_end)
        # A slow reader: the pipe fills, and the runner must wait for room.
        received = b""
        while True:
            piece = os.read(read_end, 16384)
            if not piece:
                break
            received += piece
            time.sleep(0.002)
        os.close(read_end)
        status = process.wait(timeout=60)
        err.seek(0)
        answers = received.count(b"\n")
        check(f"non-blocking output, {jobs} job(s): every answer written",
              status == 0 and answers == 2000,
              f"status {status}, {answers} of 2000 answers, standard error: {err.read()!r}")


def main():
    batch = sys.argv[1]
    for jobs in (1, 3):
        caller_line_by_line(batch, jobs)
        non_blocking_input(batch, jobs)
        non_blocking_output(batch, jobs)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
