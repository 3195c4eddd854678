// How a help page is measured against the view's limits: HTML as Qt reads
// it, so that no markup makes a page measure shallower than the view builds
// it; each limit reached passes and one more fails; and the program's own
// help pages stay far inside every one.
#include "platform/helpviewer/pagelimits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace harumoa {
namespace {

// One row of the table: the page in `html` and the four numbers MeasurePage must give for it.
// `name` also ends up in the test's name through CaseName, so it must stay unique once its
// punctuation has become underscores.
struct Markup {
    const char* name;
    const char* html;
    // The longest chain of elements open at once. In "<div><span><b>x</div><i>y</i>" the </div>
    // meets an open b and closes nothing, so i opens as the fourth level.
    int depth;
    // How many tables lie inside each other, counting those that stray rows and cells bring. In
    // the row with unclosed cells, the second td sits in the first and the next tr in that second
    // td, which makes 3 from a single table tag.
    int tableDepth;
    // Start tags over the whole page, closed or not, with void elements and style itself among
    // them: p, br, img, hr and div make 5.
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
    {"comments and declarations", "<!DOCTYPE html><!-- <div><div> --><?xml x?><p>x</p>", 1, 0, 1,
     0},
    {"a lone '<'", "<p>1 < 2 and 2 <= 3</p>", 1, 0, 1, 0},
    {"style rules, not their comments", "<style>a{b:c}/* d{} */e f{g:h}</style><p>x</p>", 1, 0, 2,
     2},
    {"tags inside style and script are text",
     "<style>/* <div><div> */ p{}</style><script>if(a<b){'<div>'}</script>", 1, 0, 2, 1},
};

class PageMeasureTest : public ::testing::TestWithParam<Markup> {};

TEST_P(PageMeasureTest, CountsAsTheViewBuilds) {
    // EXPECT rather than ASSERT, so that a row that goes wrong shows all four numbers at once.
    const Markup& markup = GetParam();
    const PageMeasure page = MeasurePage(markup.html);
    EXPECT_EQ(page.depth, markup.depth);
    EXPECT_EQ(page.tableDepth, markup.tableDepth);
    EXPECT_EQ(page.elements, markup.elements);
    EXPECT_EQ(page.styleRules, markup.styleRules);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name and refuses
// duplicates. "a '>' inside a quoted value" becomes "a_____inside_a_quoted_value".
std::string CaseName(const ::testing::TestParamInfo<Markup>& info) {
    std::string name;
    // The cast matters because isalnum is undefined for a negative char, which a byte beyond ASCII
    // can be.
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// Without this no row would run. The first one is listed as
// Markup/PageMeasureTest.CountsAsTheViewBuilds/nested_elements.
INSTANTIATE_TEST_SUITE_P(Markup, PageMeasureTest, ::testing::ValuesIn(kMarkup), CaseName);

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// A page of `count` of something, and one of a single more.
struct Edge {
    const char* name;
    // The page must reach its own limit without passing another one first. Each "<table><tr><td>"
    // adds one table but three levels, so the page at kTableDepth passes only while three times
    // that number stays within kDepth.
    std::string (*page)(int count);
    int limit;
    PageFault fault;
};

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
};

class PageLimitTest : public ::testing::TestWithParam<Edge> {};

TEST_P(PageLimitTest, ReachedPassesOneMoreFails) {
    const Edge& edge = GetParam();
    EXPECT_EQ(CheckPage(MeasurePage(edge.page(edge.limit))), PageFault::kNone);
    EXPECT_EQ(CheckPage(MeasurePage(edge.page(edge.limit + 1))), edge.fault);
}

// Replaces spaces only, so the names in kEdges must hold nothing but letters, digits and spaces.
std::string EdgeName(const ::testing::TestParamInfo<Edge>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) name += *c == ' ' ? '_' : *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Limits, PageLimitTest, ::testing::ValuesIn(kEdges), EdgeName);

TEST(PageLimits, StyleSheetsCountTheirRules) {
    // The three are a, the @media block and the f inside it; d is in a comment and does not count.
    EXPECT_EQ(StyleRules("a { b: c }\n/* d { e } */\n@media print { f { g: h } }"), 3);
    // A comment that never closes swallows the rest of the sheet, braces included, which leaves
    // only a.
    EXPECT_EQ(StyleRules("a { b: c } /* never closed { }"), 1);
}

// The program's own pages, as the help file is built from them, use no more
// than a quarter of any limit: a page that grows towards one is seen here
// long before a reader meets the notice.
TEST(PageLimits, TheHelpsOwnPagesStayFarInside) {
    // Counts HTML pages only, so that the check after the loop fails if the folder holds none and
    // nothing was measured.
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HARUMOA_TEST_HELP_PAGES)) {
        const std::string suffix = entry.path().extension().string();
        if (suffix != ".html" && suffix != ".css") continue;
        // Binary, so that the size measured is the size on disk, with no line ends translated.
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string name = entry.path().filename().string();
        if (suffix == ".css") {
            // Four times the measure may equal the limit but not pass it: under a limit of 100, 25
            // would pass and 26 would fail.
            EXPECT_LE(StyleRules(text.str()) * 4, page_limits::kStyleRules) << name;
            EXPECT_LE(text.str().size() * 4, page_limits::kBytes) << name;
            // A style sheet has no elements to measure and must not count as a page.
            continue;
        }
        ++pages;
        const PageMeasure page = MeasurePage(text.str());
        EXPECT_LE(page.bytes * 4, page_limits::kBytes) << name;
        EXPECT_LE(page.depth * 4, page_limits::kDepth) << name;
        EXPECT_LE(page.tableDepth * 4, page_limits::kTableDepth) << name;
        EXPECT_LE(page.elements * 4, page_limits::kElements) << name;
        EXPECT_LE(page.styleRules * 4, page_limits::kStyleRules) << name;
    }
    EXPECT_GT(pages, 0) << "no pages in " << HARUMOA_TEST_HELP_PAGES;
}

}  // namespace
}  // namespace harumoa
