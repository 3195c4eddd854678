#include "platform/helpviewer/pagelimits.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace harumoa {
namespace {

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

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

// Where the tag that starts at `from` (just past its name) ends: past its
// '>', quoted attribute values skipped whole.
std::size_t EndOfTag(std::string_view html, std::size_t from) {
    char quote = 0;
    for (std::size_t i = from; i < html.size(); ++i) {
        const char c = html[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return html.size();
}

// Where text that only `</name` ends (a style sheet, a script) ends.
std::size_t EndOfRawText(std::string_view html, std::size_t from, const std::string& name) {
    const std::string closing = "</" + name;
    for (std::size_t i = from; i + closing.size() <= html.size(); ++i) {
        if (html[i] == '<' && Lower(html.substr(i, closing.size())) == closing) return i;
    }
    return html.size();
}

}  // namespace

// Never shallower than Qt's parser: an element closes only when its end tag
// comes while it is the innermost one open (Qt, given the end tag of an outer
// one, closes everything inside it too, and ignores one it closed itself
// already), or where ClosedBy has it; "/>" closes nothing.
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
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            ++i;
            continue;
        }
        if (html.substr(i, 4) == "<!--") {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const bool closing = i + 1 < html.size() && html[i + 1] == '/';
        const std::size_t nameStart = i + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && IsNameCharacter(html[nameEnd])) ++nameEnd;
        if (nameEnd == nameStart) {
            // <!DOCTYPE …>, <?…?> or a lone '<': no element.
            i = (i + 1 < html.size() && (html[i + 1] == '!' || html[i + 1] == '?'))
                    ? EndOfTag(html, i + 1)
                    : i + 1;
            continue;
        }
        const std::string name = Lower(html.substr(nameStart, nameEnd - nameStart));
        const std::size_t tagEnd = EndOfTag(html, nameEnd);
        i = tagEnd;
        if (closing) {
            if (!open.empty() && open.back().name == name) pop();
            continue;
        }
        ++page.elements;
        if (page.elements > page_limits::kElements) break;
        while (!open.empty() && ClosedBy(name, open.back().name)) pop();
        if (name == "style" || name == "script") {
            const std::size_t end = EndOfRawText(html, tagEnd, name);
            if (name == "style") page.styleRules += StyleRules(html.substr(tagEnd, end - tagEnd));
            i = end;
        }
        if (IsVoid(name)) continue;
        const bool startsTable = StartsTable(name, open.empty() ? std::string() : open.back().name);
        open.push_back({name, startsTable});
        if (startsTable) ++tables;
        page.depth = std::max(page.depth, static_cast<int>(open.size()));
        page.tableDepth = std::max(page.tableDepth, tables);
        if (page.depth > page_limits::kDepth || page.tableDepth > page_limits::kTableDepth) break;
    }
    return page;
}

PageFault CheckPage(const PageMeasure& page) {
    if (page.bytes > page_limits::kBytes) return PageFault::kTooLarge;
    if (page.depth > page_limits::kDepth || page.tableDepth > page_limits::kTableDepth) {
        return PageFault::kTooDeep;
    }
    if (page.elements > page_limits::kElements) return PageFault::kTooManyElements;
    if (page.styleRules > page_limits::kStyleRules) return PageFault::kTooManyStyleRules;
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
