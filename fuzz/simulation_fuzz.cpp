// Any text in the nine boxes and any pattern: a run ends either with exactly
// one of the program's messages, the focus on that check's field and its whole
// text selected, or with all sixteen result cells holding well-formed numbers.
// Every written-back text reads back as itself.
//
// Input: two bytes of the current year offset, one byte of list index, then
// the nine box texts separated by '\n'.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "calc/programtitle.h"
#include "calc/simulation.h"
#include "platform/message.h"
#include "platform/numbers.h"
#include "platform/today.h"
#include "window/headlessform.h"
#include "window/startup.h"

namespace {

using namespace harumoa;

constexpr bool kWholeNumber[] = {false, false, false, true, true, true, true, true, false};

struct Expected {
    std::string text;
    std::string_view field;
};

std::vector<Expected> Messages(int year) {
    return {
        {"計算可能な借入額の範囲は 100万円～9999万円 です", "txtDebt"},
        {"計算可能なボーナス分借入額の範囲は 借入額の50%以下 です", "txtDebtBns"},
        {"計算可能な金利の範囲は 1～10％ です", "txtKinri"},
        {"計算可能な返済期間の範囲は 10～50年 です", "txtPayTrm"},
        {"計算可能なローン契約の範囲は " + std::to_string(year - 50) + "～" + std::to_string(year) +
             " です",
         "txtLoanYYYY"},
        {"ローン契約締結の月が正しく入力されていません", "txtLoanMM"},
        {"繰り上げ予定の月が正しく入力されていません", "txtKuriMM"},
        {"半年以上返済していないローンに対しては計算できません", "txtKuriYYYY"},
        {"計算可能な繰り上げ額の範囲は 50～300万円 です", "txtDebtKuri"},
        {"繰り上げ予定の年月がローンの返済期間を過ぎています", "txtKuriYYYY"},
    };
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int year = 1900 + (data[0] | data[1] << 8) % 300;
    const auto listIndex = static_cast<std::int16_t>(static_cast<std::int8_t>(data[2]) % 3);
    std::vector<std::string> texts(9);
    std::size_t box = 0;
    for (std::size_t i = 3; i < size && box < 9; ++i) {
        if (data[i] == '\n') {
            ++box;
        } else {
            texts[box] += static_cast<char>(data[i]);
        }
    }

    std::vector<Message> shown;
    ScopedMessagePresenter presenter([&](const Message& m) { shown.push_back(m); });
    ScopedClock clock(Date{year, 8, 30});
    HeadlessForm form;
    FormLoad(form);
    shown.clear();
    for (std::size_t i = 0; i < 9; ++i) form.SetText(kTextBoxes[i], texts[i]);
    form.SetListIndex(Ctl("cboSimType"), listIndex);
    RunSimulation(form);

    for (std::size_t i = 0; i < 9; ++i) {
        const std::string written = form.Text(kTextBoxes[i]);
        Require(NumberText(LeadingNumber(written)) == written);
        if (kWholeNumber[i]) Require(written.find('.') == std::string::npos);
    }

    if (!shown.empty()) {
        Require(shown.size() == 1);
        Require(shown[0].icon == 48 && shown[0].title == ProgramTitle);
        std::optional<Expected> match;
        for (const Expected& e : Messages(year)) {
            if (e.text == shown[0].text) match = e;
        }
        Require(match.has_value());
        const ControlId field = *FindControl(match->field);
        Require(form.Focus() == field);
        const auto [start, length] = form.Selection(field);
        Require(start == 0 && static_cast<std::size_t>(length) == CharacterCount(form.Text(field)));
        return 0;
    }

    static const std::regex grouped("-?[0-9]{1,3}(,[0-9]{3})*");
    static const std::regex plain("-?[0-9]+");
    for (const std::string_view row : kResultArrays) {
        const bool isCount = row == "lblPayTrmYer" || row == "lblPayTrmMon";
        for (int i = 0; i < 3; ++i) {
            const std::string& caption = form.Caption(*FindControl(row, i));
            Require(std::regex_match(caption, isCount ? plain : grouped));
        }
    }
    Require(std::regex_match(form.Caption(Ctl("lblProfit")), grouped));
    return 0;
}
