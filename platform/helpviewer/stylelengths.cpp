#include "platform/helpviewer/stylelengths.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/helpviewer/asciitext.h"
#include "platform/helpviewer/pagelimits.h"

namespace harumoa {
namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
// Qt's indent width: -qt-block-indent and -qt-list-indent count levels of it.
constexpr double kIndentPixels = 40;

// How a property's numbers are lengths.
enum class Kind {
    kBox,     // margins, paddings, borders, widths, indents: a share is of a width
    kText,    // font size, line height, spacing: each line's or letter's own
    kFont,    // the font shorthand: a number without a unit is a weight
    kLevels,  // Qt's indents: a number without a unit is a level of 40 pixels
    kNone,    // names and counts, no lengths
};

Kind KindOf(const std::string& property) {
    if (property == "font-family" || property == "font-weight" ||
        property == "-qt-list-number-prefix" || property == "-qt-list-number-suffix" ||
        property == "-qt-user-state") {
        return Kind::kNone;
    }
    if (property == "font-size" || property == "line-height" || property == "letter-spacing" ||
        property == "word-spacing") {
        return Kind::kText;
    }
    if (property == "font") return Kind::kFont;
    if (property == "-qt-block-indent" || property == "-qt-list-indent") return Kind::kLevels;
    return Kind::kBox;
}

// Pixels in one of `unit`; a unit Qt does not know counts as a pixel.
double PixelsPer(const std::string& unit) {
    if (unit == "pt") return 4.0 / 3;
    if (unit == "pc") return 16;
    if (unit == "in") return 96;
    if (unit == "cm") return 96 / 2.54;
    if (unit == "mm") return 96 / 25.4;
    if (unit == "q") return 96 / 101.6;
    if (unit == "em" || unit == "ex" || unit == "rem" || unit == "ch") {
        return page_limits::kTextLength;
    }
    return 1;
}

// Adds the length `token` (a number and its unit) of a property of `kind`
// (line-height for `lineHeight`). A token that is no number adds nothing.
void Measure(std::string_view token, Kind kind, bool lineHeight, Lengths& lengths) {
    if (token.find('\\') != std::string_view::npos) {
        // An escape may stand for a digit or a unit: nothing to measure.
        lengths.total = kInfinite;
        return;
    }
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) token.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
    if (error == std::errc::invalid_argument) return;
    const std::string unit = AsciiLower(std::string_view(end, token.data() + token.size() - end));
    if (error == std::errc::result_out_of_range || !std::isfinite(number)) {
        // "inf", "nan", "1e999px": infinite to Qt too, unless what follows is
        // no unit of its, as in a name such as NanumGothic; Qt reads no
        // "infinity".
        const bool infinity = end - token.data() == 8;
        if (!infinity && (unit.empty() || unit == "px" || unit == "pt" || unit == "em" ||
                          unit == "ex" || unit == "%")) {
            lengths.total = lengths.text = lengths.share = kInfinite;
        }
        return;
    }
    number = std::fabs(number);
    double pixels = number * PixelsPer(unit);
    switch (kind) {
        case Kind::kFont:
            if (unit.empty()) return;
            [[fallthrough]];
        case Kind::kText:
            // A share, or a line height without a unit, is of the font.
            if (unit == "%") pixels = number / 100 * page_limits::kTextLength;
            if (unit.empty() && lineHeight) pixels = number * page_limits::kTextLength;
            lengths.text = std::max(lengths.text, pixels);
            break;
        case Kind::kLevels:
            if (unit.empty()) pixels = number * kIndentPixels;
            break;
        case Kind::kNone:
            return;
        case Kind::kBox:
            if (unit == "%") {
                lengths.share = std::max(lengths.share, number / 100);
                return;
            }
            break;
    }
    lengths.total += pixels;
}

// Where the quoted string at `from` ends, past its closing quote.
std::size_t EndOfString(std::string_view text, std::size_t from) {
    const char quote = text[from];
    for (std::size_t i = from + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == quote) {
            return i + 1;
        }
    }
    return text.size();
}

// The numbers of a declaration's value: strings, the insides of functions
// (url(), rgb()), colours and !important hold none that Qt lays out.
void MeasureValue(std::string_view value, Kind kind, bool lineHeight, Lengths& lengths) {
    const auto delimiter = [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) != 0 || c == ',' || c == '/' ||
               c == '(' || c == ')' || c == '"' || c == '\'';
    };
    std::size_t i = 0;
    while (i < value.size()) {
        const char c = value[i];
        if (c == '"' || c == '\'') {
            i = EndOfString(value, i);
        } else if (c == '(') {
            int depth = 0;
            for (; i < value.size(); ++i) {
                if (value[i] == '"' || value[i] == '\'') i = EndOfString(value, i) - 1;
                if (value[i] == '(') ++depth;
                if (value[i] == ')' && --depth == 0) break;
            }
            ++i;
        } else if (delimiter(c)) {
            ++i;
        } else {
            std::size_t end = i;
            while (end < value.size() && !delimiter(value[end])) ++end;
            const std::string_view token = value.substr(i, end - i);
            if (token.front() != '#' && token.front() != '!') {
                Measure(token, kind, lineHeight, lengths);
            }
            i = end;
        }
    }
}

}  // namespace

void Add(Lengths& lengths, const Lengths& more, double times) {
    lengths.total += more.total * times;
    lengths.text = std::max(lengths.text, more.text);
    lengths.share = std::max(lengths.share, more.share);
}

Lengths DeclarationLengths(std::string_view declarations) {
    Lengths lengths;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= declarations.size(); ++i) {
        if (i < declarations.size() && (declarations[i] == '"' || declarations[i] == '\'')) {
            i = EndOfString(declarations, i) - 1;
            continue;
        }
        if (i < declarations.size() && declarations[i] != ';') continue;
        const std::string_view declaration = declarations.substr(start, i - start);
        start = i + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string property = AsciiLower(AsciiTrim(declaration.substr(0, colon)));
        MeasureValue(declaration.substr(colon + 1), KindOf(property), property == "line-height",
                     lengths);
    }
    return lengths;
}

// Every block a '{' opens is read as declarations, up to the next brace:
// the rules inside an @media block too, whose selectors then hold no length.
Lengths StyleSheetLengths(std::string_view css) {
    std::string text;  // without its comments
    for (std::size_t i = 0; i < css.size(); ++i) {
        if (css.substr(i, 2) == "/*") {
            const std::size_t end = css.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            i = end + 1;
            text += ' ';
        } else if (css[i] == '"' || css[i] == '\'') {
            const std::size_t end = EndOfString(css, i);
            text.append(css.substr(i, end - i));
            i = end - 1;
        } else {
            text += css[i];
        }
    }
    Lengths lengths;
    bool inBlock = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
            i = EndOfString(text, i) - 1;
            continue;
        }
        if (i < text.size() && text[i] != '{' && text[i] != '}') continue;
        if (inBlock)
            Add(lengths, DeclarationLengths(std::string_view(text).substr(start, i - start)));
        inBlock = i < text.size() && text[i] == '{';
        start = i + 1;
    }
    return lengths;
}

Lengths AttributeLengths(std::string_view name, std::string_view value) {
    Lengths lengths;
    if (name == "width" || name == "height" || name == "border" || name == "cellspacing" ||
        name == "cellpadding") {
        MeasureValue(value, Kind::kBox, false, lengths);
    }
    return lengths;
}

}  // namespace harumoa
