#pragma once
// The main window without a screen: the state of every control of the table,
// in the start-up state of its initial texts and captions. Used by the batch
// runner, the tests and the fuzzers; start-up (FormLoad) runs on it as on the
// Qt window.

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "window/model/form.h"

namespace harumoa {

class HeadlessForm final : public Form {
  public:
    HeadlessForm();

    // Back to the state of a window just made, as if newly constructed, but
    // keeping the memory the texts had, so that a front end that runs start-up
    // again and again need not make a window each time.
    void Reset();

    // To the state of `started` (another window, as start-up left it, say),
    // as if copied from it, but putting back only the controls that either
    // window changed since it was made or reset.
    void ResetTo(const HeadlessForm& started);

    std::string Text(ControlId box) const override;
    void SetText(ControlId box, std::string_view text) override;
    void SetFocus(ControlId box) override;
    void SetSelStart(ControlId box, std::int16_t start) override;
    void SetSelLength(ControlId box, std::int16_t length) override;
    void SetCaption(ControlId label, std::string_view caption) override;
    std::int16_t ListIndex(ControlId list) const override;
    void SetListIndex(ControlId list, std::int16_t index) override;

    void AddItem(ControlId list, std::string_view item) override;
    void SetWindowCaption(std::string_view caption) override;
    void MoveTo(int leftTwips, int topTwips) override;
    void SetBackColour(ControlId control, Colour colour) override;
    void SetForeColour(ControlId control, Colour colour) override;
    void SetTabStop(ControlId control, bool stops) override;
    void SetHelpFile(std::string_view fileName) override;

    // What a person would see.
    const std::string& Caption(ControlId control) const { return state(control).text; }
    const std::vector<std::string>& Items(ControlId list) const { return state(list).items; }
    ControlId Focus() const { return focus_; }
    // Selection start and length in the box.
    std::pair<int, int> Selection(ControlId box) const;
    Colour BackColour(ControlId control) const { return state(control).back; }
    Colour ForeColour(ControlId control) const { return state(control).fore; }
    bool TabStop(ControlId control) const { return state(control).tabStop; }
    const std::string& WindowCaption() const { return windowCaption_; }
    std::pair<int, int> Position() const { return position_; }
    const std::string& HelpFile() const { return helpFile_; }

  private:
    struct ControlState {
        std::string text;  // a text box's text or a label's or button's caption
        std::vector<std::string> items;
        std::int16_t listIndex = -1;
        int selStart = 0;
        int selLength = 0;
        Colour back = 0;
        Colour fore = 0;
        bool tabStop = false;
    };
    // Every change to a control goes through here, so that Reset need only
    // put back the controls that were changed.
    ControlState& state(ControlId id) {
        changed_.set(id.slot());
        return controls_[id.slot()];
    }
    const ControlState& state(ControlId id) const { return controls_[id.slot()]; }

    std::vector<ControlState> controls_;
    std::bitset<kControls.size()> changed_;
    ControlId focus_;
    std::string windowCaption_;
    std::pair<int, int> position_;
    std::string helpFile_;
};

}  // namespace harumoa
