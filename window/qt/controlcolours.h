#pragma once
// Colours of the control table on Qt widgets. Table colours are 0x00BBGGRR;
// the two system colours take the desktop palette's roles, so a dark or
// high-contrast theme reaches the boxes that ask for them.

#include <QColor>

#include "window/model/controltable.h"

class QWidget;

namespace harumoa {

// kSystemWindowBackground is the palette's Base (behind typed text),
// kSystemWindowText its WindowText.
QColor ToQColor(Colour colour);

// Paints the roles that `kind` draws its background or text with; a label
// with kTransparent shows its parent through.
void SetBackColour(QWidget& control, ControlKind kind, Colour colour);
void SetForeColour(QWidget& control, ControlKind kind, Colour colour);

}  // namespace harumoa
