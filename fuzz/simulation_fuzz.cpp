// Any text in the input boxes and any pattern: a run ends either with exactly
// one of the program's messages, the focus on that check's field and its whole
// text selected, or with all sixteen result cells holding well-formed numbers.
// Every written-back text reads back as itself.
//
// Input: two bytes of the current year offset, one byte of list index, then
// the box texts, in the order of kInputs, separated by '\n'.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "calc/command/inputboxes.h"
#include "calc/command/resultcells.h"
#include "calc/command/simulation.h"
#include "calc/inputs.h"
#include "calc/loaninput.h"
#include "calc/programtitle.h"
#include "platform/message.h"
#include "platform/numbers.h"
#include "platform/today.h"
#include "window/commands/startup.h"
#include "window/model/headlessform.h"

namespace {

using namespace harumoa;

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const int year = 1900 + (data[0] | data[1] << 8) % 300;
    const auto listIndex = static_cast<std::int16_t>(static_cast<std::int8_t>(data[2]) % 3);
    std::vector<std::string> texts(kInputs.size());
    std::size_t box = 0;
    for (std::size_t i = 3; i < size && box < texts.size(); ++i) {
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
    for (std::size_t i = 0; i < texts.size(); ++i) form.SetText(BoxOf(kInputs[i]), texts[i]);
    form.SetListIndex(Ctl("cboSimType"), listIndex);
    RunSimulation(form);

    for (const InputEntry& input : kInputs) {
        const std::string written = form.Text(BoxOf(input));
        Require(NumberText(LeadingNumber(written)) == written);
        if (input.number == Number::kWhole) {
            Require(written.find('.') == std::string::npos);
        }
    }

    if (!shown.empty()) {
        Require(shown.size() == 1);
        Require(shown[0].icon == 48 && shown[0].title == ProgramTitle);
        std::optional<ControlId> match;
        for (const CheckEntry& check : kChecks) {
            if (CheckMessage(check.check, year) == shown[0].text) match = BoxOf(check.field);
        }
        Require(match.has_value());
        const ControlId field = *match;
        Require(form.Focus() == field);
        const auto [start, length] = form.Selection(field);
        Require(start == 0 && static_cast<std::size_t>(length) == CharacterCount(form.Text(field)));
        return 0;
    }

    static const std::regex grouped("-?[0-9]{1,3}(,[0-9]{3})*");
    static const std::regex plain("-?[0-9]+");
    for (const ResultRow& row : kResultRows) {
        const bool isCount = row == kResultRows[2] || row == kResultRows[3];  // years, months
        for (const ControlId cell : row) {
            Require(std::regex_match(form.Caption(cell), isCount ? plain : grouped));
        }
    }
    Require(std::regex_match(form.Caption(kProfitCell), grouped));
    return 0;
}
