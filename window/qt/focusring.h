#pragma once
// The keyboard focus, drawn the same way on every control: a ring inside the
// control's own rectangle, so that nothing moves or grows when the focus
// arrives. The application's style draws everything else; on its own it
// draws the default button the same with the focus as without, and marks a
// text box with a thin blue line that hardly stands out from the grey.

class QWidget;

namespace harumoa {

// The ring: 2 px of black, which stands out from the window's light grey and
// from a white box alike.
inline constexpr int kFocusRingWidth = 2;

// Draws the ring on `control` while it has the focus.
void ShowFocusRing(QWidget& control);

}  // namespace harumoa
