#pragma once
// The whole main window as start-up and the commands use it: FormAccess plus
// the operations that only start-up needs. Both the headless and the Qt
// window implement it, so start-up runs the same code for both.

#include <string_view>

#include "window/model/formaccess.h"

namespace harumoa {

class Form : public FormAccess {
  public:
    virtual void AddItem(ControlId list, std::string_view item) = 0;
    virtual void SetWindowCaption(std::string_view caption) = 0;
    virtual void MoveTo(int leftTwips, int topTwips) = 0;
    virtual void SetBackColour(ControlId control, Colour colour) = 0;
    virtual void SetForeColour(ControlId control, Colour colour) = 0;
    virtual void SetTabStop(ControlId control, bool stops) = 0;
    virtual void SetHelpFile(std::string_view fileName) = 0;
};

}  // namespace harumoa
