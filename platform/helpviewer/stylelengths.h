#pragma once
// The lengths a help page asks of the view, as Qt's rich text reads them from
// an attribute (cellpadding="3", width="50%") or a style declaration
// (padding: 3px), measured in pixels: a point 4/3 of one, an inch 96, and an
// em or ex, which Qt takes from the font, as many as the largest font a page
// may ask for (page_limits::kTextLength). Qt lays a page out in fixed point,
// 1/64 of a pixel in 32 bits, and with Qt 6.4 a cell padded by 2^25 pixels, or
// lines that reach 2^23 pixels down the page, keep its layout going forever.
//
// A length measures never less than Qt may read it: a number with an exponent
// or none, infinite or not a number, a unit Qt ignores, a character reference
// or an escape in place of a digit; what cannot be measured is infinite.

#include <string_view>

namespace harumoa {

struct Lengths {
    // Every absolute length, in pixels.
    double total = 0;
    // The largest font size, line height or spacing of letters or words,
    // which apply to each line or letter, in pixels.
    double text = 0;
    // The largest share of a width (a percentage; 1 is the whole).
    double share = 0;
};

// Adds `more` to `lengths`, its total `times` over (a style sheet's rule or a
// table's cell padding may apply to every element).
void Add(Lengths& lengths, const Lengths& more, double times = 1);

// The lengths of a style attribute's declarations ("margin: 2px; ...").
Lengths DeclarationLengths(std::string_view declarations);

// The lengths of a style sheet's rules, each counted once.
Lengths StyleSheetLengths(std::string_view css);

// The length of an attribute Qt reads as one (width, height, border,
// cellspacing, cellpadding); nothing for any other.
Lengths AttributeLengths(std::string_view name, std::string_view value);

}  // namespace harumoa
