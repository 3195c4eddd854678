/*
 * Keeps one record per control, indexed by its slot. Control setters reach it through the
 * non-const state(), which marks the slot in changed_; Reset and ResetTo use the marks to skip
 * controls that still hold the table's values. Focus, window caption, position and help file carry
 * no marks and are put back on every reset.
 */
#include "window/model/headlessform.h"

#include <algorithm>

#include "platform/numbers.h"

namespace harumoa {
namespace {

// The window opens with the focus on the first control of the tab order.
ControlId FirstInTabOrder() {
    // The cast turns a negative tab index into a huge number (-1 becomes 4294967295), so controls
    // outside the tab order come last.
    return *std::ranges::min_element(
        kControlIds, {}, [](ControlId id) { return static_cast<unsigned>(id.entry().tabIndex); });
}

}  // namespace

HeadlessForm::HeadlessForm() : controls_(kControls.size()), focus_(FirstInTabOrder()) {
    // Marks every slot so that this first Reset fills all the records; without marks it would skip
    // them.
    changed_.set();
    Reset();
}

void HeadlessForm::Reset() {
    for (const ControlId id : kControlIds) {
        if (!changed_.test(id.slot())) continue;
        const ControlEntry& entry = id.entry();
        ControlState& s = controls_[id.slot()];
        s.text.assign(entry.caption);
        s.items.clear();
        s.listIndex = -1;
        s.selStart = 0;
        s.selLength = 0;
        s.back = entry.backColour;
        s.fore = entry.foreColour;
        s.tabStop = entry.tabIndex >= 0;
    }
    focus_ = FirstInTabOrder();
    windowCaption_.clear();
    position_ = {kMainForm.designLeft, kMainForm.designTop};
    helpFile_.clear();
    changed_.reset();
}

void HeadlessForm::ResetTo(const HeadlessForm& started) {
    // A control marked in neither window holds the table's values in both. With slot 3 changed
    // here and slot 5 in started, both are copied and only 5 stays marked.
    const auto differing = changed_ | started.changed_;
    for (std::size_t slot = 0; slot < controls_.size(); ++slot) {
        if (differing.test(slot)) controls_[slot] = started.controls_[slot];
    }
    // Taken over, not cleared, so that a later Reset also undoes the state just copied.
    changed_ = started.changed_;
    focus_ = started.focus_;
    windowCaption_ = started.windowCaption_;
    position_ = started.position_;
    helpFile_ = started.helpFile_;
}

std::string HeadlessForm::Text(ControlId box) const { return state(box).text; }

void HeadlessForm::SetText(ControlId box, std::string_view text) {
    ControlState& s = state(box);
    s.text = text;  // never cut: the typing limit is for typing only
    s.selStart = 0;
    s.selLength = 0;
}

void HeadlessForm::SetFocus(ControlId box) { focus_ = box; }

void HeadlessForm::SetSelStart(ControlId box, std::int16_t start) {
    ControlState& s = state(box);
    const int length = static_cast<int>(CharacterCount(s.text));
    s.selStart = std::clamp<int>(start, 0, length);
    s.selLength = 0;
}

void HeadlessForm::SetSelLength(ControlId box, std::int16_t length) {
    ControlState& s = state(box);
    const int textLength = static_cast<int>(CharacterCount(s.text));
    // Measured from the current start, which must be set first, as SetSelStart zeroes the length:
    // with 5 characters and start 3, length 10 becomes 2.
    s.selLength = std::clamp<int>(length, 0, textLength - s.selStart);
}

std::pair<int, int> HeadlessForm::Selection(ControlId box) const {
    return {state(box).selStart, state(box).selLength};
}

void HeadlessForm::SetCaption(ControlId label, std::string_view caption) {
    state(label).text = caption;
}

std::int16_t HeadlessForm::ListIndex(ControlId list) const { return state(list).listIndex; }

void HeadlessForm::SetListIndex(ControlId list, std::int16_t index) {
    ControlState& s = state(list);
    // Items must be added before one is selected: with 3 items, index 2 is kept and 3 gives -1.
    s.listIndex = index >= 0 && static_cast<std::size_t>(index) < s.items.size() ? index : -1;
}

void HeadlessForm::AddItem(ControlId list, std::string_view item) {
    state(list).items.emplace_back(item);
}

void HeadlessForm::SetWindowCaption(std::string_view caption) { windowCaption_ = caption; }
void HeadlessForm::MoveTo(int leftTwips, int topTwips) { position_ = {leftTwips, topTwips}; }
void HeadlessForm::SetBackColour(ControlId control, Colour colour) { state(control).back = colour; }
void HeadlessForm::SetForeColour(ControlId control, Colour colour) { state(control).fore = colour; }
void HeadlessForm::SetTabStop(ControlId control, bool stops) { state(control).tabStop = stops; }
void HeadlessForm::SetHelpFile(std::string_view fileName) { helpFile_ = fileName; }

}  // namespace harumoa
