// The window's commands as a person gives them: Enter, the buttons and the
// menu, with the real message boxes in between.

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeView>

#include "mainwindowtest.h"
#include "platform/helpviewer/help.h"
#include "platform/helpviewer/helpwindow.h"

namespace harumoa::testing {
namespace {

// Every text box, as the program reads them.
std::vector<std::string_view> TextBoxes() {
    // The names are views into kInputs and are not copied. The list keeps the order of kInputs.
    std::vector<std::string_view> boxes;
    for (const InputEntry& input : kInputs) boxes.push_back(input.box);
    return boxes;
}

// Cells are compared as text, so a cleared table holds "0" in each cell and an empty cell would
// not match.
Cells AllZero() {
    return testing::Table({"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"},
                          {"0", "0", "0"}, "0");
}

// ---------------------------------------------------------------------------
// Enter in every input clicks the default button.

struct EnterCase {
    // Becomes part of the test's name, which googletest wants unique within the suite.
    std::string name;
    std::string_view input;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// The first base brings the window and the message box record, the second only the row under test.
class EnterKey : public MainWindowTest, public ::testing::WithParamInterface<EnterCase> {};

// Each case puts the focus on a different input and expects the same table, so an input that
// swallowed Enter would leave the results unfilled.
TEST_P(EnterKey, CalculatesFromEveryInput) {
    type(kWorkedExample);
    selectPattern(0);
    QWidget& input = widget(GetParam().input);
    input.setFocus();

    QTest::keyClick(&input, GetParam().key, GetParam().modifiers);

    // The text after << is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(boxes_.seen().empty()) << ToUtf8(boxes_.seen().front().text);
    EXPECT_EQ(resultCells(), kWorkedExampleLower);
}

// On a focused button Enter clicks that button, not the default one.
TEST_F(MainWindowTest, EnterOnTheClearButtonClears) {
    type(kWorkedExample);
    // The table has to be filled first, or finding it zero at the end would prove nothing about
    // Clear.
    widget<QPushButton>("cmdSimulation").click();
    ASSERT_EQ(resultCells(), kWorkedExampleLower);
    QPushButton& clear = widget<QPushButton>("cmdClear");
    clear.setFocus();

    // Had the default button taken the key, the loan amount and the worked results would still be
    // there.
    QTest::keyClick(&clear, Qt::Key_Return);

    EXPECT_TRUE(boxes_.seen().empty());
    EXPECT_EQ(text("txtDebt"), "");
    EXPECT_EQ(resultCells(), AllZero());
}

// Two cases for each input: Qt reports the main key as Key_Return and the one on the number pad as
// Key_Enter with the keypad modifier. Nine text boxes and the list make 20 cases, such as
// "txtDebt_return" and "txtDebt_keypad_enter".
std::vector<EnterCase> EnterCases() {
    std::vector<EnterCase> cases;
    std::vector<std::string_view> inputs = TextBoxes();
    // The pattern list is no text box, so TextBoxes() lacks it and it is added by hand.
    inputs.push_back("cboSimType");
    for (const std::string_view input : inputs) {
        cases.push_back({std::string(input) + "_return", input, Qt::Key_Return, Qt::NoModifier});
        cases.push_back(
            {std::string(input) + "_keypad_enter", input, Qt::Key_Enter, Qt::KeypadModifier});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Inputs, EnterKey, ::testing::ValuesIn(EnterCases()), RowName{});

// ---------------------------------------------------------------------------
// The button, its access key and the menu item run the same calculation.

enum class Way { Button, AccessKey, MenuItem };

std::string WayName(const ::testing::TestParamInfo<Way>& info) {
    switch (info.param) {
        case Way::Button:
            return "button";
        case Way::AccessKey:
            return "access_key";
        // Leaves the switch for the return below, so that the function ends in a return whatever
        // the value.
        case Way::MenuItem:
            break;
    }
    return "menu";
}

struct CalculateCase {
    std::string name;
    Way way;
    int pattern;
    // Points at a shared table that has to outlive the case. The test dereferences it unchecked,
    // so each row must set it.
    const Cells* expected;
};

class CalculateCommand : public MainWindowTest,
                         public ::testing::WithParamInterface<CalculateCase> {
  protected:
    void give(Way way) {
        switch (way) {
            case Way::Button:
                widget<QPushButton>("cmdSimulation").click();
                break;
            case Way::AccessKey: {
                // An access key shows the button pressed first; the click
                // follows a moment later.
                QSignalSpy clicked(&widget<QPushButton>("cmdSimulation"), &QPushButton::clicked);
                // The key goes to whatever has the focus, as from a real keyboard, and not to the
                // button itself.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
                // The wait counts only clicks that arrive after it starts. It returns at the first
                // one, and gives up with false after two seconds.
                EXPECT_TRUE(clicked.wait(2000));
                break;
            }
            case Way::MenuItem:
                widget<QAction>("mnuFileSimulation").trigger();
                break;
        }
    }
};

// The pattern changes the expected table, so a command that ignored the choice in the list would
// fail on one of its two rows.
TEST_P(CalculateCommand, FillsTheResultTable) {
    type(kWorkedExample);
    selectPattern(GetParam().pattern);

    give(GetParam().way);

    EXPECT_TRUE(boxes_.seen().empty());
    EXPECT_EQ(resultCells(), *GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CalculateCommand,
    ::testing::Values(
        CalculateCase{"button_lower_instalments", Way::Button, 0, &kWorkedExampleLower},
        CalculateCase{"access_key_lower_instalments", Way::AccessKey, 0, &kWorkedExampleLower},
        CalculateCase{"menu_lower_instalments", Way::MenuItem, 0, &kWorkedExampleLower},
        CalculateCase{"button_shorten_term", Way::Button, 1, &kWorkedExampleShorter},
        CalculateCase{"access_key_shorten_term", Way::AccessKey, 1, &kWorkedExampleShorter},
        CalculateCase{"menu_shorten_term", Way::MenuItem, 1, &kWorkedExampleShorter}),
    RowName{});

// ---------------------------------------------------------------------------
// A failed check: the real box, then the focus and the whole text selected.

class FailedCheck : public MainWindowTest, public ::testing::WithParamInterface<CheckCase> {};

// A good run comes first and fills the table; the run that fails must then leave those results as
// they were. Without the first run the last expectation would have nothing to compare.
TEST_P(FailedCheck, ShowsTheWarningThenSelectsTheField) {
    const CheckCase& row = GetParam();
    type(kWorkedExample);
    widget<QPushButton>("cmdSimulation").click();
    ASSERT_TRUE(boxes_.seen().empty());

    type(WorkedWith(row.changes));
    widget<QPushButton>("cmdSimulation").click();

    // Stops the test here unless there is exactly one box, since the lines below read the first.
    ASSERT_EQ(boxes_.seen().size(), 1u);
    const SeenBox& shown = boxes_.seen().front();
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
    EXPECT_EQ(shown.title, ToQString(ProgramTitle));
    EXPECT_EQ(shown.text, ToQString(row.message()));
    EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});

    EXPECT_EQ(focusName(), row.field());
    const QLineEdit& field = box(row.field());
    // Compared with the text after the program wrote it back, which can differ from what was
    // typed: ".55" comes back as "0.55".
    EXPECT_EQ(ToUtf8(field.text()), row.fieldText);
    // A selection that starts at 0 and equals the whole text means the next key typed replaces the
    // entry.
    EXPECT_EQ(field.selectionStart(), 0);
    EXPECT_EQ(field.selectedText(), field.text());
    EXPECT_EQ(resultCells(), kWorkedExampleLower) << "the results of the last good run stay";
}

// Values sit just past a limit where they can. The worked loan is 800, so the bonus part may be
// 400 and 401 fails. The contract is of August 1992, so February 1993 is exactly six months later,
// which is still too early.
INSTANTIATE_TEST_SUITE_P(
    Checks, FailedCheck,
    ::testing::Values(
        CheckCase{"debt_below_100", {{"txtDebt", "99"}}, Check::kDebt, "99"},
        CheckCase{"bonus_over_half", {{"txtDebtBns", "401"}}, Check::kBonusDebt, "401"},
        CheckCase{
            "contract_year_51_years_ago", {{"txtLoanYYYY", "1951"}}, Check::kContractYear, "1951"},
        CheckCase{"contract_month_13", {{"txtLoanMM", "13"}}, Check::kContractMonth, "13"},
        CheckCase{"prepayment_six_months_after_contract",
                  {{"txtKuriYYYY", "1993"}, {"txtKuriMM", "2"}},
                  Check::kHalfYearPaid,
                  "1993"},
        // Three characters typed, four written back: the box shows them all.
        CheckCase{"amount_written_back_past_the_typing_limit",
                  {{"txtDebtKuri", ".55"}},
                  Check::kPrepaymentAmount,
                  "0.55"}),
    RowName{});

// ---------------------------------------------------------------------------
// Clear, then calculate.

class ClearCommand : public MainWindowTest, public ::testing::WithParamInterface<Way> {};

// Starts from the second pattern, because with the first one already chosen the test could not
// tell whether Clear resets the list.
TEST_P(ClearCommand, EmptiesTheFormThenTheCalculationStopsAtTheLoanAmount) {
    type(kWorkedExample);
    selectPattern(1);
    widget<QPushButton>("cmdSimulation").click();
    ASSERT_EQ(resultCells(), kWorkedExampleShorter);

    // The suite is instantiated with the button and the menu item only, so the other branch is the
    // button.
    if (GetParam() == Way::MenuItem) {
        widget<QAction>("mnuFileClear").trigger();
    } else {
        widget<QPushButton>("cmdClear").click();
    }

    EXPECT_TRUE(boxes_.seen().empty());
    for (const std::string_view name : TextBoxes()) EXPECT_EQ(text(name), "") << name;
    EXPECT_EQ(patternList().currentIndex(), 0);
    EXPECT_EQ(resultCells(), AllZero());
    EXPECT_EQ(focusName(), "txtDebt");

    // Calculating on the empty form writes "0" into each text box before the checks run. A loan
    // amount of 0 is below 100 and that check comes first, so its message is the only one shown.
    widget<QPushButton>("cmdSimulation").click();

    ASSERT_EQ(boxes_.seen().size(), 1u);
    // The message is built with the year of kStartDay, the test's own today, so it does not depend
    // on the day the test runs.
    EXPECT_EQ(boxes_.seen().front().text, ToQString(CheckMessage(Check::kDebt, kStartDay.year)));
    for (const std::string_view name : TextBoxes()) EXPECT_EQ(text(name), "0") << name;
    EXPECT_EQ(focusName(), "txtDebt");
    EXPECT_EQ(box("txtDebt").selectedText(), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ClearCommand, ::testing::Values(Way::Button, Way::MenuItem),
                         WayName);

// ---------------------------------------------------------------------------
// Exit closes the window without a question; the version box comes back.

class ExitCommand : public MainWindowTest, public ::testing::WithParamInterface<Way> {};

TEST_P(ExitCommand, ClosesTheWindowWithoutAQuestion) {
    if (GetParam() == Way::MenuItem) {
        widget<QAction>("mnuFileExit").trigger();
    } else {
        widget<QPushButton>("cmdExit").click();
    }
    // The window object belongs to the fixture and can still be asked after closing; a closed
    // window is merely hidden.
    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(boxes_.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitCommand, ::testing::Values(Way::Button, Way::MenuItem), WayName);

// ---------------------------------------------------------------------------
// Help: each command opens the one help window at its own place.

class HelpCommands : public MainWindowTest {
  protected:
    // Help is a top-level window of its own. Left open, it would be found by the next test's
    // helpWindow() and could hide a command that opens nothing.
    void TearDown() override { CloseHelp(); }

    // Goes by object name and visibility, so a help window that exists but is closed does not
    // count. Returns null when none is showing.
    QWidget* helpWindow() const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String(help_part::kWindow) && top->isVisible()) {
                return top;
            }
        }
        return nullptr;
    }
    // Searches the help window's children at any depth. Null means that help is not open or that
    // no child has this name and type.
    template <class Part>
    Part* part(const char* name) const {
        QWidget* help = helpWindow();
        return help == nullptr ? nullptr : help->findChild<Part*>(QLatin1String(name));
    }
};

TEST_F(HelpCommands, ContentsShowsTheContentsTree) {
    widget<QAction>("mnuHelpContents").trigger();

    ASSERT_TRUE(boxes_.seen().empty()) << ToUtf8(boxes_.seen().front().text);
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    // QApplication::focusWidget() speaks for the active window, so the focus can be checked only
    // once help has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("ハルモア v2.1c ヘルプ - 目次"));
    EXPECT_EQ(part<QTabWidget>(help_part::kNavigation)->currentWidget(),
              part<QTreeView>(help_part::kContentsTree));
    EXPECT_EQ(QApplication::focusWidget(), part<QTreeView>(help_part::kContentsTree));
}

TEST_F(HelpCommands, KeywordSearchShowsTheIndexWithTheSearchBoxFocused) {
    widget<QAction>("mnuHelpSearch").trigger();

    ASSERT_TRUE(boxes_.seen().empty()) << ToUtf8(boxes_.seen().front().text);
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    auto* searchBox = part<QLineEdit>(help_part::kSearchBox);
    ASSERT_NE(searchBox, nullptr);
    // The search box lies inside its tab page, so the current tab is compared with the box's
    // parent.
    EXPECT_EQ(part<QTabWidget>(help_part::kNavigation)->currentWidget(), searchBox->parentWidget());
    EXPECT_EQ(QApplication::focusWidget(), searchBox);
}

TEST_F(HelpCommands, F1InTheWindowShowsTheContents) {
    // Sent to a text box, since that is where the focus usually is when a user presses F1: the key
    // must get past the input.
    QTest::keyClick(&box("txtDebt"), Qt::Key_F1);

    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(part<QTabWidget>(help_part::kNavigation)->currentWidget(),
              part<QTreeView>(help_part::kContentsTree));
}

}  // namespace
}  // namespace harumoa::testing
