#pragma once
// Where the inputs stand in the window: each row of kInputs names a text box
// of the control table, and every text box of the table is an input.

#include "calc/inputs.h"
#include "window/model/controltable.h"

namespace harumoa {

constexpr ControlId BoxOf(const InputEntry& input) { return *FindControl(input.box); }
constexpr ControlId BoxOf(Input input) { return BoxOf(EntryOf(input)); }

// The input a text box holds, if it holds one.
constexpr const InputEntry* InputIn(ControlId box) {
    for (const InputEntry& input : kInputs) {
        if (BoxOf(input) == box) return &input;
    }
    return nullptr;
}

namespace input_box_checks {

consteval bool InputsAreTheTextBoxes() {
    for (const InputEntry& input : kInputs) {
        const auto box = FindControl(input.box);
        if (!box || box->entry().kind != ControlKind::TextBox) return false;
    }
    for (const ControlId id : kControlIds) {
        if (id.entry().kind != ControlKind::TextBox) continue;
        bool held = false;
        for (const InputEntry& input : kInputs) held = held || BoxOf(input) == id;
        if (!held) return false;
    }
    return true;
}
static_assert(InputsAreTheTextBoxes(), "kInputs and the control table's text boxes disagree");

}  // namespace input_box_checks

}  // namespace harumoa
