#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails on an include or a link that runs against the program's layers.

Every file of a layer's folder may include the files of its own folder and of
the folders that LAYERS allows it, by their paths from the top of the tree;
QT says which layers may include Qt at all. A file belongs to the deepest
folder of the table that holds it. The libraries the build makes follow the
same table: a target of a layer's folder may link the targets of the folders
it may include (the build writes its links out, see CMakeLists.txt here), and
the top CMakeLists.txt adds the layers' folders in the table's order. Tests,
fuzzers and benchmarks are left out: they may reach any layer.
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
    "window/commands": ["calc/command", "calc", "window/model", "platform"],
    "window/qt": ["window/commands", "calc/command", "calc", "window/model", "platform", "platform/qt",
                  "platform/helpviewer"],
    "app": ["window/qt", "window/commands", "calc/command", "calc", "window/model", "platform",
            "platform/qt", "platform/helpviewer"],
    "batch": ["window/commands", "calc/command", "calc", "window/model", "platform"],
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


def link_errors_of(links):
    """The links of `links` (lines of the two folders and the two targets,
    tab-separated) that run against the table."""
    errors = []
    for line in links.read_text(encoding="utf-8").splitlines():
        from_folder, from_target, to_folder, to_target = line.split("\t")
        layer = from_folder if from_folder in LAYERS else layer_of(from_folder + "/")
        if layer is None:
            continue  # tests, benchmarks, the help's pages, the package
        to = to_folder if to_folder in LAYERS else layer_of(to_folder + "/")
        if to == layer or to in LAYERS[layer]:
            continue
        errors.append(f"{from_folder}: {from_target} may not link {to_target} "
                      f"(of {to or 'no layer'}); it may link "
                      f"{', '.join(LAYERS[layer]) or 'nothing of another layer'}")
    return sorted(errors)


ADD_SUBDIRECTORY = re.compile(r"^\s*add_subdirectory\(\s*([^\s)]+)")


def order_errors_of(root):
    """The layers' folders that the top CMakeLists.txt adds before a folder
    they build on, so that the file reads against the layers."""
    errors = []
    added = []
    lines = (root / "CMakeLists.txt").read_text(encoding="utf-8").splitlines()
    folders = [(n, m.group(1)) for n, m in enumerate(map(ADD_SUBDIRECTORY.match, lines), 1) if m]
    everything = {folder for _, folder in folders}
    for number, folder in folders:
        if folder in LAYERS:
            for below in LAYERS[folder]:
                if below in everything and below not in added:
                    errors.append(f"CMakeLists.txt:{number}: {folder} is added before "
                                  f"{below}, which it builds on")
        added.append(folder)
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2])
    parser.add_argument("--links", type=Path, required=True,
                        help="the links the build wrote out (links.tsv in its tests/layers)")
    args = parser.parse_args()
    errors = sorted(order_errors_of(args.root) + errors_of(args.root) +
                    link_errors_of(args.links))
    for error in errors:
        print(error)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
