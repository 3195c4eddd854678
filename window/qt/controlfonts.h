#pragma once
// The two fonts of the window. Each asks for the face the layout names and,
// where that face is not installed, gets a close relative: an installed
// Japanese gothic (IPAGothic, then Noto Sans CJK JP) for "ＭＳ ゴシック",
// Liberation Serif (same widths) for "Times New Roman".

#include <QFont>

#include "window/model/controltable.h"

namespace harumoa {

QFont ControlFont(FontFace face);

}  // namespace harumoa
