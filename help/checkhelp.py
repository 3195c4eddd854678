#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails the build when the help project points somewhere that is not there.

Checks a Qt Help project (.qhp) and the pages it lists: every contents entry
and keyword must lead to a listed page and, when it names one, to an anchor in
it; every link in a page must do the same; no link may leave the help (the
viewer would refuse it); no keyword may appear twice (the index would show it
twice and open only one of its topics); each --require-id must be carried by
some keyword, since the program looks those entry points up by id.
"""

import argparse
import posixpath
import sys
import xml.etree.ElementTree as ElementTree
from html.parser import HTMLParser
from pathlib import Path
from urllib.parse import urldefrag, urlsplit


class PageScanner(HTMLParser):
    """Collects a page's anchors and the links it makes, with their lines."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.anchors = []
        self.links = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if attrs.get("id"):
            self.anchors.append(attrs["id"])
        if tag == "a" and attrs.get("name"):
            self.anchors.append(attrs["name"])
        target = attrs.get("src") if tag == "img" else attrs.get("href")
        if tag in ("a", "link", "img") and target is not None:
            self.links.append((target, self.getpos()[0]))


def check(project, required_ids, min_keywords):
    errors = []
    folder = project.parent
    name = project.name
    try:
        root = ElementTree.parse(project).getroot()
    except (OSError, ElementTree.ParseError) as failure:
        return [f"{name}: cannot read the project: {failure}"]

    anchors_of = {}  # listed file -> its anchors
    links = []       # (where, listed file, href)
    for file in root.iter("file"):
        listed = (file.text or "").strip()
        path = folder / listed
        if not path.is_file():
            errors.append(f"{name}: lists {listed}, which does not exist")
            continue
        anchors_of[listed] = set()
        if path.suffix in (".html", ".htm"):
            scanner = PageScanner()
            scanner.feed(path.read_text(encoding="utf-8"))
            anchors_of[listed] = set(scanner.anchors)
            for anchor in sorted({a for a in scanner.anchors if scanner.anchors.count(a) > 1}):
                errors.append(f"{listed}: anchor '{anchor}' is defined more than once")
            links += [(f"{listed}:{line}", listed, href) for href, line in scanner.links]

    def check_target(where, what, page, fragment):
        if page not in anchors_of:
            errors.append(f"{where}: {what} points at {page}, which the project does not list")
        elif fragment and fragment not in anchors_of[page]:
            errors.append(f"{where}: {what} points at {page}#{fragment}, "
                          f"but {page} has no anchor '{fragment}'")

    for section in root.iter("section"):
        page, fragment = urldefrag(section.get("ref", ""))
        check_target(name, f"contents entry '{section.get('title', '')}'", page, fragment)

    seen, ids = set(), set()
    keywords = list(root.iter("keyword"))
    for keyword in keywords:
        label = keyword.get("name", "")
        if label in seen:
            errors.append(f"{name}: keyword '{label}' appears more than once")
        seen.add(label)
        if keyword.get("id"):
            ids.add(keyword.get("id"))
        page, fragment = urldefrag(keyword.get("ref", ""))
        check_target(name, f"keyword '{label}'", page, fragment)
    errors += [f"{name}: no keyword carries the id '{wanted}'"
               for wanted in required_ids if wanted not in ids]
    if len(keywords) < min_keywords:
        errors.append(f"{name}: the index holds {len(keywords)} keywords, "
                      f"fewer than {min_keywords}")

    for where, listed, href in links:
        parts = urlsplit(href)
        if parts.scheme or parts.netloc:
            errors.append(f"{where}: link {href} leaves the help, and the viewer does not follow it")
            continue
        target, fragment = urldefrag(href)
        page = posixpath.normpath(posixpath.join(posixpath.dirname(listed), target)) if target else listed
        check_target(where, f"link {href}", page, fragment)
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("project", type=Path, help="the .qhp file")
    parser.add_argument("--require-id", action="append", default=[],
                        help="a keyword id the program looks up (repeatable)")
    parser.add_argument("--min-keywords", type=int, default=0,
                        help="the fewest keywords the index must hold")
    arguments = parser.parse_args()
    errors = check(arguments.project, arguments.require_id, arguments.min_keywords)
    for line in errors:
        print(line, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
