#include "inputoracle.h"

#include <QChar>
#include <QRegularExpression>
#include <charconv>
#include <cmath>

#include "platform/qt/qtstring.h"
#include "tests/testsupport.h"

namespace harumoa::testing {

namespace {

char NumberCharacter(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return static_cast<char>(u);
    if (u >= u'０' && u <= u'９') return static_cast<char>('0' + (u - u'０'));
    if (u == u'.' || u == u'．') return '.';
    if (u == u'-' || u == u'－') return '-';
    if (u == u'+' || u == u'＋') return '+';
    return 0;
}

// The model keeps its own reading of each box, but a box the program reads and
// the model does not know would go untested.
consteval bool ModelKnowsEveryBox() {
    if (kTypedBoxes.size() != kInputs.size()) return false;
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        if (kTypedBoxes[i].name != kInputs[i].box) return false;
    }
    return true;
}
static_assert(ModelKnowsEveryBox(), "the input model lacks a box of kInputs, or has one too many");

}  // namespace

const std::vector<ExpectedCheck>& Checks() {
    static const std::vector<ExpectedCheck> checks = [] {
        std::vector<ExpectedCheck> list;
        for (const CheckEntry& entry : kChecks) {
            list.push_back(
                {ToQString(CheckMessage(entry.check, kStartDay.year)), EntryOf(entry.field).box});
        }
        return list;
    }();
    return checks;
}

std::string LeadingDecimal(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\u3000')) ++i;
    bool negative = false;
    if (i < text.size() && (NumberCharacter(text[i]) == '-' || NumberCharacter(text[i]) == '+')) {
        negative = NumberCharacter(text[i]) == '-';
        ++i;
    }
    std::string whole;
    std::string fraction;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = NumberCharacter(text[i]);
        if (c >= '0' && c <= '9') {
            (point ? fraction : whole) += c;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    whole.erase(0, whole.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (whole.empty() && fraction.empty()) return "0";
    // Appended piece by piece: GCC 12 at -O3 takes "." + std::string for an
    // overlapping copy (GCC bug 105329, a false -Wrestrict).
    std::string decimal = negative ? "-" : "";
    decimal += whole.empty() ? "0" : whole;
    if (!fraction.empty()) {
        decimal += '.';
        decimal += fraction;
    }
    return decimal;
}

double Value(const std::string& decimal) {
    double value = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    return value;
}

Texts WrittenBack(const Texts& typed) {
    Texts written;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        std::string decimal = LeadingDecimal(typed[i]);
        // The typed digits are few, so the double holds them exactly and
        // nearbyint's ties-to-even is the rule the fields use.
        if (kTypedBoxes[i].whole) {
            decimal = std::to_string(static_cast<long long>(std::nearbyint(Value(decimal))));
        }
        written[i] = ToQString(decimal);
    }
    return written;
}

// Four digits at most can be typed into a year, so every whole number fits
// 16 bits and plain arithmetic is the program's.
std::optional<std::size_t> FailingCheck(const Texts& written) {
    std::array<double, kTypedBoxes.size()> v{};
    for (std::size_t i = 0; i < written.size(); ++i) v[i] = Value(ToUtf8(written[i]));
    const auto [debt, bonus, rate, term, loanYear, loanMonth, kuriYear, kuriMonth, amount] = v;
    const double c = loanYear * 12 + loanMonth;
    const double d = kuriYear * 12 + kuriMonth;
    const double year = kStartDay.year;
    const bool fails[] = {
        debt < 100 || debt > 9999,
        bonus < 0 || bonus > debt * 0.5,
        rate < 1 || rate > 10,
        term < 10 || term > 50,
        loanYear < year - 50 || loanYear > year,
        loanMonth < 1 || loanMonth > 12,
        kuriMonth < 1 || kuriMonth > 12,
        c + 6 >= d,
        amount < 50 || amount > 300,
        d > c + term * 12,
    };
    for (std::size_t i = 0; i < std::size(fails); ++i) {
        if (fails[i]) return i;
    }
    return std::nullopt;
}

bool WellFormed(const QString& cell, bool grouped) {
    static const QRegularExpression groupedNumber(
        QStringLiteral(R"(^(0|-?[1-9]\d{0,2}(,\d{3})*)$)"));
    static const QRegularExpression plainNumber(QStringLiteral(R"(^(0|-?[1-9]\d*)$)"));
    return (grouped ? groupedNumber : plainNumber).match(cell).hasMatch();
}

}  // namespace harumoa::testing
