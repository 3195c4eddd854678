#pragma once
// The text boxes a run reads, one row a box (what it holds, how it is read,
// how many characters a person may type), and their values as read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace harumoa {

// The text boxes, in the order they are read, written back and cleared.
enum class Input : std::uint8_t {
    kDebt,              // D, 10,000 yen
    kBonusDebt,         // Bn, the part repaid by bonus instalments, 10,000 yen
    kRate,              // R, percent a year
    kTerm,              // T, years
    kContractYear,      // LY
    kContractMonth,     // LM
    kPrepaymentYear,    // KY
    kPrepaymentMonth,   // KM
    kPrepaymentAmount,  // K, 10,000 yen
};

// How a box's text is read: as typed, or rounded half to even to a whole
// number (which must also fit 16 bits).
enum class Number : std::uint8_t { kDecimal, kWhole };

struct InputEntry {
    Input input;
    std::string_view box;  // the text box's name in the window
    Number number;
    int typingLimit;  // the most characters a person may type or paste
};

inline constexpr std::array kInputs{
    InputEntry{Input::kDebt, "txtDebt", Number::kDecimal, 4},
    InputEntry{Input::kBonusDebt, "txtDebtBns", Number::kDecimal, 4},
    InputEntry{Input::kRate, "txtKinri", Number::kDecimal, 5},
    InputEntry{Input::kTerm, "txtPayTrm", Number::kWhole, 2},
    InputEntry{Input::kContractYear, "txtLoanYYYY", Number::kWhole, 4},
    InputEntry{Input::kContractMonth, "txtLoanMM", Number::kWhole, 2},
    InputEntry{Input::kPrepaymentYear, "txtKuriYYYY", Number::kWhole, 4},
    InputEntry{Input::kPrepaymentMonth, "txtKuriMM", Number::kWhole, 2},
    InputEntry{Input::kPrepaymentAmount, "txtDebtKuri", Number::kDecimal, 3},
};

constexpr const InputEntry& EntryOf(Input input) {
    return kInputs[static_cast<std::size_t>(input)];
}

// Each box's value as read: amounts in 10,000 yen, the rate in percent a
// year. The whole-number values are already rounded half to even but may lie
// outside 16 bits, since a program can put any text into a box.
struct TypedInput {
    std::array<double, kInputs.size()> values{};
    std::int16_t pattern = 0;  // S: 0 lowers every instalment, others shorten the term

    constexpr double& operator[](Input input) { return values[static_cast<std::size_t>(input)]; }
    constexpr double operator[](Input input) const {
        return values[static_cast<std::size_t>(input)];
    }
};

namespace input_table_checks {

consteval bool BoxesInEnumOrder() {
    for (std::size_t i = 0; i < kInputs.size(); ++i) {
        if (static_cast<std::size_t>(kInputs[i].input) != i) return false;
    }
    return true;
}
static_assert(BoxesInEnumOrder(), "a box out of its enum's order");

}  // namespace input_table_checks

}  // namespace harumoa
