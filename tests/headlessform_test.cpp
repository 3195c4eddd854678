// A headless window that was reset is a window just made: whatever was done
// to it before, each property a caller can read is as a new window has it,
// and start-up and runs on it come out as on a new one. The batch runner
// depends on this, since it resets one window for every line.

#include "window/model/headlessform.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/command/simulation.h"
#include "platform/message.h"
#include "platform/today.h"
#include "testsupport.h"
#include "window/commands/clearform.h"
#include "window/commands/startup.h"

namespace harumoa {
namespace {

using testing::kWorkedExample;

// Everything a caller can read of the window, one property a line.
std::vector<std::string> Observed(const HeadlessForm& form) {
    // The tests compare windows only through these lines. A property added to HeadlessForm has to
    // be added here too, or a Reset that forgets it goes unnoticed.
    std::vector<std::string> lines;
    // Takes any values that can be streamed and puts a blank before each, so one helper serves
    // texts, numbers, colours and pairs. The leading name tells a failed comparison's reader which
    // property differs.
    const auto add = [&](const std::string& what, const auto&... values) {
        std::ostringstream line;
        line << what;
        ((line << ' ' << values), ...);
        lines.push_back(line.str());
    };
    // Every control is asked for every property, whatever its kind, so a value left on a control
    // that does not normally use it shows up as well.
    for (const ControlId id : kControlIds) {
        const std::string name = ControlName(id);
        add(name + " caption", form.Caption(id));
        add(name + " text", form.Text(id));
        std::string items;
        // The bar follows each item, so a list holding one empty item reads "|" and differs from
        // an empty list.
        for (const std::string& item : form.Items(id)) items += item + "|";
        add(name + " items", items);
        add(name + " list index", form.ListIndex(id));
        add(name + " selection", form.Selection(id).first, form.Selection(id).second);
        add(name + " colours", form.BackColour(id), form.ForeColour(id));
        add(name + " tab stop", form.TabStop(id));
    }
    add("focus", ControlName(form.Focus()));
    add("window caption", form.WindowCaption());
    add("position", form.Position().first, form.Position().second);
    add("help file", form.HelpFile());
    return lines;
}

struct Use {
    const char* name;
    std::function<void(HeadlessForm&)> apply;
};

// Prints the case's name, as the function it holds has no readable form.
void PrintTo(const Use& use, std::ostream* out) { *out << use.name; }

// Both overrides are in place before the test body runs and are undone after it. Start-up
// therefore sees kStartDay on any date, and the message of a failed check goes to a presenter that
// does nothing.
class ResetForm : public ::testing::TestWithParam<Use> {
  protected:
    ScopedClock clock_{testing::kStartDay};
    ScopedMessagePresenter quiet_{[](const Message&) {}};
};

TEST_P(ResetForm, LeavesTheStateOfANewWindow) {
    const std::vector<std::string> fresh = Observed(HeadlessForm());
    HeadlessForm form;
    GetParam().apply(form);
    // Keeps a case from passing for nothing: if the use changed no observed property, a Reset that
    // did nothing would pass too. A new Use must therefore set something to a value a new window
    // does not have.
    ASSERT_NE(Observed(form), fresh) << "the use must change what a caller can read";
    form.Reset();
    EXPECT_EQ(Observed(form), fresh);
}

// Call this after FormLoad, which fills the boxes itself and would overwrite the typed texts.
// Callers set txtKuriMM afterwards, so that their month is the one that stands.
void TypeWorkedExample(HeadlessForm& form) {
    for (const auto& [box, text] : kWorkedExample) form.SetText(testing::Box(box), text);
}

// The first cases touch one kind of property each, so a failure points at what Reset left behind;
// the last ones go through start-up, a run, a failed check and clearing, which change several
// together.
INSTANTIATE_TEST_SUITE_P(
    Uses, ResetForm,
    ::testing::Values(Use{"start_up", [](HeadlessForm& form) { FormLoad(form); }},
                      Use{"typed_text",
                          [](HeadlessForm& form) {
                              form.SetText(Ctl("txtDebt"), "とても長い借入額の文字列です");
                          }},
                      Use{"selection",
                          [](HeadlessForm& form) {
                              form.SetSelStart(Ctl("txtDebt"), 1);
                              form.SetSelLength(Ctl("txtDebt"), 2);
                          }},
                      Use{"focus", [](HeadlessForm& form) { form.SetFocus(Ctl("txtKuriMM")); }},
                      Use{"caption",
                          [](HeadlessForm& form) { form.SetCaption(Ctl("lblProfit"), "1,234"); }},
                      Use{"list",
                          [](HeadlessForm& form) {
                              // The item comes first, as index 0 names nothing in an empty list.
                              form.AddItem(Ctl("cboSimType"), "一");
                              form.SetListIndex(Ctl("cboSimType"), 0);
                          }},
                      Use{"colours",
                          [](HeadlessForm& form) {
                              form.SetBackColour(Ctl("Label1"), kWhite);
                              form.SetForeColour(Ctl("Label1"), kBlue);
                          }},
                      Use{"tab_stops",
                          [](HeadlessForm& form) {
                              form.SetTabStop(Ctl("txtDebt"), false);
                              form.SetTabStop(Ctl("Label2"), true);
                          }},
                      Use{"window", [](HeadlessForm& form) { form.SetWindowCaption("題"); }},
                      Use{"place", [](HeadlessForm& form) { form.MoveTo(1, 2); }},
                      Use{"help_file", [](HeadlessForm& form) { form.SetHelpFile("x.hlp"); }},
                      Use{"calculated",
                          [](HeadlessForm& form) {
                              FormLoad(form);
                              TypeWorkedExample(form);
                              form.SetText(Ctl("txtKuriMM"), "9");
                              form.SetListIndex(Ctl("cboSimType"), 1);
                              RunSimulation(form);
                          }},
                      Use{"failed_check",
                          [](HeadlessForm& form) {
                              FormLoad(form);
                              // One above the limit of 300, so the run stops at its check and
                              // leaves the focus and selection on this box.
                              form.SetText(Ctl("txtDebtKuri"), "301");
                              RunSimulation(form);
                          }},
                      Use{"cleared",
                          [](HeadlessForm& form) {
                              FormLoad(form);
                              ClearForm(form);
                          }}),
    testing::RowName{});

// A window reset to another that start-up left is that window, whatever was
// done to either since.
TEST_P(ResetForm, ToAStartedWindowLeavesThatWindow) {
    HeadlessForm started;
    FormLoad(started);
    HeadlessForm form;
    GetParam().apply(form);
    form.ResetTo(started);
    EXPECT_EQ(Observed(form), Observed(started));
    GetParam().apply(form);
    form.ResetTo(started);
    EXPECT_EQ(Observed(form), Observed(started));
}

// A window started once, copied and given start-up's date step for another
// day, is the window start-up leaves on that day: what the batch runner does
// for every line.
TEST(StartedWindowCopied, IsTheWindowStartedOnTheDay) {
    const ScopedMessagePresenter quiet([](const Message&) {});
    HeadlessForm started;
    {
        const ScopedClock clock(Date{2000, 1, 1});
        FormLoad(started);
    }
    HeadlessForm copy;
    for (const Date day : {Date{2002, 8, 30}, Date{2004, 2, 29}, Date{1999, 12, 31},
                           Date{2000, 1, 1}, Date{9999, 7, 15}}) {
        SCOPED_TRACE(day.year);
        const ScopedClock clock(day);
        HeadlessForm fresh;
        FormLoad(fresh);
        copy.ResetTo(started);
        ShowTodayAsPrepaymentDate(copy);
        EXPECT_EQ(Observed(copy), Observed(fresh));
        TypeWorkedExample(copy);
        RunSimulation(copy);
    }
}

// Start-up and a run on a window that was used and reset give what they give
// on a new one, also where the earlier use left longer texts behind.
TEST(ResetFormRuns, AsOnANewWindow) {
    const ScopedMessagePresenter quiet([](const Message&) {});
    // The clock is set before FormLoad, which takes the prepayment year and month from today's
    // date, and is put back when the call returns.
    const auto startAndRun = [](HeadlessForm& form, Date day, const char* month) {
        const ScopedClock clock(day);
        FormLoad(form);
        TypeWorkedExample(form);
        form.SetText(Ctl("txtKuriMM"), month);
        RunSimulation(form);
    };
    HeadlessForm used;
    // The first use has another year than the later ones, so a year left over from it would show
    // in the comparison.
    startAndRun(used, {2002, 8, 30}, "9");
    used.SetText(Ctl("txtDebt"), std::string(300, '9'));
    RunSimulation(used);
    // The same window is reset in each pass, so the second pass starts from one that has already
    // been reset and used again. "1" after "10" also puts a shorter text where a longer one was.
    for (const char* month : {"10", "1"}) {
        SCOPED_TRACE(month);
        used.Reset();
        startAndRun(used, {2003, 1, 15}, month);
        // A new window for each pass, given the same day and month as the used one, so that the
        // reset is the only difference between the two.
        HeadlessForm fresh;
        startAndRun(fresh, {2003, 1, 15}, month);
        EXPECT_EQ(Observed(used), Observed(fresh));
    }
}

}  // namespace
}  // namespace harumoa
