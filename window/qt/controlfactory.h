#pragma once
// One widget per row of the control table: the kind's Qt widget, named,
// placed and painted as the row says.

#include <QString>

#include "window/controltable.h"

class QWidget;

namespace harumoa {

// The object name: the control's name, and its index for the result arrays
// ("lblPayMon(1)").
QString ObjectName(const ControlSpec& entry);

QWidget* CreateControl(const ControlSpec& entry, QWidget& parent);

}  // namespace harumoa
