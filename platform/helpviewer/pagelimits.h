#pragma once
// What a help page may ask of the page view. Qt's rich text grows far faster
// than a page does: a word without a break point costs the square of its
// length to lay out, tables within tables twice as much for each level, every
// style rule is matched against every element up its ancestors, and lengths
// past what its fixed point holds keep its layout going forever. A page over
// these limits is never handed to the view, since once there it cannot be
// stopped, and the program would then answer a signal only by its watchdog
// (quitsignals.h), which ends it where it stands.
//
// The largest page of the program's own help holds 11 KB, 146 elements, 6
// levels of nesting and one level of tables, and, with its style sheet of 14
// rules, lengths of 21,000 pixels together, fonts of 20 pixels and cells that
// cover 4. The limits leave room many times over, and keep the worst page
// within them (128 rules that match every element, over 2,000 elements 32
// deep, 64 KiB of one word in the largest font and spacing, or 1,000 cells
// that each cover 32) to a few seconds of work on an ordinary machine.

#include <cstddef>
#include <string_view>

#include "platform/helpviewer/stylelengths.h"

namespace harumoa::page_limits {

// A page, a style sheet or a picture, as stored and once decompressed.
inline constexpr std::size_t kBytes = 64 * 1024;
inline constexpr std::size_t kPictureBytes = 4 * 1024 * 1024;
// Elements within elements, and tables within tables among them.
inline constexpr int kDepth = 32;
inline constexpr int kTableDepth = 4;
inline constexpr int kElements = 2000;
// Over the page's own style sheets and those it links to, together.
inline constexpr int kStyleRules = 128;
// Over the pictures of a page, together; one the size of a 4K screen.
inline constexpr long long kPixels = 3840LL * 2160;
// Style sheets and pictures a page may load.
inline constexpr int kResources = 32;
// Lengths, in pixels (stylelengths.h). A font size, a line height or the
// spacing of letters or words applies to every line or letter: each at most
// this, so that even a line for each of a page's 64 KiB ends far short of
// 2^23 pixels.
inline constexpr double kTextLength = 64;
// A share of a width (a percentage) at most the whole of it.
inline constexpr double kShare = 1;
// Every length of a page together, those of its style sheets and its tables
// counted once for each of its elements (they may apply to every one): an
// eighth of the 2^23 pixels down the page where Qt's layout stops ending.
inline constexpr double kLengths = 1 << 20;
// The cells of its table one cell covers, the columns it spans times the rows:
// a table of cells that span many rows takes Qt seconds to lay out.
inline constexpr double kSpan = 32;

}  // namespace harumoa::page_limits

namespace harumoa {

enum class PageFault {
    kNone,
    kTooLarge,           // over page_limits::kBytes
    kTooDeep,            // over kDepth, or tables over kTableDepth
    kTooManyElements,    // over kElements
    kTooManyStyleRules,  // its own style sheets over kStyleRules
    kTooLong,            // lengths over kTextLength, kShare or kLengths, or a span over kSpan
};

struct PageMeasure {
    std::size_t bytes = 0;
    int depth = 0;  // the deepest element's, counting itself
    int tableDepth = 0;
    int elements = 0;
    int styleRules = 0;  // in the page's <style> elements
    Lengths lengths;     // those of the page's own style sheets included
    double span = 1;     // the most cells one cell covers
};

// A page as Qt's rich text will read it, never shallower and never shorter,
// so that nothing the view would choke on measures small; a well-formed page,
// as the help's own are, measures exactly. The count stops where the page
// passes a limit, which is all there is to know then.
PageMeasure MeasurePage(std::string_view html);

// The first limit the page is over, or kNone.
PageFault CheckPage(const PageMeasure& page);

// Whether lengths (a page's, with the style sheets it links) are within the
// limits.
bool LengthsWithinLimits(const Lengths& lengths);

// The rules of a style sheet: one for each block it opens, comments left
// out, so that a rule is never missed.
int StyleRules(std::string_view css);

}  // namespace harumoa
