// Writes, for each loan read from standard input, the quantities of the
// calculation that the help pages quote besides the window's figures, as one
// JSON object a line, for the help's build-time check:
//   harumoa_helpfigures YEAR < LOANS
// A loan is a line of fields NAME=VALUE separated by blanks: each text box by
// its name with its value as the window writes it back, and cboSimType with
// the pattern's list index. A loan that fails a check gets {"error": MESSAGE},
// the message as the window shows it in YEAR.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/inputs.h"
#include "calc/loaninput.h"
#include "calc/results.h"
#include "helppages/chart/balances.h"
#include "platform/tooloptions.h"

using namespace harumoa;

namespace {

bool ReadNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Every box and the pattern once each; nothing else.
bool ReadLoan(const std::string& line, TypedInput& typed) {
    std::istringstream fields(line);
    std::array<bool, kInputs.size() + 1> seen{};
    std::string field;
    while (fields >> field) {
        const std::size_t equals = field.find('=');
        if (equals == std::string::npos) return false;
        const std::string_view name = std::string_view(field).substr(0, equals);
        double value = 0;
        if (!ReadNumber(std::string_view(field).substr(equals + 1), value)) return false;
        std::size_t index = kInputs.size();
        for (const InputEntry& entry : kInputs) {
            if (entry.box == name) index = static_cast<std::size_t>(entry.input);
        }
        if (index == kInputs.size()) {
            if (name != "cboSimType" || (value != 0 && value != 1)) return false;
            typed.pattern = static_cast<std::int16_t>(value);
        } else {
            typed.values[index] = value;
        }
        if (seen[index]) return false;
        seen[index] = true;
    }
    for (const bool given : seen) {
        if (!given) return false;
    }
    return true;
}

// A quotient of no finite value (a loan the instalments never repay) is null.
void Write(const char* key, double value, bool first = false) {
    std::printf("%s\"%s\":", first ? "" : ",", key);
    if (std::isfinite(value)) {
        std::printf("%.17g", value);
    } else {
        std::printf("null");
    }
}

// The months that repay F with A unrounded: the quotient that MonthsToRepay
// rounds up to G.
double MonthsUnrounded(const LoanInput& loan, const Quantities& q) {
    const double rate = loan.rate / 12;
    const double d = q.A - q.F / 100 * rate;
    return std::log(q.A / d) / std::log(1 + rate / 100);
}

void WriteFigures(const LoanInput& loan) {
    const Results results = ComputeResults(loan);
    const Quantities& q = results.quantities;
    Write("C", q.C, true);
    Write("E", q.E);
    Write("Nm", q.Nm);
    Write("Nb", q.Nb);
    Write("Lm", q.Lm);
    Write("Lb", q.Lb);
    Write("C2", q.C2);
    Write("E2", q.E2);
    Write("A", q.A);
    Write("F", q.F);
    Write("G", q.G);
    Write("Gunrounded", MonthsUnrounded(loan, q));
    // The shortened loan as the picture draws it: A every month, the last
    // month only what is left. A prepayment that leaves nothing owed has no
    // such schedule.
    std::vector<double> owed;
    try {
        owed = chart::PatternBalances(loan).back().owed;
    } catch (const std::exception&) {
        return;
    }
    if (owed.size() < 2) return;
    const double growth = 1 + loan.rate / 12 / 100;
    double paid = 0;
    for (std::size_t month = 1; month < owed.size(); ++month) {
        paid += owed[month - 1] * growth - owed[month];
    }
    Write("lastPayment", owed[owed.size() - 2] * growth);
    Write("schedulePaid", paid);
    // The saving as the result table reckons it, but with what this schedule
    // pays in place of the shortened term's total.
    Write("scheduleSaving", results.shown.total[kCurrent] - paid - loan.prepaymentAmount * 10000);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto status = harumoa::AnswerToolOptions(argc, argv, "harumoa_helpfigures",
                                                       "harumoa_helpfigures YEAR < LOANS")) {
        return *status;
    }
    int year = 0;
    const std::string_view yearText = argc == 2 ? argv[1] : "";
    const auto [end, error] =
        std::from_chars(yearText.data(), yearText.data() + yearText.size(), year);
    if (argc != 2 || error != std::errc() || end != yearText.data() + yearText.size()) {
        std::fprintf(stderr, "usage: harumoa_helpfigures YEAR < LOANS\n");
        return 2;
    }
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        TypedInput typed;
        if (!ReadLoan(line, typed)) {
            std::fprintf(stderr,
                         "harumoa_helpfigures: line %d does not give each box and cboSimType "
                         "once as NAME=NUMBER\n",
                         number);
            return 1;
        }
        const auto checked = CheckInput(typed, year);
        std::printf("{");
        if (const auto* failure = std::get_if<CheckFailure>(&checked)) {
            std::printf("\"error\":\"%s\"", failure->message.c_str());
        } else {
            WriteFigures(std::get<LoanInput>(checked));
        }
        std::printf("}\n");
    }
    std::fflush(stdout);
    return std::ferror(stdout) ? 1 : 0;
}
