#pragma once
// Where the inputs stand in the window: each row of kInputs names a text box
// of the control table, and every text box of the table is an input.

#include <array>
#include <cstddef>
#include <utility>

#include "calc/inputs.h"
#include "window/model/controltable.h"

namespace harumoa {

namespace input_box_table {

template <std::size_t... I>
constexpr std::array<ControlId, sizeof...(I)> BoxesOf(std::index_sequence<I...>) {
    return {*FindControl(kInputs[I].box)...};
}

}  // namespace input_box_table

// Each input's box, looked up by name once, when the program is built: the
// calculate command reaches every box on every run.
inline constexpr auto kInputBoxes =
    input_box_table::BoxesOf(std::make_index_sequence<kInputs.size()>());

constexpr ControlId BoxOf(Input input) { return kInputBoxes[static_cast<std::size_t>(input)]; }
constexpr ControlId BoxOf(const InputEntry& input) { return BoxOf(input.input); }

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
