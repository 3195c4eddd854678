#pragma once
// The window model as the calculation sees it: a window reference whose
// controls are reached by name (ControlId) and whose few properties are read
// and written one by one. The headless window and the Qt window implement it.
//
//   typed text -> FormAccess -> RunSimulation / ClearForm -> captions
//
// Texts are UTF-8. Selection positions count characters as the window does
// (UTF-16 code units, see CharacterCount).

#include <cstdint>
#include <string>
#include <string_view>

#include "window/model/controltable.h"

namespace harumoa {

class FormAccess {
  public:
    virtual ~FormAccess() = default;

    // Text boxes.
    virtual std::string Text(ControlId box) const = 0;
    virtual void SetText(ControlId box, std::string_view text) = 0;
    virtual void SetFocus(ControlId box) = 0;
    virtual void SetSelStart(ControlId box, std::int16_t start) = 0;
    virtual void SetSelLength(ControlId box, std::int16_t length) = 0;

    // Labels.
    virtual void SetCaption(ControlId label, std::string_view caption) = 0;

    // The drop-down list; -1 means nothing is selected.
    virtual std::int16_t ListIndex(ControlId list) const = 0;
    virtual void SetListIndex(ControlId list, std::int16_t index) = 0;
};

}  // namespace harumoa
