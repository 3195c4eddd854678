#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails on an include that runs against the program's layers.

Every file of a layer's folder may include the files of its own folder and of
the folders that LAYERS allows it, by their paths from the top of the tree;
QT says which layers may include Qt at all. A file belongs to the deepest
folder of the table that holds it. Tests, fuzzers and benchmarks are left out:
they may reach any layer.
"""

import argparse
import re
import sys
from pathlib import Path

# The layers from the bottom up, each with the layers it may include. The
# order: platform, the window model, the calculation and its command, the
# window's start-up and commands, the Qt window, the programs.
LAYERS = {
    "platform": [],
    "platform/qt": ["platform"],
    "platform/helpviewer": ["platform", "platform/qt"],
    "window/model": ["platform"],
    "calc": ["platform"],
    "calc/command": ["calc", "window/model", "platform"],
    "window": ["calc/command", "calc", "window/model", "platform"],
    "window/qt": ["window", "calc/command", "calc", "window/model", "platform", "platform/qt",
                  "platform/helpviewer"],
    "app": ["window/qt", "window", "calc/command", "calc", "window/model", "platform",
            "platform/qt", "platform/helpviewer"],
    "batch": ["window", "calc/command", "calc", "window/model", "platform"],
    "helppages/chart": ["calc", "platform"],
    "helppages/messages": ["calc", "platform"],
    "helppages/limits": ["calc", "platform"],
    "helppages/figures": ["helppages/chart", "calc", "platform"],
}
QT = {"platform/qt", "platform/helpviewer", "window/qt", "app", "helppages/chart"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z]|^Qt")


def layer_of(path):
    """The deepest layer whose folder holds `path` (a path from the top)."""
    folder = posixpath_parent(path)
    while folder:
        if folder in LAYERS:
            return folder
        folder = posixpath_parent(folder)
    return None


def posixpath_parent(path):
    return path.rpartition("/")[0]


def errors_of(root):
    errors = []
    for layer in LAYERS:
        folder = root / layer
        if not folder.is_dir():
            continue
        for file in sorted(folder.iterdir()):
            if file.suffix not in (".h", ".cpp") or not file.is_file():
                continue
            name = file.relative_to(root).as_posix()
            for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quote, target = match.groups()
                if quote == "<":
                    if QT_HEADER.match(target) and layer not in QT:
                        errors.append(f"{name}:{number}: {layer} may not include Qt ({target})")
                    continue
                if "/" not in target:
                    continue  # a file of its own folder
                to = layer_of(target)
                if to == layer or to in LAYERS[layer]:
                    continue
                errors.append(f"{name}:{number}: {layer} may not include {target} "
                              f"(of {to or 'no layer'}); it may include "
                              f"{', '.join(LAYERS[layer]) or 'nothing of another layer'}")
    return sorted(errors)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2])
    args = parser.parse_args()
    errors = errors_of(args.root)
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
