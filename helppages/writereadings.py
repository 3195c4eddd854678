#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the readings of a help project's keywords into a file of the help.

Qt Help keeps only a keyword's written form, so the reading that each
<keyword> carries in the project (its reading attribute, in hiragana) would be
lost in the help file. This writes them to a page of their own, one keyword a
line, the written form and the reading separated by a tab; the project lists
that file, so it travels inside the help file and the viewer sorts and finds
the keywords by their readings. A keyword without a reading is left out here:
checkhelp.py is what refuses it.
"""

import argparse
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("project", type=Path, help="the .qhp file")
    parser.add_argument("output", type=Path, help="the readings file to write")
    arguments = parser.parse_args()
    try:
        root = ElementTree.parse(arguments.project).getroot()
    except (OSError, ElementTree.ParseError) as failure:
        print(f"{arguments.project.name}: cannot read the project: {failure}", file=sys.stderr)
        return 1
    lines = [f"{keyword.get('name', '')}\t{keyword.get('reading')}\n"
             for keyword in root.iter("keyword") if keyword.get("reading")]
    arguments.output.write_text("".join(lines), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
