#pragma once
// Colours of the control table on Qt widgets. Table colours are 0x00BBGGRR.
// The form pairs fixed bright backgrounds (light yellow, cyan, white) with the
// system's window and text colours, so those two keep the classic desktop's
// white and black: a dark desktop theme would turn them light on the form's
// own light labels. Menus, message boxes and the help follow the desktop.

#include <QColor>
#include <QPalette>

#include "window/model/controltable.h"

class QWidget;

namespace harumoa {

// kSystemWindowBackground is white, kSystemWindowText black.
QColor ToQColor(Colour colour);

// The palette the form's controls start from, before the table's colours:
// light, whatever the desktop's theme.
QPalette FormPalette();

// Paints the roles that `kind` draws its background or text with; a label
// with kTransparent shows its parent through.
void SetBackColour(QWidget& control, ControlKind kind, Colour colour);
void SetForeColour(QWidget& control, ControlKind kind, Colour colour);

}  // namespace harumoa
