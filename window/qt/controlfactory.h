#pragma once
// One widget per row of the control table: the kind's Qt widget, named,
// placed and painted as the row says.

#include "window/model/controltable.h"

class QWidget;

namespace harumoa {

// The control's widget, named after it (ControlName), placed and painted.
QWidget* CreateControl(ControlId id, QWidget& parent);

}  // namespace harumoa
