#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails the build when the help project points somewhere that is not there.

Checks a Qt Help project (.qhp) and the pages it lists: every contents entry
and keyword must lead to a listed page and, when it names one, to an anchor in
it; every link in a page must do the same; no link may leave the help (the
viewer would refuse it), nor may a reference inside a style sheet, a page's
own styles or an SVG file; a page's pictures are PNG or JPEG, the only ones
the viewer draws; no keyword may appear twice (the index would show it
twice and open only one of its topics); every keyword must carry its reading
in hiragana (the index is sorted and searched by it); each --require-id must
be carried by some keyword, since the program looks those entry points up by
id; each page's 「次へ」 leads to the page after it in the contents, the last
page's nowhere. Months are written か月 in the help's own words and ｹ月
where it quotes the window, never ヶ月 or another spelling, in the pages and
in the project alike. With --messages, a page must quote each of the
program's messages that a file lists, one a line. With --limits, a page must
give each text box the typing limit that a file lists for it (a line of the
box's name, a tab and the limit, and any further fields), in an element marked
data-limit-of="BOX". With --bounds, every element marked data-bound="BOX
low" or "BOX high", in any page, must give that bound of the box's range
check as the check table has it (a file lists the checks), and the named page
must give every bound that has a number. With --chart, the points of the
patterns page's picture must show each --chart-line starting and ending where
the worked example does, and the picture must be a file of the help, shown at
half its pixels.
"""

import argparse
import ast
import json
import math
import posixpath
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from html.parser import HTMLParser
from pathlib import Path
from urllib.parse import urldefrag, urlsplit


class PageScanner(HTMLParser):
    """Collects a page's anchors, the links it makes and the size it gives each
    image, with their lines, and the page its 「次へ」 leads to."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.anchors = []
        self.links = []
        self.images = []  # (src, width, height, line)
        self.next_page = None  # where the page's 「次へ：」 link leads
        self.text = ""  # what the page says, without its markup
        self.limits = []  # (box, the limit the page gives it, line)
        self.bounds = []  # ("BOX low" or "BOX high", the bound the page gives it, line)
        self.figures = []  # (example, expression, the figure as the page gives it, line)
        self.unmarked = []  # (text outside every figure, line)
        self._before_next = False
        # Elements whose text is a fact of the program: the list each goes
        # into, by its attribute, and the open ones, innermost last.
        self._marks = {"data-limit-of": self.limits, "data-bound": self.bounds}
        self._open_marks = {attribute: [] for attribute in self._marks}  # [tag, what, text, line]
        self._open = []  # the open elements: [tag, example, expression, text, line]

    def handle_data(self, data):
        self.text += data
        figure = next((element for element in reversed(self._open) if element[2]), None)
        if figure:
            figure[3] += data
        else:
            self.unmarked.append((data, self.getpos()[0]))
        self._before_next = data.rstrip().endswith("次へ：")
        for marked in self._open_marks.values():
            if marked:
                marked[-1][2] += data

    def handle_endtag(self, tag):
        for attribute, marked in self._open_marks.items():
            if marked and marked[-1][0] == tag:
                _, what, text, line = marked.pop()
                self._marks[attribute].append((what, text.strip(), line))
        if any(element[0] == tag for element in self._open):
            while True:
                open_tag, example, expression, text, line = self._open.pop()
                if expression:
                    self.figures.append((example, expression, text.strip(), line))
                if open_tag == tag:
                    break

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag not in VOID_ELEMENTS:
            example = attrs.get("data-example") or (self._open[-1][1] if self._open else None)
            self._open.append([tag, example, attrs.get("data-figure"), "", self.getpos()[0]])
        if tag == "a" and self._before_next:
            self.next_page = attrs.get("href")
        self._before_next = False
        if attrs.get("id"):
            self.anchors.append(attrs["id"])
        if tag == "a" and attrs.get("name"):
            self.anchors.append(attrs["name"])
        target = attrs.get("src") if tag == "img" else attrs.get("href")
        if tag in ("a", "link", "img") and target is not None:
            self.links.append((target, self.getpos()[0]))
        if tag == "img":
            self.images.append((target, attrs.get("width"), attrs.get("height"),
                                self.getpos()[0]))
        for attribute, marked in self._open_marks.items():
            if attrs.get(attribute):
                marked.append([tag, attrs[attribute], "", self.getpos()[0]])


# Elements that have no end tag, and so hold no text.
VOID_ELEMENTS = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                 "source", "track", "wbr"}

# What a reading may hold: the hiragana, their iteration marks and the long
# vowel mark, which readings of katakana words need (ボーナス: ぼーなす).
HIRAGANA = {chr(code) for code in range(0x3041, 0x3097)} | {"ゝ", "ゞ", "ー"}

# Spellings of "months" that the help does not use: its own words write か月,
# and a quote of the window its ｹ月 (the window's half-width katakana).
OTHER_MONTHS = ("ヶ月", "ヵ月", "ケ月", "カ月")

# How far a point of the picture may stray from the worked example, in yen:
# the example's figures are given to the sen.
TOLERANCE = 1.0


def reading_errors(name, label, reading):
    if not reading:
        return [f"{name}: keyword '{label}' has no reading; give it one in hiragana, "
                f"as in reading=\"くりあげへんさい\""]
    strangers = sorted(set(reading) - HIRAGANA)
    if strangers:
        return [f"{name}: the reading '{reading}' of keyword '{label}' is not hiragana "
                f"(it holds {' '.join(strangers)})"]
    return []


def png_size(path):
    """The width and height of a PNG file, or None when it is no PNG."""
    with open(path, "rb") as file:
        head = file.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def parse_chart_line(text):
    key, start, months = text.split(":")
    return key, float(start), int(months)


def check_chart(points, expected_lines, folder, listed_files, images_of):
    """The picture's lines against the worked example: (key, start, months)."""
    errors = []
    try:
        chart = json.loads(points.read_text(encoding="utf-8"))
        image = chart["image"]
        lines = {line["key"]: [float(yen) for yen in line["owed"]] for line in chart["lines"]}
    except (OSError, ValueError, KeyError, TypeError) as failure:
        return [f"{points.name}: cannot read the picture's points: {failure}"]

    if image not in listed_files:
        errors.append(f"{points.name}: the picture {image} is not a file of the help")
    elif not (folder / image).is_file():
        errors.append(f"{points.name}: the picture {image} is missing")
    else:
        size = png_size(folder / image)
        if size is None:
            errors.append(f"{points.name}: the picture {image} is no PNG file")
        else:
            errors += check_image_shown(image, size, images_of)

    for key in sorted(set(lines) - {key for key, _, _ in expected_lines}):
        errors.append(f"{points.name}: the picture has a line '{key}' that nothing checks")
    for key, start, months in expected_lines:
        owed = lines.get(key)
        if not owed:
            errors.append(f"{points.name}: the picture has no line '{key}'")
            continue
        where = f"{points.name}: line '{key}'"
        if abs(owed[0] - start) > TOLERANCE:
            errors.append(f"{where} starts at {owed[0]:,.2f} yen owed, not {start:,.2f}")
        if len(owed) - 1 != months:
            errors.append(f"{where} ends after {len(owed) - 1} months, not {months}")
        if abs(owed[-1]) > TOLERANCE:
            errors.append(f"{where} ends at {owed[-1]:,.2f} yen owed, not 0")
        if len(owed) > 1 and owed[-2] <= TOLERANCE:
            errors.append(f"{where} is repaid before its last month")
        rises = [month for month in range(1, len(owed)) if owed[month] > owed[month - 1]]
        if rises:
            errors.append(f"{where} rises in month {rises[0]}: a principal only goes down")
    return errors


def check_image_shown(image, size, images_of):
    """Each page showing the picture gives it half its pixels (sharp at 2x)."""
    errors = []
    wanted = (str(size[0] // 2), str(size[1] // 2))
    shown = False
    for listed, images in images_of.items():
        for source, width, height, line in images:
            if source != image:
                continue
            shown = True
            if (width, height) != wanted:
                errors.append(f"{listed}:{line}: the picture {image} ({size[0]}x{size[1]}) "
                              f"must be shown at width=\"{wanted[0]}\" height=\"{wanted[1]}\"")
    if not shown:
        errors.append(f"no page shows the picture {image}")
    return errors


def month_errors(where, text):
    """Each line of `text` that spells "months" otherwise than the help does."""
    errors = []
    for number, line in enumerate(text.splitlines(), start=1):
        for spelling in OTHER_MONTHS:
            if spelling in line:
                errors.append(f"{where}:{number}: 「{spelling}」: write か月, or ｹ月 where the "
                              f"window is quoted as it shows the remaining term")
    return errors


def check(project, required_ids, chart=None, chart_lines=(), messages=None,
          limits=None, examples=None, bounds=None):
    errors = []
    folder = project.parent
    name = project.name
    try:
        root = ElementTree.parse(project).getroot()
    except (OSError, ElementTree.ParseError) as failure:
        return [f"{name}: cannot read the project: {failure}"]

    errors += month_errors(name, project.read_text(encoding="utf-8"))
    anchors_of = {}  # listed file -> its anchors
    texts_of = {}    # listed page -> what it says
    limits_of = {}   # listed page -> the typing limits it gives
    bounds_of = {}   # listed page -> the checks' bounds it gives
    images_of = {}   # listed page -> its images
    figures_of = {}  # listed page -> the example figures it marks
    unmarked_of = {}  # listed page -> its text outside them
    next_pages = {}  # listed page -> where its 次へ leads
    links = []       # (where, listed file, href)
    listed_files = [(file.text or "").strip() for file in root.iter("file")]
    for listed in listed_files:
        path = folder / listed
        if not path.is_file():
            errors.append(f"{name}: lists {listed}, which does not exist")
            continue
        anchors_of[listed] = set()
        if path.suffix in (".html", ".htm"):
            scanner = PageScanner()
            source = path.read_text(encoding="utf-8")
            scanner.feed(source)
            errors += month_errors(listed, source)
            limits_of[listed] = scanner.limits
            bounds_of[listed] = scanner.bounds
            anchors_of[listed] = set(scanner.anchors)
            images_of[listed] = scanner.images
            figures_of[listed] = scanner.figures
            unmarked_of[listed] = scanner.unmarked
            texts_of[listed] = scanner.text
            next_pages[listed] = scanner.next_page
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
        errors += reading_errors(name, label, keyword.get("reading", ""))
        if keyword.get("id"):
            ids.add(keyword.get("id"))
        page, fragment = urldefrag(keyword.get("ref", ""))
        check_target(name, f"keyword '{label}'", page, fragment)
    errors += [f"{name}: no keyword carries the id '{wanted}'"
               for wanted in required_ids if wanted not in ids]

    for where, listed, href in links:
        parts = urlsplit(href)
        if parts.scheme or parts.netloc:
            errors.append(f"{where}: link {href} leaves the help, and the viewer does not follow it")
            continue
        target, fragment = urldefrag(href)
        page = posixpath.normpath(posixpath.join(posixpath.dirname(listed), target)) if target else listed
        check_target(where, f"link {href}", page, fragment)

    errors += embedded_reference_errors(folder, listed_files, images_of)

    # Reading on with 「次へ」 goes through the pages in the order of the contents.
    contents = root.find("filterSection/toc/section")
    order = [] if contents is None else [
        urldefrag(section.get("ref", ""))[0] for section in contents.findall("section")]
    for page, following in zip(order, order[1:] + [None]):
        actual = next_pages.get(page)
        if actual != following:
            if following is None:
                errors.append(f"{page}: 次へ leads to {actual}, but the contents end there")
            elif actual is None:
                errors.append(f"{page}: no 次へ to {following}, the next page in the contents")
            else:
                errors.append(f"{page}: 次へ leads to {actual}, but the contents go on with "
                              f"{following}")

    if messages is not None:
        errors += check_messages(*messages, texts_of)
    if limits is not None:
        errors += check_limits(*limits, limits_of)
    if bounds is not None:
        errors += check_bounds(*bounds, bounds_of)
    if chart is not None:
        errors += check_chart(chart, chart_lines, folder, listed_files, images_of)
    if examples is not None:
        errors += check_examples(examples, figures_of, unmarked_of)
    return errors


class StyleScanner(HTMLParser):
    """A page's own styles: its <style> elements and style attributes."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.styles = []  # (text, line)
        self._in_style = False

    def handle_starttag(self, tag, attrs):
        self._in_style = tag == "style"
        for attribute, value in attrs:
            if attribute == "style" and value:
                self.styles.append((value, self.getpos()[0]))

    def handle_endtag(self, tag):
        self._in_style = False

    def handle_data(self, data):
        if self._in_style:
            self.styles.append((data, self.getpos()[0]))


CSS_COMMENT = re.compile(r"/\*.*?\*/", re.S)
CSS_REFERENCE = re.compile(r"""url\(\s*(['"]?)(.*?)\1\s*\)|@import\s+(['"])(.*?)\3""", re.I | re.S)
SVG_REFERENCE = {"href", "{http://www.w3.org/1999/xlink}href", "src"}


def css_references(text):
    """What a style sheet names: its url()s and @imports, comments left out."""
    return [match.group(2) or match.group(4)
            for match in CSS_REFERENCE.finditer(CSS_COMMENT.sub("", text))]


def embedded_reference_errors(folder, listed_files, images_of):
    """References inside style sheets, pages' styles and SVG files, which stay in
    the help or point at nothing; and pictures the viewer would not draw."""
    errors = []

    def check(where, listed, reference):
        if not reference or reference.startswith("#"):
            return  # inside the file itself
        parts = urlsplit(reference)
        if parts.scheme or parts.netloc or reference.startswith("/"):
            errors.append(f"{where}: {reference} reaches outside the help")
            return
        target = posixpath.normpath(posixpath.join(posixpath.dirname(listed),
                                                   urldefrag(reference)[0]))
        if target not in listed_files:
            errors.append(f"{where}: {reference} points at {target}, which the project "
                          f"does not list")

    for listed in listed_files:
        path = folder / listed
        if not path.is_file():
            continue
        if path.suffix == ".css":
            for reference in css_references(path.read_text(encoding="utf-8")):
                check(listed, listed, reference)
        elif path.suffix in (".html", ".htm"):
            scanner = StyleScanner()
            scanner.feed(path.read_text(encoding="utf-8"))
            for text, line in scanner.styles:
                for reference in css_references(text):
                    check(f"{listed}:{line}", listed, reference)
        elif path.suffix == ".svg":
            try:
                root = ElementTree.parse(path).getroot()
            except ElementTree.ParseError as failure:
                errors.append(f"{listed}: cannot read the SVG file: {failure}")
                continue
            for element in root.iter():
                for attribute, value in element.attrib.items():
                    if attribute in SVG_REFERENCE:
                        check(listed, listed, value.strip())
                    elif attribute == "style":
                        for reference in css_references(value):
                            check(listed, listed, reference)
                if element.tag == "{http://www.w3.org/2000/svg}style":
                    for reference in css_references(element.text or ""):
                        check(listed, listed, reference)

    for listed, images in images_of.items():
        for source, _, _, line in images:
            target = posixpath.normpath(posixpath.join(posixpath.dirname(listed),
                                                       urldefrag(source or "")[0]))
            path = folder / target
            if target in listed_files and path.is_file():
                with open(path, "rb") as file:
                    head = file.read(8)
                if not (head.startswith(b"\x89PNG\r\n\x1a\n") or head.startswith(b"\xff\xd8\xff")):
                    errors.append(f"{listed}:{line}: the picture {source} is no PNG or JPEG "
                                  f"file, and the viewer draws no other")
    return errors


def check_messages(listing, page, texts_of):
    if page not in texts_of:
        return [f"{page}, the page of the program's messages, is not a page of the project"]
    try:
        messages = [line for line in listing.read_text(encoding="utf-8").splitlines() if line]
    except OSError as failure:
        return [f"cannot read the program's messages: {failure}"]
    return [f"{page} does not quote the program's message 「{message}」"
            for message in messages if message not in texts_of[page]]


def check_limits(listing, page, limits_of):
    """The page against the program's typing limits: every box, each as given."""
    if page not in limits_of:
        return [f"{page}, the page of the typing limits, is not a page of the project"]
    try:
        limits = dict(line.split("\t")[:2] for line in
                      listing.read_text(encoding="utf-8").splitlines() if line)
    except (OSError, ValueError) as failure:
        return [f"cannot read the program's typing limits: {failure}"]
    errors = []
    given = limits_of[page]
    for box, shown, line in given:
        if box not in limits:
            errors.append(f"{page}:{line}: gives a typing limit for {box}, which is no box "
                          f"that takes typing")
        elif shown != limits[box]:
            errors.append(f"{page}:{line}: gives {box} {shown or 'nothing'} characters, "
                          f"but the box takes {limits[box]}")
    for box in sorted(set(limits) - {box for box, _, _ in given}):
        errors.append(f"{page} gives no typing limit for {box} (the box takes {limits[box]} "
                      f"characters)")
    return errors


def bound_texts(listing):
    """The bounds of the range checks that a file lists (the box, then each
    bound's kind and value, tab-separated, then the message), as a page gives
    them: "BOX low" -> the number. A share of the loan is given in percent, a
    number of years from the current year as so many years back; the current
    year itself, a bound without a number, is left out."""
    texts = {}
    for line in listing.read_text(encoding="utf-8").splitlines():
        if not line:
            continue
        box, low_kind, low, high_kind, high, _ = line.split("\t")
        for side, kind, value in (("low", low_kind, low), ("high", high_kind, high)):
            if kind == "fixed":
                texts[f"{box} {side}"] = value
            elif kind == "share":
                texts[f"{box} {side}"] = number_text(float(value) * 100)
            elif kind == "years" and float(value) != 0:
                texts[f"{box} {side}"] = number_text(-float(value))
            elif kind not in ("years", "rule"):
                raise ValueError(f"a bound of unknown kind {kind}")
    return texts


def number_text(value):
    """A number as the program writes one: no exponent, no trailing zeros."""
    return f"{value:.6f}".rstrip("0").rstrip(".")


def check_bounds(listing, page, bounds_of):
    """Every bound any page marks against the check table, and the page that
    must give all of them."""
    if page not in bounds_of:
        return [f"{page}, the page of the checks' bounds, is not a page of the project"]
    try:
        texts = bound_texts(listing)
    except (OSError, ValueError) as failure:
        return [f"cannot read the program's checks: {failure}"]
    errors = []
    for listed, marked in sorted(bounds_of.items()):
        for bound, shown, line in marked:
            if bound not in texts:
                errors.append(f"{listed}:{line}: gives the bound '{bound}', which no range "
                              f"check has")
            elif shown != texts[bound]:
                errors.append(f"{listed}:{line}: gives {shown or 'nothing'} as the bound "
                              f"'{bound}', but the check has {texts[bound]}")
    for bound in sorted(set(texts) - {bound for bound, _, _ in bounds_of[page]}):
        errors.append(f"{page} does not give the bound '{bound}' ({texts[bound]})")
    return errors


class Examples:
    """The pages' examples (a file of one loan a line, as typed), the date they
    are typed on and the programs that run them."""

    def __init__(self, listing, today, batch, figures):
        self.listing, self.today, self.batch, self.figures = listing, today, batch, figures


# A yen figure as the window writes its amounts: digits grouped by commas,
# perhaps with the fraction of a quantity ("27,969.28…円"). Smaller ones are
# mostly the help's own words (1円未満, 1回).
YEN_FIGURE = re.compile(r"-?\d{1,3}(?:,\d{3})+(?:\.\d+…?)?円")

# A figure as a page gives it: about (約) and rounded, or truncated (…), or
# exact; in yen, 万円, months, instalments, or as a typed input (a percentage,
# a year, a month). なし is none at all (ボーナス分なし).
FIGURE = re.compile(r"(約)?(-?)(\d{1,3}(?:,\d{3})*|\d+)(?:\.(\d+))?(…)?"
                    r"(万円|円|か月|ｹ月|回|％|年|月)?")
NONE = "なし"
TERM = re.compile(r"(-?\d+)年(?:(-?\d+)(?:か月|ｹ月))?")  # 10年: no further months

# The result cells an expression may name, with the column in parentheses;
# term(i) is a column's remaining term, its years and months.
CELL_ROWS = {"lblPayMon", "lblPayBns", "lblPayTrmYer", "lblPayTrmMon", "lblPayAll"}


def read_examples(listing):
    """The examples file: a header of "name" and the boxes, one loan a line, a
    box left empty as in the line above; # starts a comment. Returns
    {name: {box: text}} or raises ValueError."""
    rows, header, above = {}, None, None
    for number, line in enumerate(listing.read_text(encoding="utf-8").splitlines(), start=1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        fields = line.split("\t")
        if header is None:
            header = fields
            if header[0] != "name" or len(set(header)) != len(header):
                raise ValueError(f"line {number}: the header must be name and each box once")
            continue
        if len(fields) != len(header):
            raise ValueError(f"line {number}: {len(fields)} fields, not {len(header)}")
        if fields[0] in rows:
            raise ValueError(f"line {number}: the example '{fields[0]}' is there twice")
        if above is None and "" in fields[1:]:
            raise ValueError(f"line {number}: the first example leaves a box empty")
        row = {box: text or above[box] for box, text in zip(header[1:], fields[1:])}
        rows[fields[0]] = above = row
    return rows


def run_lines(program, arguments, lines):
    """The program's answer lines to `lines`, or raises OSError."""
    done = subprocess.run([str(program), *arguments], input="".join(f"{line}\n" for line in lines),
                          capture_output=True, text=True, encoding="utf-8", check=False)
    if done.returncode != 0:
        raise OSError(f"{program} failed ({done.returncode}): {done.stderr.strip()}")
    answers = done.stdout.splitlines()
    if len(answers) != len(lines):
        raise OSError(f"{program} answered {len(answers)} lines to {len(lines)}")
    return [json.loads(answer) for answer in answers]


def run_examples(examples, rows):
    """Each example as the window shows it: {name: (texts, captions, quantities)},
    and the errors of those that cannot be typed as they are written."""
    names = list(rows)
    typed = []
    for name in names:
        row = dict(rows[name])
        pattern = row.pop("cboSimType", None)
        if pattern is not None:
            if pattern not in ("0", "1"):
                raise ValueError(f"the example '{name}' gives cboSimType as {pattern}, not 0 or 1")
            row["cboSimType"] = int(pattern)
        typed.append(json.dumps({"today": examples.today, **row}, ensure_ascii=False))
    shown = run_lines(examples.batch, [], typed)
    runs, errors = {}, []
    for name, answer in zip(names, shown):
        where = f"{examples.listing.name}: the example '{name}'"
        if "error" in answer:
            errors.append(f"{where}: the batch runner says {answer['error']}")
            continue
        if answer["message"] is not None:
            errors.append(f"{where} cannot be typed: the program says "
                          f"「{answer['message']['text']}」")
            continue
        missing = sorted((set(answer["texts"]) | {"cboSimType"}) - set(rows[name]))
        if missing:
            errors.append(f"{where} does not give {', '.join(missing)}")
            continue
        rewritten = [box for box, text in answer["texts"].items() if text != rows[name][box]]
        if rewritten:
            errors.append(f"{where} is typed otherwise than the window writes it back: "
                          + ", ".join(f"{box} {rows[name][box]} reads as {answer['texts'][box]}"
                                      for box in rewritten))
            continue
        runs[name] = answer
    loans = [" ".join(f"{box}={text}" for box, text in runs[name]["texts"].items())
             + f" cboSimType={rows[name]['cboSimType']}" for name in runs]
    quantities = run_lines(examples.figures, [examples.today[:4]], loans)
    return ({name: (runs[name]["texts"], runs[name]["captions"], figures)
             for name, figures in zip(runs, quantities)}, errors)


def amount(text):
    """An amount as the help writes one: 3000 as 3,000."""
    whole, point, fraction = text.partition(".")
    return f"{int(whole):,}{point}{fraction}"


# How the pages state an example's inputs in a sentence, each as a figure of
# its own: the loan, and the prepayment planned.
STATEMENTS = {
    "loan": lambda t: (
        f"借入額{amount(t['txtDebt'])}万円（"
        + ("ボーナス分なし" if float(t["txtDebtBns"]) == 0
           else f"うちボーナス分{amount(t['txtDebtBns'])}万円")
        + f"）、年利{t['txtKinri']}％、期間{t['txtPayTrm']}年、"
        f"{t['txtLoanYYYY']}年{t['txtLoanMM']}月契約"),
    "prepayment": lambda t: f"{t['txtKuriYYYY']}年{t['txtKuriMM']}月に{amount(t['txtDebtKuri'])}万円",
}


def cell_number(text):
    return int(text.replace(",", ""))


def evaluate(expression, texts, captions, quantities):
    """The value of a figure's expression: a number, or a remaining term as
    (years, months). Raises ValueError naming what it cannot read."""
    def value(node):
        if isinstance(node, ast.Expression):
            return value(node.body)
        if isinstance(node, ast.Constant) and type(node.value) in (int, float):
            return node.value
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -number(node.operand)
        if isinstance(node, ast.BinOp) and type(node.op) in OPERATIONS:
            return OPERATIONS[type(node.op)](number(node.left), number(node.right))
        if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) \
                and len(node.args) == 1 and not node.keywords \
                and isinstance(node.args[0], ast.Constant) and node.args[0].value in (0, 1, 2):
            column = node.args[0].value
            if node.func.id == "term":
                return (cell_number(captions[f"lblPayTrmYer({column})"]),
                        cell_number(captions[f"lblPayTrmMon({column})"]))
            if node.func.id in CELL_ROWS:
                return cell_number(captions[f"{node.func.id}({column})"])
            raise ValueError(f"no result cell {node.func.id}({column})")
        if isinstance(node, ast.Name):
            if node.id in STATEMENTS:
                return STATEMENTS[node.id](texts)
            if node.id in captions:
                return cell_number(captions[node.id])
            if node.id in texts:
                return float(texts[node.id])
            if quantities.get(node.id) is not None:
                return quantities[node.id]
            raise ValueError(f"nothing called {node.id}")
        raise ValueError(f"「{ast.get_source_segment(expression, node)}」 is no figure's part")

    def number(node):
        result = value(node)
        if isinstance(result, (tuple, str)):
            raise ValueError(f"{ast.get_source_segment(expression, node)} is no number to "
                             f"reckon with")
        return result

    try:
        tree = ast.parse(expression, mode="eval")
    except SyntaxError as failure:
        raise ValueError(f"the expression cannot be read: {failure.msg}") from None
    try:
        return value(tree)
    except ZeroDivisionError:
        raise ValueError("it divides by zero") from None


# // and % divide as the program divides counts (G // 6 bonus instalments): the
# quotient truncated toward zero, the remainder with the dividend's sign.
OPERATIONS = {ast.Add: lambda a, b: a + b, ast.Sub: lambda a, b: a - b,
              ast.Mult: lambda a, b: a * b, ast.Div: lambda a, b: a / b,
              ast.FloorDiv: lambda a, b: math.trunc(a / b), ast.Mod: math.fmod}


def figure_matches(text, wanted):
    """Whether a page's figure gives `wanted` as it says: 約 rounds to the last
    digit that is not a trailing zero (or to the digits after the point), …
    cuts the digits shown, and without either the figure is exact."""
    if isinstance(wanted, str):
        return text == wanted
    if isinstance(wanted, tuple):
        match = TERM.fullmatch(text)
        return bool(match) and (int(match.group(1)), int(match.group(2) or 0)) == wanted
    if text == NONE:
        return wanted == 0
    match = FIGURE.fullmatch(text)
    if not match:
        return False
    about, sign, whole, fraction, cut, unit = match.groups()
    if about and cut:
        return False
    digits = whole.replace(",", "")
    shown = int(digits) * 10 ** len(fraction or "") + int(fraction or "0")
    if sign:
        shown = -shown
    scale = 10 ** len(fraction or "")  # the figure counts 1 / scale of its unit
    value = wanted / 10000 if unit == "万円" else wanted
    if cut:
        return bool(fraction) and math.floor(value * scale) == shown
    if about:
        step = 1 if fraction else 10 ** (len(digits) - len(digits.rstrip("0")))
        if digits.strip("0") == "":
            return False
        return math.floor(value * scale / step + 0.5) * step == shown
    return abs(value * scale - shown) < 1e-6  # exact but for a double's last bits (5.7 / 12)


def shown_value(wanted):
    if isinstance(wanted, str):
        return f"「{wanted}」"
    if isinstance(wanted, tuple):
        return f"{wanted[0]}年{wanted[1]}ｹ月"
    if wanted == int(wanted):
        return f"{int(wanted):,}"
    return f"{wanted:,.4f}"


def check_examples(examples, figures_of, unmarked_of):
    """The pages' figures against their examples run through the program."""
    try:
        rows = read_examples(examples.listing)
        runs, errors = run_examples(examples, rows)
    except (OSError, ValueError) as failure:
        return [f"{examples.listing.name}: cannot run the pages' examples: {failure}"]

    used = set()
    for page, figures in figures_of.items():
        for example, expression, text, line in figures:
            where = f"{page}:{line}: 「{text}」"
            if example is None:
                errors.append(f"{where} names no example: give it, or an element around it, "
                              f"data-example")
                continue
            used.add(example)
            if example not in rows:
                errors.append(f"{where} is of the example '{example}', which "
                              f"{examples.listing.name} does not hold")
                continue
            if example not in runs:
                continue  # said above: it cannot be typed
            try:
                wanted = evaluate(expression, *runs[example])
            except (ValueError, KeyError) as failure:
                errors.append(f"{where}: cannot reckon {expression} for the example "
                              f"'{example}': {failure}")
                continue
            if not figure_matches(text, wanted):
                errors.append(f"{where} is not what the example '{example}' gives: "
                              f"{expression} is {shown_value(wanted)}")
    for page, chunks in unmarked_of.items():
        for text, line in chunks:
            for match in YEN_FIGURE.finditer(text):
                errors.append(f"{page}:{line}: the figure 「{match.group()}」 is checked "
                              f"against no example: mark it with data-figure")
    errors += [f"{examples.listing.name}: no page quotes the example '{name}'"
               for name in rows if name not in used]
    return errors


def parse_listing(text):
    listing, separator, page = text.rpartition(":")
    if not separator or not listing or not page:
        raise argparse.ArgumentTypeError(f"'{text}' is not FILE:PAGE")
    return Path(listing), page


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("project", type=Path, help="the .qhp file")
    parser.add_argument("--require-id", action="append", default=[],
                        help="a keyword id the program looks up (repeatable)")
    parser.add_argument("--chart", type=Path,
                        help="the points of the patterns page's picture (JSON)")
    parser.add_argument("--chart-line", action="append", default=[], type=parse_chart_line,
                        metavar="KEY:START:MONTHS",
                        help="a line of the picture: the yen owed at its start, the months "
                             "until it is repaid (repeatable)")
    parser.add_argument("--messages", type=parse_listing, metavar="FILE:PAGE",
                        help="a file of the program's messages, one a line, and the page "
                             "that must quote each")
    parser.add_argument("--limits", type=parse_listing, metavar="FILE:PAGE",
                        help="a file of the boxes' typing limits, BOX<tab>LIMIT a line, and "
                             "the page that must give each")
    parser.add_argument("--bounds", type=parse_listing, metavar="FILE:PAGE",
                        help="a file of the program's checks (BOX, then the low and the high "
                             "bound's kind and value, then the message, tab-separated) and the "
                             "page that must give every bound")
    parser.add_argument("--examples", type=Path, metavar="FILE",
                        help="the pages' examples, a header of name and the boxes, then one "
                             "loan a line (tab-separated), checked against the figures the "
                             "pages mark")
    parser.add_argument("--today", metavar="YYYY-MM-DD",
                        help="the date the examples are typed on")
    parser.add_argument("--batch", type=Path, help="the batch runner, harumoa-batch")
    parser.add_argument("--figures", type=Path,
                        help="the program writing the calculation's quantities, "
                             "harumoa_helpfigures")
    arguments = parser.parse_args()
    examples = None
    if arguments.examples is not None:
        if None in (arguments.today, arguments.batch, arguments.figures):
            parser.error("--examples needs --today, --batch and --figures")
        examples = Examples(arguments.examples, arguments.today, arguments.batch,
                            arguments.figures)
    errors = check(arguments.project, arguments.require_id,
                   arguments.chart, arguments.chart_line, arguments.messages, arguments.limits,
                   examples, arguments.bounds)
    for line in errors:
        print(line, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
