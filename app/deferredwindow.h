#pragma once
// The main window, made when start-up first reaches for it. Start-up's first
// step is the version box, which needs no window: made only after the box is
// closed, the window's controls do not hold the box back, and the user sees
// the same steps in the same order.

#include <memory>

#include "window/qt/mainwindow.h"

namespace harumoa {

class DeferredWindow final : public Form {
  public:
    // The window, made on the first call.
    MainWindow& window() const;
    // The window if it has been made.
    MainWindow* made() const { return window_.get(); }

    std::string Text(ControlId box) const override { return window().Text(box); }
    void SetText(ControlId box, std::string_view text) override { window().SetText(box, text); }
    void SetFocus(ControlId box) override { window().SetFocus(box); }
    void SetSelStart(ControlId box, std::int16_t start) override {
        window().SetSelStart(box, start);
    }
    void SetSelLength(ControlId box, std::int16_t length) override {
        window().SetSelLength(box, length);
    }
    void SetCaption(ControlId label, std::string_view caption) override {
        window().SetCaption(label, caption);
    }
    std::int16_t ListIndex(ControlId list) const override { return window().ListIndex(list); }
    void SetListIndex(ControlId list, std::int16_t index) override {
        window().SetListIndex(list, index);
    }
    void AddItem(ControlId list, std::string_view item) override { window().AddItem(list, item); }
    void SetWindowCaption(std::string_view caption) override { window().SetWindowCaption(caption); }
    void MoveTo(int leftTwips, int topTwips) override { window().MoveTo(leftTwips, topTwips); }
    void SetBackColour(ControlId control, Colour colour) override {
        window().SetBackColour(control, colour);
    }
    void SetForeColour(ControlId control, Colour colour) override {
        window().SetForeColour(control, colour);
    }
    void SetTabStop(ControlId control, bool stops) override { window().SetTabStop(control, stops); }
    void SetHelpFile(std::string_view fileName) override { window().SetHelpFile(fileName); }

  private:
    mutable std::unique_ptr<MainWindow> window_;
};

}  // namespace harumoa
