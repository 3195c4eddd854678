#!/usr/bin/env python3
"""harumoa-batch's runs written plainly in Python, as the benchmark's yardstick.

The same formulas, checks, number texts and answer lines as the runner, for
lines that are a run or an array of runs (the benchmark's input has nothing
else): start-up state, the typed texts read and written back, the first failed
check or the result table. The benchmark compares the two programs' answers
byte for byte, so this copy cannot drift from the runner unseen.

    bench/batch_python.py < runs.jsonl > answers.jsonl
"""

import datetime
import json
import math
import sys

TITLE = "ハルモア v2.1c"
BOXES = ["txtDebt", "txtDebtBns", "txtKinri", "txtPayTrm", "txtLoanYYYY", "txtLoanMM",
         "txtKuriYYYY", "txtKuriMM", "txtDebtKuri"]
WHOLE = {"txtPayTrm", "txtLoanYYYY", "txtLoanMM", "txtKuriYYYY", "txtKuriMM"}
START_TEXTS = {"txtDebt": "800", "txtDebtBns": "400", "txtKinri": "5.7", "txtPayTrm": "20",
               "txtLoanYYYY": "1992", "txtLoanMM": "8", "txtDebtKuri": "100"}
ROWS = ["lblPayMon", "lblPayBns", "lblPayTrmYer", "lblPayTrmMon", "lblPayAll"]
CELLS = [f"{row}({column})" for row in ROWS for column in range(3)] + ["lblProfit"]

# (box, low, high, message); a bound is a number, ("debt", share) or ("year", offset).
RANGES = [
    ("txtDebt", 100, 9999, "計算可能な借入額の範囲は {low}万円～{high}万円 です"),
    ("txtDebtBns", 0, ("debt", 0.5), "計算可能なボーナス分借入額の範囲は 借入額の{high}%以下 です"),
    ("txtKinri", 1, 10, "計算可能な金利の範囲は {low}～{high}％ です"),
    ("txtPayTrm", 10, 50, "計算可能な返済期間の範囲は {low}～{high}年 です"),
    ("txtLoanYYYY", ("year", -50), ("year", 0), "計算可能なローン契約の範囲は {low}～{high} です"),
    ("txtLoanMM", 1, 12, "ローン契約締結の月が正しく入力されていません"),
    ("txtKuriMM", 1, 12, "繰り上げ予定の月が正しく入力されていません"),
]
HALF_YEAR = "半年以上返済していないローンに対しては計算できません"
AMOUNT = ("txtDebtKuri", 50, 300, "計算可能な繰り上げ額の範囲は {low}～{high}万円 です")
WITHIN_TERM = "繰り上げ予定の年月がローンの返済期間を過ぎています"

DIGITS = {c: c for c in "0123456789"}
DIGITS.update({chr(0xFF10 + i): str(i) for i in range(10)})
SIGNS = {"-": "-", "－": "-", "+": "+", "＋": "+"}
POINTS = {".", "．"}


def leading_number(text):
    pos = 0
    while pos < len(text) and text[pos] in " \t\u3000":
        pos += 1
    negative = False
    if pos < len(text) and text[pos] in SIGNS:
        negative = SIGNS[text[pos]] == "-"
        pos += 1
    whole, fraction, point = "", "", False
    while pos < len(text):
        c = text[pos]
        if c in DIGITS:
            if point:
                fraction += DIGITS[c]
            else:
                whole += DIGITS[c]
        elif c in POINTS and not point:
            point = True
        else:
            break
        pos += 1
    if not whole and not fraction:
        return 0.0
    value = float((whole or "0") + ("." + fraction if fraction else ""))
    if math.isinf(value):
        value = sys.float_info.max
    return -value if negative else value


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


def format_number(value, grouped):
    magnitude = abs(value)
    whole = math.floor(magnitude)
    if magnitude - whole >= 0.5:
        whole += 1
    if whole == 0:
        return "0"
    digits = str(int(whole))
    if grouped:
        digits = f"{int(whole):,}"
    return ("-" if value < 0 else "") + digits


def c_quotient(a, b):
    """Integer division as C does it, toward zero."""
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def c_remainder(a, b):
    return a - b * c_quotient(a, b)


def growth(rate, periods):
    # Multiplied out step by step as the runner does: pow() would round differently.
    factor = 1 + rate / 100
    x = 1.0
    for _ in range(periods):
        x = x * factor
    return x


def level_payment(rate, principal, periods):
    x = growth(rate, periods)
    return principal * rate * x / 100 / (x - 1)


def remaining_principal(rate, instalment, periods):
    x = growth(rate, periods)
    return instalment / rate / x * 100 * (x - 1)


def months_to_repay(rate, principal, instalment):
    d = instalment - principal / 100 * rate
    # log(instalment / d) as C has it, where Python would raise.
    if d == 0:
        ratio = math.nan if instalment == 0 else math.copysign(math.inf, instalment) * math.copysign(1, d)
    else:
        ratio = instalment / d
    if math.isnan(ratio) or ratio < 0:
        y = math.nan
    else:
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
    box, low, high, message = check
    value = typed[box]
    if (box in WHOLE and not fits16(value)) or value < bound(low, typed["txtDebt"], year) or \
            value > bound(high, typed["txtDebt"], year):
        return box, message.replace("{low}", bound_text(low, year), 1).replace(
            "{high}", bound_text(high, year), 1)
    return None


def first_failure(typed, year):
    for check in RANGES:
        failure = failed_range(check, typed, year)
        if failure:
            return failure
    contract = int(typed["txtLoanYYYY"]) * 12 + int(typed["txtLoanMM"])
    year_fits = fits16(typed["txtKuriYYYY"])
    prepayment = int(typed["txtKuriYYYY"]) * 12 + int(typed["txtKuriMM"]) if year_fits else 0
    if year_fits and contract + 6 >= prepayment:
        return "txtKuriYYYY", HALF_YEAR
    failure = failed_range(AMOUNT, typed, year)
    if failure:
        return failure
    if not year_fits or prepayment > contract + int(typed["txtPayTrm"]) * 12:
        return "txtKuriYYYY", WITHIN_TERM
    return None


def results(typed, pattern):
    debt, bonus_debt, rate = typed["txtDebt"], typed["txtDebtBns"], typed["txtKinri"]
    term = int(typed["txtPayTrm"])
    amount = typed["txtDebtKuri"]
    contract = int(typed["txtLoanYYYY"]) * 12 + int(typed["txtLoanMM"])
    paid = int(typed["txtKuriYYYY"]) * 12 + int(typed["txtKuriMM"]) - contract - 1
    monthly_rate, bonus_rate = rate / 12, rate / 2
    prepayment = amount * 10000
    c = level_payment(monthly_rate, (debt - bonus_debt) * 10000, term * 12)
    e = level_payment(bonus_rate, bonus_debt * 10000, term * 2)
    nm = term * 12 - paid
    nb = term * 2 - c_quotient(paid, 6)
    lm = remaining_principal(monthly_rate, c, nm)
    lb = remaining_principal(bonus_rate, e, nb)
    c2 = level_payment(monthly_rate, lm - prepayment * ((debt - bonus_debt) / debt), nm)
    e2 = level_payment(bonus_rate, lb - (prepayment * bonus_debt) / debt, nb)
    g = months_to_repay(monthly_rate, lm + lb - prepayment, c + e / 6)

    shown_c, shown_e = float(math.floor(c)), float(math.floor(e))
    total0 = shown_c * nm + shown_e * nb
    if pattern == 0:
        shown_c2, shown_e2 = float(math.floor(c2)), float(math.floor(e2))
        difference = (shown_c - shown_c2) * nm + (shown_e - shown_e2) * nb
        columns = [
            [shown_c, shown_e, nm // 12, nm % 12, total0],
            [shown_c2, shown_e2, nm // 12, nm % 12, shown_c2 * nm + shown_e2 * nb],
            [shown_c - shown_c2, shown_e - shown_e2, 0, 0, difference],
        ]
    else:
        total1 = shown_c * g + shown_e * c_quotient(g, 6)
        difference = total0 - total1
        columns = [
            [shown_c, shown_e, nm // 12, nm % 12, total0],
            [shown_c, shown_e, c_quotient(g, 12), c_remainder(g, 12), total1],
            [0, 0, c_quotient(nm - g, 12), c_remainder(nm - g, 12), difference],
        ]
    cells = {}
    for column, values in enumerate(columns):
        for row, value in zip(ROWS, values):
            grouped = row not in ("lblPayTrmYer", "lblPayTrmMon")
            cells[f"{row}({column})"] = format_number(float(value), grouped)
    cells["lblProfit"] = format_number(difference - amount * 10000, True)
    return cells


class Window:
    def __init__(self, today):
        self.texts = dict(START_TEXTS)
        self.texts["txtKuriYYYY"] = number_text(today.year)
        self.texts["txtKuriMM"] = number_text(today.month)
        self.pattern = 0
        self.focus = "txtDebt"
        self.selection = {box: [0, 0] for box in BOXES}
        self.captions = {cell: "0" for cell in CELLS}

    def set_text(self, box, text):
        self.texts[box] = text
        self.selection[box] = [0, 0]

    def simulate(self, today):
        typed = {}
        for box in BOXES:
            number = leading_number(self.texts[box])
            typed[box] = round_half_even(number) if box in WHOLE else number
        for box in BOXES:
            self.set_text(box, number_text(typed[box]))
        failure = first_failure(typed, today.year)
        if failure:
            box, message = failure
            self.focus = box
            self.selection[box] = [0, len(self.texts[box])]
            return {"text": message, "icon": 48, "title": TITLE}
        self.captions = results(typed, self.pattern)
        return None

    def answer(self, message):
        return {"texts": {box: self.texts[box] for box in BOXES}, "message": message,
                "focus": self.focus, "selection": self.selection[self.focus],
                "captions": {cell: self.captions[cell] for cell in CELLS}}


def day_of(run, today):
    if "today" in run:
        return datetime.date.fromisoformat(run["today"])
    return today


def run_all(runs):
    today = day_of(runs[0], datetime.date.today())
    window = Window(today)
    answers = []
    for run in runs:
        today = day_of(run, today)
        for box in BOXES:
            if box in run:
                window.set_text(box, run[box])
        if "cboSimType" in run:
            window.pattern = run["cboSimType"]
        answers.append(window.answer(window.simulate(today)))
    return answers


def main():
    out = sys.stdout
    for line in sys.stdin.buffer:
        request = json.loads(line)
        if isinstance(request, list):
            answer = run_all(request)
        else:
            answer = run_all([request])[0]
        out.write(json.dumps(answer, ensure_ascii=False, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    main()
