#include "randomtext.h"

#include <QChar>
#include <algorithm>

#include "calc/inputs.h"
#include "tests/testsupport.h"

namespace harumoa::testing {

QString Widen(const QString& text) {
    QString wide;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            wide += QChar(u'０' + (c.unicode() - u'0'));
        } else if (c == u'.') {
            wide += u'．';
        } else if (c == u'-') {
            wide += u'－';
        } else {
            wide += c;
        }
    }
    return wide;
}

// Where a box's values are drawn from: its range check's bounds on
// kStartDay, or, for the prepayment year, which has none of its own, from the
// year after the earliest contract year to 48 years on. A share of the loan
// is taken of 1,000万円: most loans drawn are larger, so that few runs stop at
// that check and the later ones are reached. Decimal boxes also get
// fractions.
struct Range {
    int low, high;
    bool fraction;
};

Range RangeOf(std::string_view box) {
    const InputEntry& input = *std::ranges::find(kInputs, box, &InputEntry::box);
    const auto value = [](Bound bound) {
        switch (bound.kind) {
            case Bound::Kind::kShareOfDebt:
                return static_cast<int>(bound.value * 1000);
            case Bound::Kind::kYearsFromNow:
                return kStartDay.year + static_cast<int>(bound.value);
            case Bound::Kind::kFixed:
                break;
        }
        return static_cast<int>(bound.value);
    };
    const bool fraction = input.number == Number::kDecimal;
    for (const CheckEntry& check : kChecks) {
        if (check.isRange() && check.field == input.input) {
            return {value(check.low), value(check.high), fraction};
        }
    }
    const int earliest = value(EntryOf(Check::kContractYear).low);
    return {earliest + 1, kStartDay.year + 48, fraction};
}

QString FieldValue(std::string_view box, Dice& dice) {
    const Range range = RangeOf(box);
    const int roll = dice.below(20);
    QString text;
    if (roll < 16) {
        int whole = dice.between(range.low, range.high);
        text = QString::number(whole);
        if (range.fraction && dice.percent(30)) {
            if (whole == range.high) --whole;
            text = QString::number(whole) + u'.' + QString::number(dice.below(10));
        }
    } else if (roll < 19) {
        text = QString::number(
            dice.pick(std::array{range.low, range.high, range.low - 1, range.high + 1}));
    } else {
        static constexpr std::array<std::u16string_view, 5> forms{u"", u".", u"-.", u"+", u"-"};
        const std::u16string_view form = dice.pick(forms);
        text = QString::fromUtf16(form.data(), static_cast<qsizetype>(form.size())) +
               QString::number(dice.between(0, 999));
        if (!text.contains(u'.') && dice.percent(50)) text += dice.percent(50) ? u".5" : u".0";
    }
    if (dice.percent(10)) text.prepend(u'0');
    if (dice.percent(25)) text = Widen(text);
    if (dice.percent(5)) text += u'万';
    return text;
}

QString PasteText(Dice& dice) {
    static constexpr std::array<std::u16string_view, 28> pieces{
        u"0",  u"1",  u"5",  u"9",    u"12",  u"800", u"2002",  u"０",        u"８", u"１２",
        u"-",  u"+",  u"－", u"＋",   u".",   u"．",  u" ",     u"\u3000",    u"\t", u"\n",
        u"万", u"円", u"e5", u"0x1F", u"nan", u"inf", u"1,000", u"\U0001F600"};
    const int count = dice.percent(15) ? dice.between(20, 300) : dice.between(0, 6);
    QString text;
    for (int i = 0; i < count; ++i) {
        const std::u16string_view piece = dice.pick(pieces);
        text += QString::fromUtf16(piece.data(), static_cast<qsizetype>(piece.size()));
    }
    return text;
}

}  // namespace harumoa::testing
