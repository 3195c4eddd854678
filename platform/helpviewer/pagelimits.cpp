#include "platform/helpviewer/pagelimits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/helpviewer/asciitext.h"

namespace harumoa {
namespace {

bool OneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The elements that Qt's parser never lets hold anything. Any other name,
// one it does not know included, may hold what follows it.
bool IsVoid(const std::string& name) { return OneOf(name, {"br", "hr", "img", "meta", "link"}); }

// Whether a new `name` closes the open element `open` on top of it, as Qt's
// parser does: a paragraph, a list item or a term ends where the next starts.
// Qt closes these further up, and table rows and cells too, but never fewer.
bool ClosedBy(const std::string& name, const std::string& open) {
    if (name == "p" || name == "li") return open == name;
    if (name == "dt" || name == "dd") return open == "dt" || open == "dd";
    return false;
}

// Whether `name`, opened inside `parent`, starts a table of its own: a table
// does, and so does a row or cell where no table holds it, for which Qt makes
// one.
bool StartsTable(const std::string& name, const std::string& parent) {
    if (name == "table") return true;
    if (OneOf(name, {"thead", "tbody", "tfoot", "caption"})) return parent != "table";
    if (name == "tr") return !OneOf(parent, {"table", "thead", "tbody", "tfoot"});
    if (name == "td" || name == "th") return parent != "tr";
    return false;
}

// The bytes of the white space character at `i` of UTF-8 text, as
// QChar::isSpace has it (Unicode's separators among them), or 0.
std::size_t SpaceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t at) {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    };
    const unsigned first = byte(i);
    if (first == ' ' || (first >= 0x09 && first <= 0x0d)) return 1;
    if (first == 0xc2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xa0)) return 2;
    if (first == 0xe1 && byte(i + 1) == 0x9a && byte(i + 2) == 0x80) return 3;  // U+1680
    if (first == 0xe2 && byte(i + 1) == 0x80) {
        const unsigned last = byte(i + 2);  // U+2000-200A, U+2028, U+2029, U+202F
        if ((last >= 0x80 && last <= 0x8a) || last == 0xa8 || last == 0xa9 || last == 0xaf) {
            return 3;
        }
    }
    if (first == 0xe2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9f) return 3;  // U+205F
    if (first == 0xe3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) return 3;  // U+3000
    return 0;
}

// `code` as UTF-8; what is no character at all as U+FFFD.
void AppendCharacter(std::string& text, unsigned long code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xc0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xe0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x110000) {
        text += static_cast<char>(0xf0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        text += "\xef\xbf\xbd";
    }
}

// The character reference just past the '&' at `from`, as Qt reads one: up
// to 8 characters before its ';', no space. Appends what it stands for and
// gives where it ends; gives `from` for none, the '&' then standing for itself.
// Of the names only those of ASCII characters matter here; any other stands
// for a character that is no digit, no sign and no space.
std::size_t Reference(std::string_view text, std::size_t from, std::string& into) {
    const std::size_t semicolon = text.find(';', from);
    if (semicolon == std::string_view::npos || semicolon == from || semicolon - from > 8) {
        return from;
    }
    const std::string_view name = text.substr(from, semicolon - from);
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (SpaceAt(name, i) != 0) return from;
    }
    static constexpr std::pair<std::string_view, char> kAscii[] = {
        {"amp", '&'}, {"AMP", '&'},  {"lt", '<'},   {"LT", '<'},    {"gt", '>'},
        {"GT", '>'},  {"quot", '"'}, {"QUOT", '"'}, {"apos", '\''},
    };
    for (const auto& [known, character] : kAscii) {
        if (name == known) {
            into += character;
            return semicolon + 1;
        }
    }
    if (name.size() > 1 && name[0] == '#') {
        std::string_view digits = name.substr(1);
        int base = 10;
        if (digits[0] == 'x' || digits[0] == 'X') {
            digits.remove_prefix(1);
            base = 16;
        }
        if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
        unsigned long code = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, base);
        if (error != std::errc() || end != digits.data() + digits.size()) return from;
        AppendCharacter(into, code);
        return semicolon + 1;
    }
    into += "\xef\xbf\xbd";
    return semicolon + 1;
}

// Qt's own reading of a tag, from its '<' to its '>': a name and attributes,
// each a word, quoted or not, with character references resolved (except
// between single quotes, where a quote after a backslash does not end it).
class TagReader {
  public:
    TagReader(std::string_view html, std::size_t at) : html_(html), at_(at) {}

    std::size_t at() const { return at_; }
    bool startsWith(std::string_view text) const { return html_.substr(at_, text.size()) == text; }
    bool atSpace() const { return SpaceAt(html_, at_) != 0; }
    void skip(std::size_t bytes) { at_ = std::min(html_.size(), at_ + bytes); }

    void skipSpace() {
        while (const std::size_t space = SpaceAt(html_, at_)) at_ += space;
    }

    // Past the next '>', whatever stands before it.
    void skipPastTagEnd() {
        const std::size_t end = html_.find('>', at_);
        at_ = end == std::string_view::npos ? html_.size() : end + 1;
    }

    std::string word() {
        std::string word;
        if (startsWith("\"")) {
            for (++at_; at_ < html_.size();) {
                const char c = html_[at_++];
                if (c == '"') break;
                append(word, c);
            }
        } else if (startsWith("'")) {
            for (++at_; at_ < html_.size();) {
                const char c = html_[at_++];
                if (c == '\'' && html_[at_ - 2] != '\\') break;
                word += c;
            }
        } else {
            while (at_ < html_.size()) {
                const char c = html_[at_];
                if (c == '>' || c == '<' || c == '=' ||
                    (c == '/' && html_.substr(at_ + 1, 1) == ">") || atSpace()) {
                    break;
                }
                ++at_;
                append(word, c);
            }
        }
        return word;
    }

    // The attributes, up to the '>' or '/' that ends them; a name without a
    // value stands for "1".
    std::vector<std::pair<std::string, std::string>> attributes() {
        std::vector<std::pair<std::string, std::string>> attributes;
        while (at_ < html_.size()) {
            skipSpace();
            if (startsWith(">") || startsWith("/")) break;
            std::string name = AsciiLower(word());
            if (name.empty()) break;
            std::string value = "1";
            skipSpace();
            if (startsWith("=")) {
                ++at_;
                skipSpace();
                value = word();
            }
            if (!value.empty()) attributes.emplace_back(std::move(name), std::move(value));
        }
        return attributes;
    }

  private:
    void append(std::string& word, char c) {
        if (c == '&') {
            const std::size_t end = Reference(html_, at_, word);
            if (end != at_) {
                at_ = end;
                return;
            }
        }
        word += c;
    }

    std::string_view html_;
    std::size_t at_;
};

// Text as Qt reads it between tags, character references resolved.
std::string Resolved(std::string_view text) {
    std::string resolved;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const std::size_t end = Reference(text, i + 1, resolved);
            if (end != i + 1) {
                i = end - 1;
                continue;
            }
        }
        resolved += text[i];
    }
    return resolved;
}

// The columns or rows of a span attribute, never fewer than Qt reads.
double Span(const std::string& value) {
    const std::string_view text = value;
    const std::size_t start = text.find_first_not_of(" \t\n\r\f\v+-");
    if (start == std::string_view::npos) return 1;
    double span = 1;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), span);
    if (error == std::errc::invalid_argument) return 1;
    if (error != std::errc() || !std::isfinite(span)) {
        return std::numeric_limits<double>::infinity();
    }
    return std::max(1.0, std::fabs(span));
}

}  // namespace

// Never shallower than Qt's parser: an element closes only when its end tag
// comes while it is the innermost one open (Qt, given the end tag of an outer
// one, closes everything inside it too, and ignores one it closed itself
// already), or where ClosedBy has it; "/>" closes nothing. Tags are read as
// Qt reads them, inside style sheets and scripts too.
PageMeasure MeasurePage(std::string_view html) {
    PageMeasure page;
    page.bytes = html.size();
    if (page.bytes > page_limits::kBytes) return page;
    struct Open {
        std::string name;
        bool startsTable;
    };
    std::vector<Open> open;
    int tables = 0;
    const auto pop = [&] {
        if (open.back().startsTable) --tables;
        open.pop_back();
    };
    // Lengths once, and those that may apply to every element (style sheets
    // and tables).
    Lengths own;
    Lengths shared;
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            ++i;
            continue;
        }
        TagReader tag(html, i + 1);
        tag.skipSpace();
        if (tag.startsWith("!")) {
            tag.skip(1);
            if (tag.startsWith("--")) {
                const std::size_t end = html.find("-->", tag.at() + 2);
                i = end == std::string_view::npos ? html.size() : end + 3;
            } else {
                tag.skipPastTagEnd();
                i = tag.at();
            }
            continue;
        }
        if (tag.startsWith("/")) {
            tag.skip(1);
            const std::string name = AsciiLower(AsciiTrim(tag.word()));
            tag.skipPastTagEnd();
            i = tag.at();
            if (!open.empty() && open.back().name == name) pop();
            continue;
        }
        const std::string name = AsciiLower(tag.word());
        std::vector<std::pair<std::string, std::string>> attributes;
        if (tag.atSpace()) attributes = tag.attributes();
        tag.skipPastTagEnd();
        i = tag.at();
        ++page.elements;
        if (page.elements > page_limits::kElements) break;

        // A table's lengths (its cell padding, say) apply to every cell.
        Lengths& lengths = name == "table" ? shared : own;
        double columns = 1;
        double rows = 1;
        for (const auto& [key, value] : attributes) {
            if (key == "style") {
                Add(lengths, DeclarationLengths(value));
            } else if (key == "colspan") {
                columns = Span(value);
            } else if (key == "rowspan") {
                rows = Span(value);
            } else {
                Add(lengths, AttributeLengths(key, value));
            }
        }
        page.span = std::max(page.span, columns * rows);
        if (name == "style") {
            // Qt's style sheet is the text up to the next tag, and none at all
            // unless that is the sheet's end tag.
            const std::string css = Resolved(html.substr(i, html.find('<', i) - i));
            page.styleRules += StyleRules(css);
            Add(shared, StyleSheetLengths(css));
        }

        while (!open.empty() && ClosedBy(name, open.back().name)) pop();
        // Qt gives an element without a name no children.
        if (name.empty() || IsVoid(name)) continue;
        const bool startsTable = StartsTable(name, open.empty() ? std::string() : open.back().name);
        open.push_back({name, startsTable});
        if (startsTable) ++tables;
        page.depth = std::max(page.depth, static_cast<int>(open.size()));
        page.tableDepth = std::max(page.tableDepth, tables);
        if (page.depth > page_limits::kDepth || page.tableDepth > page_limits::kTableDepth) break;
    }
    page.lengths = own;
    Add(page.lengths, shared, std::max(page.elements, 1));
    return page;
}

bool LengthsWithinLimits(const Lengths& lengths) {
    // Written so that a length that is not a number is never within.
    return lengths.total <= page_limits::kLengths && lengths.text <= page_limits::kTextLength &&
           lengths.share <= page_limits::kShare;
}

PageFault CheckPage(const PageMeasure& page) {
    if (page.bytes > page_limits::kBytes) return PageFault::kTooLarge;
    if (page.depth > page_limits::kDepth || page.tableDepth > page_limits::kTableDepth) {
        return PageFault::kTooDeep;
    }
    if (page.elements > page_limits::kElements) return PageFault::kTooManyElements;
    if (page.styleRules > page_limits::kStyleRules) return PageFault::kTooManyStyleRules;
    if (!LengthsWithinLimits(page.lengths) || page.span > page_limits::kSpan) {
        return PageFault::kTooLong;
    }
    return PageFault::kNone;
}

int StyleRules(std::string_view css) {
    int rules = 0;
    for (std::size_t i = 0; i < css.size(); ++i) {
        if (css.substr(i, 2) == "/*") {
            const std::size_t end = css.find("*/", i + 2);
            if (end == std::string_view::npos) break;
            i = end + 1;
        } else if (css[i] == '{') {
            ++rules;
        }
    }
    return rules;
}

}  // namespace harumoa
