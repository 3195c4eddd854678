// The main window's own commands: loading it (the version box first, then
// the pattern list, today's year and month and the caption) and clearing it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport.h"
#include "window/commands/clearform.h"

namespace harumoa {
namespace {

using testing::Box;
using testing::StartedWindowTest;

// Cuts the text at each `end` and keeps empty pieces, so "a\n\r\n\rb" gives "a", "" and "b". `end`
// must not be empty: find would then match at `from` for ever and the loop would not finish.
std::vector<std::string> Lines(const std::string& text, std::string_view end) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size()) {
        lines.push_back(text.substr(from, at - from));
    }
    // What follows the last separator is a line too, even when empty, so n separators give n + 1
    // lines.
    lines.push_back(text.substr(from));
    return lines;
}

// What the window looked like while the version box was open.
struct Snapshot {
    std::size_t items;
    std::string prepaymentYear;
    std::string caption;
};

TEST(StartUp, ShowsTheVersionBoxBeforeTheWindowIsFilled) {
    const ScopedClock clock(testing::kStartDay);
    HeadlessForm form;
    std::vector<Message> messages;
    std::vector<Snapshot> seen;
    // Runs inside FormLoad while the box is up, so it has to copy the window's state then; read
    // after FormLoad, the form would already be filled. It holds references to the form and both
    // vectors, which are therefore declared before the presenter and outlive it.
    const ScopedMessagePresenter presenter([&](const Message& m) {
        messages.push_back(m);
        seen.push_back({form.Items(Ctl("cboSimType")).size(), form.Text(Ctl("txtKuriYYYY")),
                        form.WindowCaption()});
    });

    FormLoad(form);

    // Stops the test here on a wrong count, because seen[0] and messages[0] are read below.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(seen[0].items, 0u);
    EXPECT_EQ(seen[0].prepaymentYear, "");
    EXPECT_EQ(seen[0].caption, "");

    const Message& box = messages[0];
    EXPECT_EQ(box.icon, 64);
    EXPECT_EQ(box.title, "バージョン情報");
    // Lines end in LF then CR, never CR LF: split there, no line holds
    // another line break.
    const std::vector<std::string> lines = Lines(box.text, "\n\r");
    // Six lines closed by a separator plus the last sentence without one make seven; two of the
    // seven are empty.
    ASSERT_EQ(lines.size(), 7u) << box.text;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    EXPECT_EQ(box.text,
              "ハルモア v2.1c\n\r"
              "ハルモア Copyright (C) 2026 ハルモア開発チーム\n\r"
              "\n\r"
              "このソフトは以下のサイトからダウンロードできます。\n\r"
              "https://harumoa.example.org/nv/download/download.html\n\r"
              "\n\r"
              "最初にヘルプをご一読下さい。");
}

// The title the program shows is the version the build carries.
TEST(StartUp, TitleNamesTheProjectsVersion) {
    // The macro has to be a string literal, since it is joined to the one before it at compile
    // time.
    EXPECT_EQ(ProgramTitle, "ハルモア v" HARUMOA_VERSION_NAME);
}

TEST(StartUp, FillsTheWindow) {
    const ScopedClock clock(testing::kStartDay);
    // FormLoad shows the version box first; this presenter drops it.
    const ScopedMessagePresenter quiet([](const Message&) {});
    HeadlessForm form;
    FormLoad(form);

    EXPECT_EQ(form.Text(Ctl("txtKuriYYYY")), "2002");
    EXPECT_EQ(form.Text(Ctl("txtKuriMM")), "8");
    EXPECT_EQ(form.Items(Ctl("cboSimType")),
              (std::vector<std::string>{"毎回の返済額を軽減\uFF01", "残り返済期間を短縮\uFF01"}));
    EXPECT_EQ(form.ListIndex(Ctl("cboSimType")), 0);
    EXPECT_EQ(form.WindowCaption(), ProgramTitle);
    EXPECT_EQ(ProgramTitle, "ハルモア v2.1c");
    EXPECT_EQ(form.Position(), (std::pair<int, int>{300, 300}));
    EXPECT_EQ(form.HelpFile(), "harumoa.hlp");

    // The typed inputs keep their initial texts; every result cell reads 0.
    for (const auto& [box, text] : testing::Inputs{{"txtDebt", "800"},
                                                   {"txtDebtBns", "400"},
                                                   {"txtKinri", "5.7"},
                                                   {"txtPayTrm", "20"},
                                                   {"txtLoanYYYY", "1992"},
                                                   {"txtLoanMM", "8"},
                                                   {"txtDebtKuri", "100"}}) {
        // The prepayment year and month are not in this list because start-up overwrites them with
        // today's date.
        EXPECT_EQ(form.Text(Box(box)), text) << box;
    }
    for (const auto& [cell, caption] : testing::ResultCells(form)) EXPECT_EQ(caption, "0") << cell;

    const ControlId amount = Ctl("txtDebtKuri");
    // Written as plain numbers, so a changed kSystemWindowBackground or kBlue fails here instead
    // of changing both sides alike.
    EXPECT_EQ(form.BackColour(amount), 0x80000005u);
    EXPECT_EQ(form.ForeColour(amount), 0x00FF0000u);
    EXPECT_TRUE(form.TabStop(amount));
}

// `name` becomes the end of the test's name through RowName, so it must be unique among the rows
// and made of letters, digits or underscores.
struct DayCase {
    const char* name;
    Date today;
    const char* year;
    const char* month;
};

class StartUpDay : public ::testing::TestWithParam<DayCase> {};

// August and January must give "8" and "1", not "08" and "01", while December keeps both digits of
// "12".
TEST_P(StartUpDay, PutsTodaysYearAndMonthWithoutLeadingZero) {
    const ScopedClock clock(GetParam().today);
    const ScopedMessagePresenter quiet([](const Message&) {});
    HeadlessForm form;
    FormLoad(form);
    EXPECT_EQ(form.Text(Ctl("txtKuriYYYY")), GetParam().year);
    EXPECT_EQ(form.Text(Ctl("txtKuriMM")), GetParam().month);
}

INSTANTIATE_TEST_SUITE_P(Days, StartUpDay,
                         ::testing::Values(DayCase{"august", {2002, 8, 30}, "2002", "8"},
                                           DayCase{"january", {2010, 1, 31}, "2010", "1"},
                                           DayCase{"december", {1999, 12, 1}, "1999", "12"}),
                         testing::RowName{});

TEST_F(StartedWindowTest, ClearEmptiesEveryInput) {
    // Pattern 1 is chosen so that the index 0 expected below can only come from ClearForm.
    Calculate(testing::kWorkedExample, 1);
    // A message would mean that a check had stopped the run, leaving no results to clear.
    ASSERT_TRUE(messages_.empty());
    // Moves the focus off the loan amount, so that finding it there afterwards shows ClearForm put
    // it back.
    form_.SetFocus(Ctl("txtKinri"));

    ClearForm(form_);

    // The worked example names the prepayment year and month as well, so these must be emptied
    // too, not reset to today.
    for (const auto& [box, text] : testing::kWorkedExample) EXPECT_EQ(Text(box), "") << box;
    EXPECT_EQ(form_.ListIndex(Ctl("cboSimType")), 0);
    for (const auto& [cell, caption] : testing::ResultCells(form_)) EXPECT_EQ(caption, "0") << cell;
    EXPECT_EQ(form_.Focus(), Ctl("txtDebt"));
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace harumoa
