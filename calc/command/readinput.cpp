#include "calc/command/readinput.h"

#include "calc/command/inputboxes.h"
#include "platform/numbers.h"

namespace harumoa {

TypedInput ReadAndWriteBack(FormAccess& window) {
    // Reading changes nothing, so every box is read before the first is
    // written; the list comes last.
    TypedInput in;
    for (const InputEntry& input : kInputs) {
        const double number = LeadingNumber(window.Text(BoxOf(input)));
        in[input.input] = input.number == Number::kWhole ? RoundHalfEven(number) : number;
    }
    in.pattern = window.ListIndex(Ctl("cboSimType"));
    for (const InputEntry& input : kInputs) {
        window.SetText(BoxOf(input), NumberText(in[input.input]));
    }
    return in;
}

}  // namespace harumoa
