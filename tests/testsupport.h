#pragma once
// What the calculation tests share: the main window as start-up leaves it on a
// fixed day, every message box recorded instead of shown, and the result
// cells read back by their names.

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <locale>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/command/inputboxes.h"
#include "calc/command/resultcells.h"
#include "calc/command/simulation.h"
#include "calc/inputs.h"
#include "calc/loaninput.h"
#include "calc/programtitle.h"
#include "platform/message.h"
#include "platform/today.h"
#include "window/commands/startup.h"
#include "window/model/headlessform.h"

namespace harumoa::testing {

// The day every run of these tests sees unless a test says otherwise.
inline constexpr Date kStartDay{2002, 8, 30};

// A box's texts to type before a run, by box name.
using Inputs = std::vector<std::pair<std::string_view, std::string_view>>;

// Result cells by name, "lblPayMon(0)" ... "lblPayAll(2)", "lblProfit".
using Cells = std::map<std::string, std::string>;

inline ControlId Box(std::string_view name) {
    const auto id = FindControl(name);
    if (!id) throw std::invalid_argument("no control " + std::string(name));
    return *id;
}

// Every result cell's caption, by name.
template <class Window>
Cells ResultCells(const Window& window) {
    Cells cells;
    for (const ResultRow& row : kResultRows) {
        for (const ControlId cell : row) cells[ControlName(cell)] = window.Caption(cell);
    }
    cells[ControlName(kProfitCell)] = window.Caption(kProfitCell);
    return cells;
}

// The whole result table, row by row, each row as its three columns.
using Row = std::array<std::string_view, kResultColumns>;
inline Cells Table(Row monthly, Row bonus, Row years, Row months, Row total,
                   std::string_view profit) {
    Cells cells;
    const std::array<Row, 5> rows{monthly, bonus, years, months, total};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t i = 0; i < kResultColumns; ++i) {
            cells[ControlName(kResultRows[r][i])] = std::string(rows[r][i]);
        }
    }
    cells[ControlName(kProfitCell)] = std::string(profit);
    return cells;
}

// The main window right after start-up on kStartDay, with the version box of
// start-up already closed (and forgotten).
class StartedWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FormLoad(form_);
        messages_.clear();
    }

    void Type(const Inputs& inputs) {
        for (const auto& [box, text] : inputs) form_.SetText(Box(box), text);
    }
    void SelectPattern(std::int16_t index) { form_.SetListIndex(Ctl("cboSimType"), index); }
    std::string Text(std::string_view box) const { return form_.Text(Box(box)); }

    // Types the inputs over the start-up texts and calculates.
    void Calculate(const Inputs& inputs = {}, std::int16_t pattern = 0) {
        Type(inputs);
        SelectPattern(pattern);
        RunSimulation(form_);
    }

    ScopedClock clock_{kStartDay};
    std::vector<Message> messages_;
    ScopedMessagePresenter presenter_{[this](const Message& m) { messages_.push_back(m); }};
    HeadlessForm form_;
};

template <class Case>
class StartedWindowTestWithParam : public StartedWindowTest,
                                   public ::testing::WithParamInterface<Case> {};

// Test names from the rows' own names.
struct RowName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

// The worked example: a loan of 800万円 (400万円 of it by bonus instalments)
// at 5.7 % over 20 years from August 1992, 100万円 prepaid in September 2002.
inline const Inputs kWorkedExample{
    {"txtDebt", "800"},      {"txtDebtBns", "400"},   {"txtKinri", "5.7"},
    {"txtPayTrm", "20"},     {"txtLoanYYYY", "1992"}, {"txtLoanMM", "8"},
    {"txtKuriYYYY", "2002"}, {"txtKuriMM", "9"},      {"txtDebtKuri", "100"}};

// The worked example with some boxes typed differently.
inline Inputs WorkedWith(const Inputs& changes) {
    Inputs inputs = kWorkedExample;
    for (const auto& [box, text] : changes) {
        for (auto& input : inputs) {
            if (input.first == box) input.second = text;
        }
    }
    return inputs;
}

// A run that fails one check on kStartDay: the check's message, then the
// focus in its field with the whole (written-back) text selected.
struct CheckCase {
    std::string name;
    Inputs changes;  // over the worked example
    Check check;
    std::string_view fieldText;  // the field's text as written back

    std::string message() const { return CheckMessage(check, kStartDay.year); }
    std::string field() const { return ControlName(BoxOf(EntryOf(check).field)); }
};

// Its result table for both patterns, to the yen.
inline const Cells kWorkedExampleLower =
    Table({"27,969", "22,493", "5,476"}, {"168,878", "135,735", "33,143"}, {"10", "10", "0"},
          {"0", "0", "0"}, {"6,733,840", "5,413,860", "1,319,980"}, "319,980");
inline const Cells kWorkedExampleShorter =
    Table({"27,969", "27,969", "0"}, {"168,878", "168,878", "0"}, {"10", "7", "2"}, {"0", "6", "6"},
          {"6,733,840", "5,050,380", "1,683,460"}, "683,460");

// A German-style locale (decimal comma, '.' grouping) for as long as it lives,
// in both the C library and the C++ global locale. The build makes one into
// the build tree, and CTest points LOCPATH at it; available() is false when
// none could be had.
class ScopedGermanLocale {
  public:
    ScopedGermanLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name) == nullptr) continue;
            if (std::string_view(std::localeconv()->decimal_point) == ",") {
                try {
                    previous_ = std::locale::global(std::locale(name));
                    available_ = true;
                    return;
                } catch (const std::runtime_error&) {
                }
            }
            std::setlocale(LC_ALL, "C");
        }
    }
    ~ScopedGermanLocale() {
        if (!available_) return;
        std::locale::global(previous_);
        std::setlocale(LC_ALL, "C");
    }
    ScopedGermanLocale(const ScopedGermanLocale&) = delete;
    ScopedGermanLocale& operator=(const ScopedGermanLocale&) = delete;

    bool available() const { return available_; }
    static constexpr const char* kMissing =
        "no German locale (de_DE.UTF-8): run the tests through ctest, which points "
        "LOCPATH at the one the build makes";

  private:
    bool available_ = false;
    std::locale previous_;
};

}  // namespace harumoa::testing
