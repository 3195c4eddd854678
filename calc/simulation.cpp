/*
 * Carries one run from the input boxes to either a message or the filled result cells. The texts
 * are read and written back first, then checked, and only input that passes reaches the
 * calculation.
 */
#include "calc/simulation.h"

#include <algorithm>
#include <variant>

#include "calc/loaninput.h"
#include "calc/programtitle.h"
#include "calc/resultcaptions.h"
#include "calc/results.h"
#include "platform/message.h"
#include "platform/numbers.h"
#include "platform/today.h"

namespace harumoa {
namespace {

void Report(FormAccess& window, const CheckFailure& failure) {
    ShowMessage(failure.message, kIconExclamation, ProgramTitle);
    window.SetFocus(failure.field);
    window.SetSelStart(failure.field, 0);
    // Measured on the box's present text, after the write-back, and capped at 32767 because the
    // selection length is a 16-bit number.
    const std::size_t length = CharacterCount(window.Text(failure.field));
    window.SetSelLength(failure.field,
                        static_cast<std::int16_t>(std::min<std::size_t>(length, 32767)));
}

}  // namespace

void RunSimulation(FormAccess& window) {
    const TypedInput typed = ReadAndWriteBack(window);
    const auto checked = CheckInput(typed, Today().year);
    if (const auto* failure = std::get_if<CheckFailure>(&checked)) {
        Report(window, *failure);
        return;
    }
    ShowResults(window, ComputeResults(std::get<LoanInput>(checked)).shown);
}

}  // namespace harumoa
