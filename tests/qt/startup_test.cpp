// Start-up of the real window on 2002-08-30: the version box first, with the
// window still hidden, then the window placed and filled.

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include "mainwindowtest.h"

namespace harumoa::testing {
namespace {

// The two empty strings become blank lines once joined, and the text is compared as a whole, so
// the order and the blank lines count as much as the words.
const QString kVersionText =
    QStringList{
        QStringLiteral("ハルモア v2.1c"),
        ToQString(kRightsNotice),
        QString(),
        QStringLiteral("このソフトは以下のサイトからダウンロードできます。"),
        QStringLiteral("https://harumoa.example.org/nv/download/download.html"),
        QString(),
        QStringLiteral("最初にヘルプをご一読下さい。"),
    }
        .join(QLatin1Char('\n'));

// Used for the box at start-up and for the one from the help menu. Whether the window was visible
// is left to the callers, because the answer differs: hidden at start-up, visible from the menu.
void ExpectVersionBox(const SeenBox& shown) {
    EXPECT_EQ(shown.icon, QMessageBox::Information);
    EXPECT_EQ(shown.title, QStringLiteral("バージョン情報"));
    // Seven clean lines: the program's LF-then-CR line ends leave no CR.
    EXPECT_EQ(shown.text, kVersionText);
    EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});
}

TEST(StartUp, ShowsTheVersionBoxBeforeTheWindowThenFillsIt) {
    // Set before FormLoad, which fills the year and month boxes from the current day: "2002" and
    // "8", the month without a leading zero.
    const ScopedClock clock(kStartDay);
    const ScopedMessagePresenter presenter(MessageBoxPresenter());
    MainWindow window;
    // Has to be watching before FormLoad, since the box comes up during that call.
    const MessageBoxWatcher boxes(&window);

    FormLoad(window);

    // Fatal, because front() below needs an element.
    ASSERT_EQ(boxes.seen().size(), 1u);
    ExpectVersionBox(boxes.seen().front());
    // Recorded while the box was up; the next check looks at the window after FormLoad has
    // returned.
    EXPECT_FALSE(boxes.seen().front().windowVisible);
    EXPECT_FALSE(window.isVisible()) << "start-up leaves showing the window to its caller";

    const auto* year = window.findChild<QLineEdit*>(QStringLiteral("txtKuriYYYY"));
    const auto* month = window.findChild<QLineEdit*>(QStringLiteral("txtKuriMM"));
    const auto* list = window.findChild<QComboBox*>(QStringLiteral("cboSimType"));
    // findChild gives null when no child has that name and type, so stop before the pointers are
    // used.
    ASSERT_TRUE(year && month && list);
    EXPECT_EQ(year->text(), QStringLiteral("2002"));
    EXPECT_EQ(month->text(), QStringLiteral("8"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("毎回の返済額を軽減！"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("残り返済期間を短縮！"));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ハルモア v2.1c"));

    // 300 twips from the screen's top left corner.
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    // At 96 dots per inch a pixel is 15 twips, so 300 / 15 = 20. The origin is added because the
    // primary screen need not start at (0, 0).
    EXPECT_EQ(window.pos(), origin + QPoint(20, 20));
}

class StartedWindow : public MainWindowTest {};

TEST_F(StartedWindow, OpensWithTheFocusInTheLoanAmount) {
    EXPECT_EQ(focusName(), "txtDebt");
    EXPECT_EQ(ToUtf8(QApplication::focusWidget()->objectName()), "txtDebt");
}

TEST_F(StartedWindow, HelpMenuShowsTheVersionBoxAgain) {
    widget<QAction>("mnuHelpAbout").trigger();
    ASSERT_EQ(boxes_.seen().size(), 1u);
    ExpectVersionBox(boxes_.seen().front());
    EXPECT_TRUE(boxes_.seen().front().windowVisible);
}

// Tab visits the inputs, then the buttons, and comes back round.
TEST_F(StartedWindow, TabKeyFollowsTheTabOrder) {
    const std::vector<std::string> expected{
        "txtDebtBns",  "txtKinri",   "txtPayTrm",   "txtLoanYYYY", "txtLoanMM",
        "txtDebtKuri", "cboSimType", "txtKuriYYYY", "txtKuriMM",   "cmdSimulation",
        "cmdClear",    "cmdExit",    "txtDebt"};
    // The starting box is the last entry of the list, so thirteen presses also prove that the ring
    // closes.
    box("txtDebt").setFocus();
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Sent to whatever has the focus now, as the press before has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(focusName());
    }
    EXPECT_EQ(visited, expected);
}

}  // namespace
}  // namespace harumoa::testing
