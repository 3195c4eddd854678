#pragma once
// What a screen reader learns from the window's captions. Qt reads a label
// by its accessible name where it has one (in place of its caption), names a
// list after its current item, and finds a control's caption only through a
// label's buddy, one control per label. Here every link the control table
// makes between a caption and a control is told in both directions: a result
// cell is read by its figure, labelled by its row title and column heading; a
// text box and the list keep Qt's own interfaces and get their heading as
// buddy, or, where the heading also labels a neighbour, through the
// heading's side.

#include <vector>

#include "window/controltable.h"

class QWidget;

namespace harumoa {

// Makes the labels that take part in a link speak through CaptionAccessible.
// Call it before the first control exists; once is enough, more is harmless.
void InstallCaptionAccessibility();

// Tells a label created from `id` which row of the table it is; before its
// text is set, which already asks for its interface.
void MarkControl(QWidget& control, ControlId id);

// Gives each caption that labels a text box or the list that control as buddy
// (the first in the table, where the caption labels two). `controls` is in
// the order of kControls.
void LinkCaptions(const std::vector<QWidget*>& controls);

}  // namespace harumoa
