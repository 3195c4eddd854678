/*
 * Works out from typed texts what a calculation should write back and which check should stop it.
 * LeadingDecimal reduces a text to a plain ASCII decimal, and WrittenBack applies it to each box
 * and rounds the whole-number ones. FailingCheck expects those written-back texts rather than the
 * raw ones, because Value parses ASCII only. The index it returns follows kChecks, the order in
 * which Checks() lists its messages.
 */
#include "inputoracle.h"

#include <QChar>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/qt/qtstring.h"
#include "tests/testsupport.h"

namespace harumoa::testing {

namespace {

// Folds full-width forms to ASCII, so '７' gives '7'; 0 marks a character that ends the number.
char NumberCharacter(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return static_cast<char>(u);
    if (u >= u'０' && u <= u'９') return static_cast<char>('0' + (u - u'０'));
    if (u == u'.' || u == u'．') return '.';
    if (u == u'-' || u == u'－') return '-';
    if (u == u'+' || u == u'＋') return '+';
    return 0;
}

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
            // A second point ends the number: "1.2.3" reads as 1.2.
            point = true;
        } else {
            break;
        }
    }
    // If every digit is zero the search gives npos, which empties the string here, and npos + 1
    // wraps to 0 and does the same below. "007.50" leaves "7" and "5".
    whole.erase(0, whole.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    // Returning before the sign is added keeps "-0.0" from becoming "-0".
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

// Gives 0 when nothing parses. from_chars takes no leading '+', and LeadingDecimal never emits
// one.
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
            // "2.5" becomes "2" and "3.5" becomes "4"; the integer cast also turns the -0.0 from
            // "-0.5" into "0".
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
    // Relies on the Input enumerators numbering the boxes in kTypedBoxes order.
    const auto value = [&v](Input input) { return v[static_cast<std::size_t>(input)]; };
    const auto bound = [&](Bound b) {
        switch (b.kind) {
            case Bound::Kind::kShareOfDebt:
                return value(Input::kDebt) * b.value;
            case Bound::Kind::kYearsFromNow:
                return kStartDay.year + b.value;
            case Bound::Kind::kFixed:
                break;
        }
        return b.value;
    };
    // Dates become month counts: 2020/4 is 2020 * 12 + 4 = 24244.
    const double c = value(Input::kContractYear) * 12 + value(Input::kContractMonth);
    const double d = value(Input::kPrepaymentYear) * 12 + value(Input::kPrepaymentMonth);
    for (std::size_t i = 0; i < kChecks.size(); ++i) {
        const CheckEntry& entry = kChecks[i];
        bool fails = false;
        if (entry.isRange()) {
            // Both bounds are themselves allowed.
            fails = value(entry.field) < bound(entry.low) || value(entry.field) > bound(entry.high);
        } else if (entry.check == Check::kHalfYearPaid) {
            // With a contract in 2020/4, prepayment in 2020/10 (24250) still fails and 2020/11
            // passes.
            fails = c + 6 >= d;
        } else if (entry.check == Check::kWithinTerm) {
            // With a one-year term from 2020/4, 2021/4 passes and 2021/5 fails.
            fails = d > c + value(Input::kTerm) * 12;
        } else {
            // A check added to the table without a rule here stops the test instead of counting as
            // passed.
            throw std::logic_error("the input model has no rule for check " + std::to_string(i));
        }
        if (fails) return i;
    }
    return std::nullopt;
}

// Zero is its own alternative, since the other requires a first digit from 1 to 9.
bool WellFormed(const QString& cell, bool grouped) {
    static const QRegularExpression groupedNumber(
        QStringLiteral(R"(^(0|-?[1-9]\d{0,2}(,\d{3})*)$)"));
    static const QRegularExpression plainNumber(QStringLiteral(R"(^(0|-?[1-9]\d*)$)"));
    return (grouped ? groupedNumber : plainNumber).match(cell).hasMatch();
}

}  // namespace harumoa::testing
