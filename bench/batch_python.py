#!/usr/bin/env python3
"""harumoa-batch's runs done plainly in Python, as the benchmark's yardstick.

Only what the formulas and the answers need, for lines that are a run or an
array of runs (the benchmark's input has nothing else): the start-up texts,
the typed texts read and written back, the first failed check or the result
table, and the answer line. It takes the runner's short cuts where Python has
them too (a regular expression for the typed number, one chain of growth
factors for each part, the answer's fixed pieces made once), so that the
ratio measures the runner and not the yardstick. The boxes and the checks
(their order, bounds and messages) are the program's own, as the build lists
them in its helppages folder; how a rule of them reads the months is this
copy's. The benchmark compares the two programs' answers byte for byte, so
this copy cannot drift from the runner unseen.

    bench/batch_python.py BOXES CHECKS < runs.jsonl > answers.jsonl

BOXES is the build's typing-limits.txt, CHECKS its checks.tsv.
"""

import datetime
import json
import math
import re
import sys

TITLE = "ハルモア v2.1c"
START_TEXTS = {"txtDebt": "800", "txtDebtBns": "400", "txtKinri": "5.7", "txtPayTrm": "20",
               "txtLoanYYYY": "1992", "txtLoanMM": "8", "txtDebtKuri": "100"}
ROWS = ["lblPayMon", "lblPayBns", "lblPayTrmYer", "lblPayTrmMon", "lblPayAll"]
CELLS = [f"{row}({column})" for row in ROWS for column in range(3)] + ["lblProfit"]
ZEROS = ["0"] * len(CELLS)


def read_boxes(listing):
    """The boxes in the order they are read, and those read as whole numbers."""
    boxes, whole = [], []
    with open(listing, encoding="utf-8") as lines:
        for line in lines:
            box, _, number = line.rstrip("\n").split("\t")
            if number == "whole":
                whole.append(len(boxes))
            boxes.append(box)
    return boxes, tuple(whole)


BOXES, WHOLE = read_boxes(sys.argv[1])
DEBT, BONUS, RATE, TERM, LOAN_YEAR, LOAN_MONTH, YEAR, MONTH, AMOUNT = (
    BOXES.index(box) for box in ("txtDebt", "txtDebtBns", "txtKinri", "txtPayTrm", "txtLoanYYYY",
                                 "txtLoanMM", "txtKuriYYYY", "txtKuriMM", "txtDebtKuri"))


def half_year_unpaid(months):
    contract, year_fits, prepayment, _ = months
    return year_fits and contract + 6 >= prepayment


def past_the_term(months):
    _, year_fits, prepayment, last = months
    return not year_fits or prepayment > last


# The rules of the checks that are not ranges, in the order the program makes
# them.
RULES = [half_year_unpaid, past_the_term]


def read_checks(listing):
    """(None, box, low, high, message) for a range, a bound a number,
    ("debt", share) or ("year", offset); (rule, box, None, None, message) for
    a rule."""
    kinds = {"fixed": float, "share": lambda value: ("debt", float(value)),
             "years": lambda value: ("year", int(value))}
    checks, rules = [], iter(RULES)
    with open(listing, encoding="utf-8") as lines:
        for line in lines:
            box, low_kind, low, high_kind, high, message = line.rstrip("\n").split("\t")
            if low_kind == "rule":
                rule = next(rules, None)
                if rule is None:
                    sys.exit(f"batch_python.py knows {len(RULES)} rules; the program has more")
                checks.append((rule, BOXES.index(box), None, None, message))
            else:
                checks.append((None, BOXES.index(box), kinds[low_kind](low),
                               kinds[high_kind](high), message))
    if next(rules, None) is not None:
        sys.exit(f"batch_python.py knows {len(RULES)} rules; the program has fewer")
    return checks


CHECKS = read_checks(sys.argv[2])

NUMBER = re.compile("[ \t\u3000]*([-+－＋]?)([0-9０-９]*)(?:[.．]([0-9０-９]*))?")
HALF_WIDTH = str.maketrans("０１２３４５６７８９", "0123456789")
# A text that stands for itself in a JSON string.
PLAIN = re.compile('[^"\\\\\x00-\x1f]*')

# The answer's fixed pieces.
TEXT_KEYS = ['{"texts":{"' + BOXES[0] + '":'] + [',"' + box + '":' for box in BOXES[1:]]
CAPTION_KEYS = [',"captions":{"' + CELLS[0] + '":'] + [',"' + cell + '":' for cell in CELLS[1:]]


def quoted(text):
    return '"' + text + '"' if PLAIN.fullmatch(text) else json.dumps(text, ensure_ascii=False)


def leading_number(text):
    sign, whole, fraction = NUMBER.match(text).groups()
    if not whole and not fraction:
        return 0.0
    value = float((whole or "0").translate(HALF_WIDTH) + "." + (fraction or "0").translate(HALF_WIDTH))
    if math.isinf(value):
        value = sys.float_info.max
    return -value if sign in ("-", "－") else value


def round_half_even(value):
    below = math.floor(value)
    rest = value - below
    if rest < 0.5:
        return float(below)
    if rest > 0.5:
        return float(below + 1)
    return float(below if below % 2 == 0 else below + 1)


def fits16(value):
    return -32768 <= round_half_even(value) <= 32767


def number_text(value):
    if value == 0 or not math.isfinite(value):
        return "0"
    if abs(value) < 1e15:
        if float(value).is_integer():
            return str(int(value))
        # The shortest text that reads back, where it has at most 15 digits,
        # is what 15 significant digits give.
        text = repr(value)
        if "e" not in text and len(text.lstrip("-0.").replace(".", "")) <= 15:
            return text
    text = "%.14e" % value
    negative = text[0] == "-"
    mantissa, exponent = text.lstrip("-").split("e")
    digits = (mantissa[0] + mantissa[2:]).rstrip("0")
    exponent = int(exponent)
    out = "-" if negative else ""
    if exponent < 0:
        return out + "0." + "0" * (-exponent - 1) + digits
    if len(digits) <= exponent + 1:
        return out + digits + "0" * (exponent + 1 - len(digits))
    return out + digits[:exponent + 1] + "." + digits[exponent + 1:]


def whole_text(value, grouped):
    magnitude = abs(value)
    whole = math.floor(magnitude)
    if magnitude - whole >= 0.5:
        whole += 1
    if whole == 0:
        return "0"
    digits = f"{int(whole):,}" if grouped else str(int(whole))
    return "-" + digits if value < 0 else digits


def c_quotient(a, b):
    """Integer division as C does it, toward zero."""
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def growth_factors(rate, periods, fewer):
    """The growth factor over `periods` and over `fewer` of them, multiplied
    out step by step in one chain as the runner does: pow() would round
    differently."""
    factor = 1 + rate / 100
    x = 1.0
    at_fewer = 1.0
    for i in range(1, periods + 1):
        x = x * factor
        if i == fewer:
            at_fewer = x
    return x, at_fewer


def level_payment(rate, principal, x):
    return principal * rate * x / 100 / (x - 1)


def remaining_principal(rate, instalment, x):
    return instalment / rate / x * 100 * (x - 1)


def months_to_repay(rate, principal, instalment):
    d = instalment - principal / 100 * rate
    # log(instalment / d) as C has it, where Python would raise.
    if d == 0:
        ratio = math.nan if instalment == 0 else math.copysign(math.inf, instalment) * math.copysign(1, d)
    else:
        ratio = instalment / d
    if math.isnan(ratio) or ratio < 0:
        return 32767
    y = math.log(ratio) if ratio > 0 else -math.inf
    z = y / math.log(1 + rate / 100)
    if math.isnan(z):
        return 32767
    if math.isinf(z):
        return 32767 if z > 0 else -32768
    return max(-32768, min(32767, -math.floor(-z)))


def bound(value, debt, year):
    if isinstance(value, tuple):
        kind, amount = value
        return debt * amount if kind == "debt" else year + amount
    return value


def bound_text(value, year):
    if isinstance(value, tuple):
        kind, amount = value
        return number_text(amount * 100) if kind == "debt" else number_text(year + amount)
    return number_text(value)


def failed_range(check, typed, year):
    _, box, low, high, message = check
    value = typed[box]
    if (box in WHOLE and not fits16(value)) or value < bound(low, typed[DEBT], year) or \
            value > bound(high, typed[DEBT], year):
        return box, message.replace("{low}", bound_text(low, year), 1).replace(
            "{high}", bound_text(high, year), 1)
    return None


def months_of(typed):
    """The month indexes of the contract and the prepayment, whether the
    prepayment year fits 16 bits, and the month of the last instalment."""
    contract = int(typed[LOAN_YEAR]) * 12 + int(typed[LOAN_MONTH])
    year_fits = fits16(typed[YEAR])
    prepayment = int(typed[YEAR]) * 12 + int(typed[MONTH]) if year_fits else 0
    return contract, year_fits, prepayment, contract + int(typed[TERM]) * 12


def first_failure(typed, year):
    months = None
    for check in CHECKS:
        rule = check[0]
        if rule is None:
            failure = failed_range(check, typed, year)
            if failure:
                return failure
            continue
        months = months or months_of(typed)
        if rule(months):
            return check[1], check[4]
    return None


def results(typed, pattern):
    debt, bonus_debt, rate = typed[DEBT], typed[BONUS], typed[RATE]
    term = int(typed[TERM])
    amount = typed[AMOUNT]
    contract = int(typed[LOAN_YEAR]) * 12 + int(typed[LOAN_MONTH])
    paid = int(typed[YEAR]) * 12 + int(typed[MONTH]) - contract - 1
    monthly_rate, bonus_rate = rate / 12, rate / 2
    prepayment = amount * 10000
    nm = term * 12 - paid
    nb = term * 2 - c_quotient(paid, 6)
    monthly_full, monthly_fewer = growth_factors(monthly_rate, term * 12, nm)
    bonus_full, bonus_fewer = growth_factors(bonus_rate, term * 2, nb)
    c = level_payment(monthly_rate, (debt - bonus_debt) * 10000, monthly_full)
    e = level_payment(bonus_rate, bonus_debt * 10000, bonus_full)
    lm = remaining_principal(monthly_rate, c, monthly_fewer)
    lb = remaining_principal(bonus_rate, e, bonus_fewer)
    c2 = level_payment(monthly_rate, lm - prepayment * ((debt - bonus_debt) / debt), monthly_fewer)
    e2 = level_payment(bonus_rate, lb - (prepayment * bonus_debt) / debt, bonus_fewer)
    g = months_to_repay(monthly_rate, lm + lb - prepayment, c + e / 6)

    shown_c, shown_e = float(math.floor(c)), float(math.floor(e))
    total0 = shown_c * nm + shown_e * nb
    if pattern == 0:
        shown_c2, shown_e2 = float(math.floor(c2)), float(math.floor(e2))
        difference = (shown_c - shown_c2) * nm + (shown_e - shown_e2) * nb
        columns = [
            (shown_c, shown_e, nm // 12, nm % 12, total0),
            (shown_c2, shown_e2, nm // 12, nm % 12, shown_c2 * nm + shown_e2 * nb),
            (shown_c - shown_c2, shown_e - shown_e2, 0, 0, difference),
        ]
    else:
        total1 = shown_c * g + shown_e * c_quotient(g, 6)
        difference = total0 - total1
        after_years = c_quotient(g, 12)
        left_years = c_quotient(nm - g, 12)
        columns = [
            (shown_c, shown_e, nm // 12, nm % 12, total0),
            (shown_c, shown_e, after_years, g - 12 * after_years, total1),
            (0, 0, left_years, nm - g - 12 * left_years, difference),
        ]
    cells = []
    for row in range(5):
        grouped = row not in (2, 3)
        for column in columns:
            cells.append(whole_text(float(column[row]), grouped))
    cells.append(whole_text(difference - amount * 10000, True))
    return cells


def run_all(runs, out):
    """The answers of runs on one window, appended to `out` as text."""
    first = runs[0]
    today = datetime.date.fromisoformat(first["today"]) if "today" in first else datetime.date.today()
    texts = [START_TEXTS.get(box) for box in BOXES]
    texts[YEAR] = str(today.year)
    texts[MONTH] = str(today.month)
    selection = [0] * len(BOXES)  # the selected length in each box; every selection starts at 0
    pattern = 0
    focus = "txtDebt"
    captions = ZEROS
    for number, run in enumerate(runs):
        if "today" in run:
            today = datetime.date.fromisoformat(run["today"])
        for index, box in enumerate(BOXES):
            if box in run:
                texts[index] = run[box]
                selection[index] = 0
        pattern = run.get("cboSimType", pattern)

        typed = [leading_number(text) for text in texts]
        for index in WHOLE:
            typed[index] = round_half_even(typed[index])
        texts = [number_text(value) for value in typed]
        selection = [0] * len(BOXES)
        failure = first_failure(typed, today.year)
        if failure:
            index, text = failure
            focus = BOXES[index]
            selection[index] = len(texts[index].encode("utf-16-le")) // 2
            message = '{"text":' + quoted(text) + ',"icon":48,"title":"' + TITLE + '"}'
        else:
            captions = results(typed, pattern)
            message = "null"
        if number > 0:
            out.append(",")
        for key, text in zip(TEXT_KEYS, texts):
            out.append(key)
            out.append(quoted(text))
        focused = BOXES.index(focus)
        out.append(f'}},"message":{message},"focus":"{focus}","selection":[0,{selection[focused]}]')
        for key, caption in zip(CAPTION_KEYS, captions):
            out.append(key)
            out.append('"' + caption + '"')
        out.append("}}")


def main():
    write = sys.stdout.write
    for line in sys.stdin.buffer:
        request = json.loads(line)
        out = []
        if isinstance(request, list):
            out.append("[")
            run_all(request, out)
            out.append("]")
        else:
            run_all([request], out)
        out.append("\n")
        write("".join(out))


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    main()
