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

#include "window/model/controltable.h"

class QLabel;
class QWidget;

namespace harumoa {

// Tells a label created from `id` which row of the table it is, so that it
// speaks through the interface here. Qt chooses a label's interface when
// anything first asks for it, and QLabel asks as soon as its text is set: so
// this comes first.
void MarkCaption(QLabel& label, ControlId id);

// Gives a caption the text box or list it labels as buddy, the first in the
// table where it labels two. The control table lists a caption after the
// boxes it labels, so they are among its siblings by the time it joins the
// window.
void LinkCaption(QLabel& caption, ControlId id);

}  // namespace harumoa
