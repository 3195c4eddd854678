#pragma once
// The two fonts of the window, each named by the installed face that draws
// it: the first Japanese gothic of kGothicFamilies for the layout's
// "ＭＳ ゴシック", and for its "Times New Roman" that face or Liberation
// Serif (the same widths), whose notice takes its Japanese words from the
// gothic. A font named by a face that is not installed, or given stand-ins,
// costs a search through every installed font (fontconfig's sort) each time
// Qt loads it for a script, which the first paint waited on; named as found,
// the first match is the one drawn, and only the notice, which mixes two
// faces, has a fallback list.
//
// The gothics differ in how far their glyphs reach above and below the
// baseline, and a bordered label, at the layout's height, has room for 15
// pixels of glyph inside its border. So the gothic is drawn at the layout's
// size or, for a face whose glyphs reach further (Noto Sans CJK JP), at as
// much less as it takes for the window's captions and figures to fit, and
// for as many digits as may be typed into each box to show whole in it; and
// the captions are placed by where their ink lies (CaptionMargin), not by
// the face's ascent.

#include <QFont>
#include <array>
#include <string_view>

#include "window/model/controltable.h"

namespace harumoa {

// In the order they are chosen: IPAGothic, which the package installs, then
// the other gothics whose digits and Latin letters are half as wide as their
// ideographs, like the layout's (Noto CJK's Mono face comes in the same file
// as its Sans), then those whose are proportional and wider.
inline constexpr std::array<std::string_view, 5> kGothicFamilies{
    "IPAGothic", "VL Gothic", "Noto Sans Mono CJK JP", "IPAexGothic", "Noto Sans CJK JP"};

QFont ControlFont(FontFace face);

// The margin a label in `face` keeps inside its border (QLabel::setMargin).
// A caption is laid out from the top, its baseline the font's ascent below
// the margin, and drawn no further than the margin; the margin is the
// layout's (one pixel inside a border, none for the borderless notice) where
// the glyphs' ink then fits, and otherwise the nearest at which it does: a
// negative one where a tall ascent would push the ink below the bottom
// border, a larger one where the notice's Japanese glyphs reach above the
// serif's ascent.
int CaptionMargin(FontFace face);

}  // namespace harumoa
