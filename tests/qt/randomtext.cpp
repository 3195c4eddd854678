#include "randomtext.h"

#include <QChar>
#include <algorithm>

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

QString FieldValue(std::string_view box, Dice& dice) {
    struct Range {
        std::string_view box;
        int low, high;
        bool fraction;
    };
    static constexpr std::array<Range, 9> ranges{{{"txtDebt", 100, 9999, true},
                                                  {"txtDebtBns", 0, 500, true},
                                                  {"txtKinri", 1, 10, true},
                                                  {"txtPayTrm", 10, 50, false},
                                                  {"txtLoanYYYY", 1952, 2002, false},
                                                  {"txtLoanMM", 1, 12, false},
                                                  {"txtKuriYYYY", 1953, 2050, false},
                                                  {"txtKuriMM", 1, 12, false},
                                                  {"txtDebtKuri", 50, 300, true}}};
    const Range& range = *std::ranges::find(ranges, box, &Range::box);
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
