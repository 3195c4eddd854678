/*
 * Runs one calculation from the input boxes to the result cells. The boxes are rewritten before
 * the checks, so a failed check selects the normalised text. A failure returns before ShowResults,
 * leaving the result cells untouched.
 */
#include "calc/command/simulation.h"

#include <algorithm>
#include <variant>

#include "calc/command/inputboxes.h"
#include "calc/command/readinput.h"
#include "calc/command/showresults.h"
#include "calc/loaninput.h"
#include "calc/programtitle.h"
#include "calc/results.h"
#include "platform/message.h"
#include "platform/numbers.h"
#include "platform/today.h"

namespace harumoa {
namespace {

void Report(FormAccess& window, const CheckFailure& failure) {
    ShowMessage(failure.message, kIconExclamation, ProgramTitle);
    const ControlId field = BoxOf(EntryOf(failure.check).field);
    window.SetFocus(field);
    window.SetSelStart(field, 0);
    const std::size_t length = CharacterCount(window.Text(field));
    // The length is capped before the cast: 40000 characters select 32767 instead of wrapping to a
    // negative number.
    window.SetSelLength(field, static_cast<std::int16_t>(std::min<std::size_t>(length, 32767)));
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
