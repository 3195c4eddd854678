// How a help page is measured against the view's limits: HTML as Qt reads
// it, so that no markup makes a page measure shallower than the view builds
// it; each limit reached passes and one more fails; and the program's own
// help pages stay far inside every one.
#include "platform/helpviewer/pagelimits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace harumoa {
namespace {

// One page and the four counts MeasurePage must give for it. The name also becomes part of the
// test's name through CaseName.
struct Markup {
    const char* name;
    const char* html;
    // The greatest number of elements open at the same time. An end tag that does not name the
    // innermost open element closes nothing: in "<div><span><b>x</div><i>", the </div> leaves all
    // three open, so <i> sits at depth 4.
    int depth;
    // Levels of tables, including those opened by a row or cell that stands where no table holds
    // it directly. In "<table><tr><td>a<td>b<tr><th>c", the second <td> starts table 2 inside the
    // first cell and the second <tr> starts table 3 inside that one, hence 3.
    int tableDepth;
    // Elements opened over the whole page, whether or not they are open together: three paragraphs
    // that close each other are 3 elements at depth 1.
    int elements;
    int styleRules;
};

const Markup kMarkup[] = {
    {"nested elements", "<div><div><b>x</b></div></div>", 3, 0, 3, 0},
    {"unclosed elements stay open", "<div><div><div>x", 3, 0, 3, 0},
    {"an end tag closes only the innermost element", "<div><span><b>x</div><i>y</i>", 4, 0, 4, 0},
    {"stray closing tags", "</div></p><b>x</b>", 1, 0, 1, 0},
    {"names in any case", "<DIV><div>x</DIV></div><Div>", 2, 0, 3, 0},
    {"list items close each other", "<ul><li>a<li>b<li>c</ul>", 2, 0, 4, 0},
    {"lists in list items nest", "<ul><li><ul><li><ul><li>x", 6, 0, 6, 0},
    {"unclosed cells and rows are tables of their own", "<table><tr><td>a<td>b<tr><th>c</table>", 6,
     3, 6, 0},
    {"rows and cells outside a table", "<tr><td><tr/><td/>x", 4, 2, 4, 0},
    {"tables in cells nest", "<table><tr><td><table><tr><td>x</table></table>", 6, 2, 6, 0},
    {"paragraphs close each other", "<p>a<p>b<p>c", 1, 0, 3, 0},
    {"void elements hold nothing, '/>' closes nothing", "<p>a<br>b<img src=x><hr/><div/></p>", 2, 0,
     5, 0},
    {"elements Qt lets hold what follows", "<wbr><input><source>x", 3, 0, 3, 0},
    {"a '>' inside a quoted value", "<a title=\"x>y\" alt='>'><b>z</b></a>", 2, 0, 2, 0},
    // Qt makes an element of <?xml …?> (of a name it does not know), and of
    // "< 2 …" up to the next '>', which is that of </p>.
    {"comments and declarations", "<!DOCTYPE html><!-- <div><div> --><?xml x?><p>x</p>", 2, 0, 2,
     0},
    {"a lone '<'", "<p>1 < 2 and 2 <= 3</p>", 2, 0, 2, 0},
    {"space after '<'", "< table>< tr>< td>x", 3, 1, 3, 0},
    {"a quoted name", "<\"table\"><\"tr\"><\"td\">x", 3, 1, 3, 0},
    {"a name from character references", "<&#116;able><tr><&#x74;d>x", 3, 1, 3, 0},
    {"a '/' ends the attributes, the next '>' the tag", "<table / title=\"<table><tr><td>\">x", 3,
     1, 3, 0},
    {"an escaped quote inside single quotes", "<p title='\\'><div>'><b>x", 2, 0, 2, 0},
    {"style rules, not their comments", "<style>a{b:c}/* d{} */e f{g:h}</style><p>x</p>", 1, 0, 2,
     2},
    // Qt reads tags there as anywhere, and then takes no style sheet at all;
    // "<b){'<div>" is one element to it.
    {"tags inside style and script",
     "<style>/* <div><div> */ p{}</style><script>if(a<b){'<div>'}</script>", 5, 0, 5, 0},
};

class PageMeasureTest : public ::testing::TestWithParam<Markup> {};

// The checks are EXPECT, not ASSERT, so one run reports every count of a row that is off, which
// helps to tell a nesting mistake from a counting one.
TEST_P(PageMeasureTest, CountsAsTheViewBuilds) {
    const Markup& markup = GetParam();
    const PageMeasure page = MeasurePage(markup.html);
    EXPECT_EQ(page.depth, markup.depth);
    EXPECT_EQ(page.tableDepth, markup.tableDepth);
    EXPECT_EQ(page.elements, markup.elements);
    EXPECT_EQ(page.styleRules, markup.styleRules);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so everything else
// is replaced: "a lone '<'" becomes "a_lone____". Names in the table must still differ after that,
// because duplicate test names are refused.
std::string CaseName(const ::testing::TestParamInfo<Markup>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 0x7F.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Markup, PageMeasureTest, ::testing::ValuesIn(kMarkup), CaseName);

// Lengths as Qt lays them out, in pixels: a page with a table's padding
// counts it for each of its elements, a style sheet's too.
struct Length {
    const char* name;
    const char* html;
    // The sum of the page's lengths, where some count once per element: a cellpadding of 3 on a
    // page of three elements plus one width of 10 gives 3 * 3 + 10 = 19.
    double total;
    // The largest font size or line height, not their sum: a 12pt font (16 pixels) beside a line
    // height of 150% gives 1.5 * kFont here, while both go into the total.
    double text;
    // The largest percentage of a width, as a fraction: 50% on the table and 120% on its cell give
    // 1.2, not 1.7.
    double share;
    // Columns times rows spanned by a cell, and 1 when nothing on the page sets a span.
    double span;
};

// Expected where a length cannot be given a finite value. "nanpx" must come out as infinity too,
// since a NaN would never compare equal, not even to itself.
constexpr double kInfinite = std::numeric_limits<double>::infinity();
// Relative units are measured against this font, whatever font the page sets. An ex counts as a
// whole font, so 1.5em and 1ex together make 2.5 * kFont.
constexpr double kFont = page_limits::kTextLength;  // the largest

const Length kLengthCases[] = {
    {"inline styles count once", "<p style=\"margin: 2px 4px\">x</p>", 6, 0, 0, 1},
    {"a table's lengths count for every element",
     "<table cellpadding=\"3\"><tr><td width=\"10\">x</td></tr></table>", 3 * 3 + 10, 0, 0, 1},
    {"a style sheet's count for every element",
     "<style>p { margin-top: 1px }</style><p>x</p><p>y</p>", 3, 0, 0, 1},
    {"units in pixels", "<p style=\"margin: 3pt 1in 0.5pc 0\">x</p>", 4 + 96 + 8, 0, 0, 1},
    {"em and ex as the largest font", "<p style=\"text-indent: 1.5em; margin-left: 1ex\">",
     2.5 * kFont, 0, 0, 1},
    {"shares of a width", "<table width=\"50%\"><tr><td style=\"width: 120%\">x", 0, 0, 1.2, 1},
    {"fonts and lines", "<p style=\"font-size: 12pt; line-height: 150%\">x", 16 + 1.5 * kFont,
     1.5 * kFont, 0, 1},
    {"a line height without a unit is of the font", "<p style=\"line-height: 0.5\">x", 0.5 * kFont,
     0.5 * kFont, 0, 1},
    {"a font's weight is no length", "<p style=\"font: bold 700 12px serif\">x", 12, 12, 0, 1},
    {"Qt's indents in levels of 40 pixels", "<p style=\"-qt-block-indent: 2\">x", 80, 0, 0, 1},
    {"colours, strings, functions and !important hold none",
     "<p style=\"color: #123456; font-family: '99999'; background: url(9999.png) rgb(255, 0, 0); "
     "margin-left: 1px !important\">x",
     1, 0, 0, 1},
    {"signs, spaces and exponents", "<table cellspacing=\" +1e3 \" border=\"-5\">", 1005, 0, 0, 1},
    {"character references", "<td style=\"padding: &#49;&#x30;px\">x", 10, 0, 0, 1},
    {"an escape is not measured", "<p style=\"margin: 1\\65 8px\">x", kInfinite, 0, 0, 1},
    {"infinite", "<table cellpadding=\"inf\">", kInfinite, kInfinite, kInfinite, 1},
    {"not a number", "<p style=\"padding: nanpx\">x", kInfinite, kInfinite, kInfinite, 1},
    {"names that start like a number",
     "<p style=\"font: 12px NanumGothic, Infinity; font-family: 1e9; font-weight: 900\">x", 12, 12,
     0, 1},
    {"spans", "<table><tr><td colspan=\"20480\" rowspan=\"3\">x", 0, 0, 0, 20480 * 3},
    {"attributes Qt reads no length from", "<p title=\"1e9\" align=\"9999\">x", 0, 0, 0, 1},
};

class PageLengthTest : public ::testing::TestWithParam<Length> {};

TEST_P(PageLengthTest, MeasuresAsTheViewLaysOut) {
    const Length& length = GetParam();
    const PageMeasure page = MeasurePage(length.html);
    // EXPECT_DOUBLE_EQ allows for rounding in the last few bits and still takes two equal
    // infinities as equal, which the rows with kInfinite rely on.
    EXPECT_DOUBLE_EQ(page.lengths.total, length.total);
    EXPECT_DOUBLE_EQ(page.lengths.text, length.text);
    EXPECT_DOUBLE_EQ(page.lengths.share, length.share);
    EXPECT_DOUBLE_EQ(page.span, length.span);
}

std::string LengthName(const ::testing::TestParamInfo<Length>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Lengths, PageLengthTest, ::testing::ValuesIn(kLengthCases), LengthName);

// The sheet is passed as bare CSS with no page around it, so its lengths are added once and not
// multiplied by any elements.
TEST(PageLimits, StyleSheetsCountTheirLengths) {
    const Lengths lengths = StyleSheetLengths(
        "/* p { margin: 9px } */ p { margin: 1px; font-size: 20px }\n"
        "@media print { td { padding: 2px } } a:hover { width: 3px; line-height: 50% }");
    // The 9px is in a comment and adds nothing, while the 2px inside the print block counts like
    // any other rule.
    EXPECT_DOUBLE_EQ(lengths.total, 1 + 20 + 2 + 3 + 0.5 * kFont);
    // The larger of 20 pixels and half of kFont, so this expectation holds only while kTextLength
    // is at least 40.
    EXPECT_DOUBLE_EQ(lengths.text, 0.5 * kFont);
}

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// A page of `count` of something, and one of a single more.
struct Edge {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what varies
    // has to come in through count.
    std::string (*page)(int count);
    // The largest count that must still pass. It is taken from page_limits, so the pages grow or
    // shrink with the limits.
    int limit;
    PageFault fault;
};

// A row's page must stay within the other limits at its own limit, or CheckPage would not return
// kNone there. The nested tables open three elements per level, for example, so kDepth has to be
// at least three times kTableDepth. The share limit is a fraction while the page writes percent,
// hence the factor of 100.
const Edge kEdges[] = {
    {"elements nested", [](int n) { return Repeat("<div>", n); }, page_limits::kDepth,
     PageFault::kTooDeep},
    {"tables nested", [](int n) { return Repeat("<table><tr><td>", n); }, page_limits::kTableDepth,
     PageFault::kTooDeep},
    {"elements", [](int n) { return Repeat("<b>x</b>", n); }, page_limits::kElements,
     PageFault::kTooManyElements},
    {"style rules", [](int n) { return "<style>" + Repeat("p{}", n) + "</style>"; },
     page_limits::kStyleRules, PageFault::kTooManyStyleRules},
    {"bytes", [](int n) { return std::string(static_cast<std::size_t>(n), 'x'); },
     static_cast<int>(page_limits::kBytes), PageFault::kTooLarge},
    {"font size", [](int n) { return "<p style=\"font-size: " + std::to_string(n) + "px\">"; },
     static_cast<int>(page_limits::kTextLength), PageFault::kTooLong},
    {"share", [](int n) { return "<hr width=\"" + std::to_string(n) + "%\">"; },
     static_cast<int>(page_limits::kShare * 100), PageFault::kTooLong},
    {"lengths together",
     [](int n) { return "<p style=\"margin-top: " + std::to_string(n) + "px\">"; },
     static_cast<int>(page_limits::kLengths), PageFault::kTooLong},
    {"span", [](int n) { return "<td colspan=\"" + std::to_string(n) + "\">"; },
     static_cast<int>(page_limits::kSpan), PageFault::kTooLong},
};

class PageLimitTest : public ::testing::TestWithParam<Edge> {};

TEST_P(PageLimitTest, ReachedPassesOneMoreFails) {
    const Edge& edge = GetParam();
    EXPECT_EQ(CheckPage(MeasurePage(edge.page(edge.limit))), PageFault::kNone);
    EXPECT_EQ(CheckPage(MeasurePage(edge.page(edge.limit + 1))), edge.fault);
}

// Only spaces are replaced here, so a new name in kEdges may hold nothing but letters, digits and
// spaces.
std::string EdgeName(const ::testing::TestParamInfo<Edge>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) name += *c == ' ' ? '_' : *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Limits, PageLimitTest, ::testing::ValuesIn(kEdges), EdgeName);

TEST(PageLimits, StyleSheetsCountTheirRules) {
    // The three are a, the @media block itself and the f inside it; d is in a comment.
    EXPECT_EQ(StyleRules("a { b: c }\n/* d { e } */\n@media print { f { g: h } }"), 3);
    // An unclosed comment runs to the end of the sheet, so the braces after it add no rule.
    EXPECT_EQ(StyleRules("a { b: c } /* never closed { }"), 1);
}

// The program's own pages, as the help file is built from them, use no more
// than a quarter of any limit (of the text's lengths a third: their headings
// are of 15 points, 20 pixels): a page that grows towards one is seen here
// long before a reader meets the notice. Each page is taken with every style
// sheet of the help, whose rules may apply to each of its elements.
TEST(PageLimits, TheHelpsOwnPagesStayFarInside) {
    // Binary mode keeps the bytes as they are on disk, so the sizes compared with kBytes are those
    // of the files.
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    };
    // Gathers the lengths of the help's style sheets. Directory order is unspecified, so pages are
    // only listed in the first loop and measured once this sum is complete.
    Lengths sheets;
    std::vector<std::filesystem::path> pages;
    // Only the folder itself is read, not its subfolders, and suffixes are compared with their
    // case.
    for (const auto& entry : std::filesystem::directory_iterator(HARUMOA_TEST_HELP_PAGES)) {
        const std::string suffix = entry.path().extension().string();
        if (suffix == ".html") pages.push_back(entry.path());
        if (suffix != ".css") continue;
        const std::string text = read(entry.path());
        const std::string name = entry.path().filename().string();
        // Rules and bytes are held to a quarter for each sheet separately; only the lengths are
        // summed across sheets.
        EXPECT_LE(StyleRules(text) * 4, page_limits::kStyleRules) << name;
        EXPECT_LE(text.size() * 4, page_limits::kBytes) << name;
        Add(sheets, StyleSheetLengths(text));
    }
    // Without this, a folder with no pages would pass, since the loop below would check nothing.
    EXPECT_FALSE(pages.empty()) << "no pages in " << HARUMOA_TEST_HELP_PAGES;
    for (const std::filesystem::path& path : pages) {
        const std::string name = path.filename().string();
        PageMeasure page = MeasurePage(read(path));
        EXPECT_LE(page.bytes * 4, page_limits::kBytes) << name;
        EXPECT_LE(page.depth * 4, page_limits::kDepth) << name;
        EXPECT_LE(page.tableDepth * 4, page_limits::kTableDepth) << name;
        EXPECT_LE(page.elements * 4, page_limits::kElements) << name;
        EXPECT_LE(page.styleRules * 4, page_limits::kStyleRules) << name;
        // Has to come before the checks of lengths below. The sheets are weighted by the page's
        // element count, so a margin of 1px in a sheet adds 200 pixels to the total of a page with
        // 200 elements.
        Add(page.lengths, sheets, page.elements);
        EXPECT_LE(page.lengths.total * 4, page_limits::kLengths) << name;
        EXPECT_LE(page.lengths.text * 3, page_limits::kTextLength) << name;
        EXPECT_LE(page.lengths.share * 4, page_limits::kShare) << name;
        EXPECT_LE(page.span * 4, page_limits::kSpan) << name;
    }
}

}  // namespace
}  // namespace harumoa
