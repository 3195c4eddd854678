"""What a screen reader finds in ハルモア through AT-SPI.

Run with the worked example typed in and the main window focused, before its
Enter: the client presses Enter itself (with xdotool), waits for the
program to announce the new figures, then reads every result cell by its
figure, description and the captions it is labelled by, and the inputs by
theirs. It prints what it read and exits non-zero on the first thing a
reader would miss.
    screen_reader.py <application name>
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = sys.argv[1]

# Result cells of the worked example (pattern 0) as a listener must hear
# them: figure, row title, column heading, unit.
CELLS = [
    ("27,969", "毎月返済額", "現状", "円"),
    ("22,493", "毎月返済額", "繰り上げ後", "円"),
    ("5,476", "毎月返済額", "差分", "円"),
    ("168,878", "ﾎﾞｰﾅｽ返済額", "現状", "円"),
    ("6,733,840", "残り返済合計", "現状", "円"),
    ("1,319,980", "残り返済合計", "差分", "円"),
]
PROFIT = ("319,980", "利息分いくらお得？（差分－繰り上げ額）", "円")
# Inputs by their text, and the caption each is labelled by.
INPUTS = [
    ("800", "借入額(うちﾎﾞｰﾅｽ分)"),
    ("5.7", "年利"),
    ("20", "期間"),
    ("1992", "ﾛｰﾝ契約締結"),
    ("100", "繰り上げ額"),
    ("2002", "繰り上げ予定"),
]
PATTERN_LIST = "シミュレーションのパターン"


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def application(name, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    fail(f"no application {name!r} on the accessibility bus")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def press_enter_and_wait_for(figure, seconds=10):
    """Presses Enter and waits until a label announces `figure` as its name."""
    heard = []

    def on_name(event):
        if event.source is not None and event.source.name == figure:
            heard.append(figure)
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    GLib.timeout_add(200, lambda: subprocess.run(["xdotool", "key", "Return"], check=True) and False)
    GLib.timeout_add_seconds(seconds, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
    return bool(heard)


def main():
    app = application(APPLICATION)
    announced = press_enter_and_wait_for(CELLS[0][0])
    print(f"announced: {CELLS[0][0]!r} {'heard' if announced else 'NOT heard'}")

    nodes = list(descendants(app))
    labels = [n for n in nodes if n.getRole() == pyatspi.ROLE_LABEL]
    for node in labels:
        if node.description or labelled_by(node):
            print(f"label {node.name!r} description {node.description!r} "
                  f"labelled by {labelled_by(node)}")

    def cell(figure, *captions):
        for node in labels:
            if node.name == figure and labelled_by(node) == list(captions):
                return node
        fail(f"no label reads {figure!r} labelled by {list(captions)}")

    for figure, row, column, unit in CELLS:
        node = cell(figure, row, column)
        if node.description.split() != [row, column, unit]:
            fail(f"{figure!r} is described as {node.description!r}, not as {row} {column} {unit}")
    figure, caption, unit = PROFIT
    node = cell(figure, caption)
    if not node.description.endswith(unit):
        fail(f"{figure!r} is described as {node.description!r}, without the unit {unit}")

    lists = [n for n in nodes if n.getRole() == pyatspi.ROLE_COMBO_BOX]
    if len(lists) != 1:
        fail(f"{len(lists)} combo boxes, not the one pattern list")
    print(f"list {lists[0].name!r} labelled by {labelled_by(lists[0])}")
    if labelled_by(lists[0]) != [PATTERN_LIST]:
        fail(f"the pattern list is labelled by {labelled_by(lists[0])}, not {PATTERN_LIST!r}")

    boxes = [n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT]
    for text, caption in INPUTS:
        found = [b for b in boxes if text_of(b) == text]
        if len(found) != 1:
            fail(f"{len(found)} text boxes hold {text!r}")
        print(f"text box {found[0].name!r} holds {text!r}, labelled by {labelled_by(found[0])}")
        if labelled_by(found[0]) != [caption]:
            fail(f"the box holding {text!r} is labelled by {labelled_by(found[0])}, not {caption!r}")

    if not announced:
        fail(f"no label announced {CELLS[0][0]!r} as its new name after Enter")
    print("read every result cell, the pattern list and the inputs")


main()
