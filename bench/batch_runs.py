#!/usr/bin/env python3
"""Writes the batch benchmark's input: COUNT varied runs as JSON Lines.

Most runs describe a loan that the checks let through, one in six is typed as
a person might type it (full-width digits, 万, a blank in front), one in eight
fails a check, and one line in twenty is an array of two to four runs on one
window. Every run names its day, so that the answers do not depend on the
date of the benchmark. The bounds of the loans are the program's own, as the
build lists its checks (helppages/checks.tsv in the build folder). The same
COUNT and the same checks give the same input.

    bench/batch_runs.py COUNT CHECKS > runs.jsonl
"""

import json
import random
import sys

WIDE = str.maketrans("0123456789.", "０１２３４５６７８９．")


def typed(rng, text):
    """The text as a person might have typed it."""
    choice = rng.random()
    if choice < 0.4:
        return text.translate(WIDE)
    if choice < 0.7:
        return text + "万"
    return " " + text


def read_ranges(listing):
    """Each range check's box and its low and high bound: a whole number, or
    (kind, value) for a share of the loan or years from now."""
    ranges = {}
    with open(listing, encoding="utf-8") as lines:
        for line in lines:
            box, low_kind, low, high_kind, high, _ = line.rstrip("\n").split("\t")
            if low_kind != "rule":
                ranges[box] = tuple(int(value) if kind == "fixed" else (kind, float(value))
                                    for kind, value in ((low_kind, low), (high_kind, high)))
    return ranges


RANGES = read_ranges(sys.argv[2])


def decimal(rng, low, high):
    return str(round(rng.uniform(low, high), rng.randint(0, 2)))


def valid_run(rng):
    today = rng.randint(2000, 2030)
    (_, earliest), (_, latest) = RANGES["txtLoanYYYY"]
    contract_year = rng.randint(today + int(earliest), today + int(latest))
    contract_month = rng.randint(*RANGES["txtLoanMM"])
    term = rng.randint(*RANGES["txtPayTrm"])
    contract = contract_year * 12 + contract_month
    # The prepayment month at least seven months after the contract month and
    # no later than the last instalment, as the rules of the checks ask.
    prepayment = rng.randint(contract + 7, contract + term * 12)
    low, high = RANGES["txtDebt"]
    debt = rng.choice([rng.randint(low, high), round(rng.uniform(low, high), rng.randint(0, 3))])
    bonus_low, (_, share) = RANGES["txtDebtBns"]
    amount_low, amount_high = RANGES["txtDebtKuri"]
    run = {
        "today": "%04d-%02d-%02d" % (today, rng.randint(1, 12), rng.randint(1, 28)),
        "txtDebt": str(debt),
        "txtDebtBns": str(round(rng.uniform(bonus_low, debt * share), rng.randint(0, 2))),
        "txtKinri": decimal(rng, *RANGES["txtKinri"]),
        "txtPayTrm": str(term),
        "txtLoanYYYY": str(contract_year),
        "txtLoanMM": str(contract_month),
        "txtKuriYYYY": str((prepayment - 1) // 12),
        "txtKuriMM": str((prepayment - 1) % 12 + 1),
        "txtDebtKuri": str(rng.choice([rng.randint(amount_low, amount_high),
                                       round(rng.uniform(amount_low, amount_high), 2)])),
        "cboSimType": rng.randint(0, 1),
    }
    if rng.random() < 1 / 6:
        box = rng.choice(["txtDebt", "txtKinri", "txtPayTrm", "txtDebtKuri"])
        run[box] = typed(rng, run[box])
    return run


# A value outside each box's range, or a month the loan does not allow.
WRONG = [
    ("txtDebt", "50"), ("txtDebt", "12000"), ("txtDebtBns", "9000"), ("txtKinri", "0.5"),
    ("txtKinri", "12"), ("txtPayTrm", "5"), ("txtPayTrm", "60"), ("txtLoanYYYY", "1900"),
    ("txtLoanMM", "13"), ("txtKuriMM", "0"), ("txtDebtKuri", "20"), ("txtDebtKuri", "400"),
    ("txtKuriYYYY", "1950"), ("txtKuriYYYY", "2200"),
]


def run(rng):
    result = valid_run(rng)
    if rng.random() < 1 / 8:
        box, text = rng.choice(WRONG)
        result[box] = text
    return result


def main():
    count = int(sys.argv[1])
    rng = random.Random(19)
    out = sys.stdout
    written = 0
    while written < count:
        if rng.random() < 0.05:
            runs = [run(rng) for _ in range(min(rng.randint(2, 4), count - written))]
            # A later run of an array types only some of the boxes.
            for later in runs[1:]:
                for key in [k for k in later if k != "today" and rng.random() < 0.5]:
                    del later[key]
            out.write(json.dumps(runs, ensure_ascii=False, separators=(",", ":")) + "\n")
            written += len(runs)
        else:
            out.write(json.dumps(run(rng), ensure_ascii=False, separators=(",", ":")) + "\n")
            written += 1


if __name__ == "__main__":
    main()
