// Typing through an input method, with the events an engine such as Mozc
// sends through IBus or fcitx5 made here: a composition is committed into its
// own box, once, however it ends; committed digits are half-width; a box
// without the focus shows its text from the start. tests/qt/input-method.sh
// does the same through the real IBus and fcitx5 with Mozc.

#include "platform/qt/composition.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <cstdint>
#include <map>

#include "mainwindowtest.h"
#include "platform/numbers.h"
#include "tests/qt/testinputcontext.h"
#include "window/model/controltable.h"

namespace harumoa::testing {
namespace {

struct NarrowCase {
    std::string name;
    QString committed;
    QString narrow;
};

class NarrowRows : public ::testing::TestWithParam<NarrowCase> {};

// Narrowing never changes what the calculation reads, nor how many characters
// the typing limit counts.
TEST_P(NarrowRows, MakesNumberCharactersHalfWidthAndReadsAlike) {
    const NarrowCase& row = GetParam();
    const QString narrow = NarrowDigits(row.committed);
    EXPECT_EQ(ToUtf8(narrow), ToUtf8(row.narrow));
    EXPECT_EQ(narrow.size(), row.committed.size());
    EXPECT_EQ(LeadingNumber(ToUtf8(narrow)), LeadingNumber(ToUtf8(row.committed)));
}

INSTANTIATE_TEST_SUITE_P(
    Commits, NarrowRows,
    ::testing::Values(NarrowCase{"every_digit", "０１２３４５６７８９", "0123456789"},
                      NarrowCase{"decimal_point", "５．７", "5.7"},
                      NarrowCase{"signs", "－１２＋３", "-12+3"},
                      NarrowCase{"unit_kept", "８００万", "800万"},
                      NarrowCase{"ideographic_space_kept", "\u3000８", "\u30008"},
                      NarrowCase{"letters_kept", "ａｂ８", "ａｂ8"},
                      NarrowCase{"half_width_unchanged", "5.7", "5.7"}),
    RowName{});

class Composing : public MainWindowTest {
  protected:
    // What an engine sends to the focused box as the user types: the
    // composition so far, underlined, with the cursor at its end.
    static void compose(QWidget& target, const QString& text) {
        const QList<QInputMethodEvent::Attribute> attributes{
            {QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1, QVariant()}};
        QInputMethodEvent event(text, attributes);
        QApplication::sendEvent(&target, &event);
    }
    static void commit(QWidget& target, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(&target, &event);
    }
    // IBus's answer to the reset that ends a composition: it clears the
    // composition and then, for an engine like Mozc, commits its own copy of
    // it, to whatever has the focus by then.
    static void engineReset(const QString& copy) {
        QWidget& focus = *QApplication::focusWidget();
        compose(focus, QString());
        if (!copy.isEmpty()) commit(focus, copy);
    }

    void clickInto(std::string_view name) { QTest::mouseClick(&box(name), Qt::LeftButton); }
    // Starts composing at the end of the box's text, as after a click there.
    QLineEdit& composeIn(std::string_view name, const QString& text) {
        QLineEdit& edit = box(name);
        edit.setFocus(Qt::MouseFocusReason);
        edit.end(false);
        compose(edit, text);
        return edit;
    }
};

struct ClickCase {
    std::string name;
    std::string_view composingBox;
    QString composition;
    std::string_view clickedBox;
    std::string left;     // the box left, after the commit
    std::string clicked;  // the box clicked, untouched
};

class ClickWhileComposing : public Composing, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickWhileComposing, CommitsIntoTheBoxLeftAndNowhereElse) {
    const ClickCase& row = GetParam();
    type(row.composingBox, "");
    composeIn(row.composingBox, row.composition);

    clickInto(row.clickedBox);
    ASSERT_EQ(focusName(), row.clickedBox);
    EXPECT_EQ(text(row.composingBox), row.left);
    EXPECT_EQ(text(row.clickedBox), row.clicked);

    engineReset(row.composition);
    EXPECT_EQ(text(row.clickedBox), row.clicked) << "the engine's own copy landed here";
    EXPECT_EQ(text(row.composingBox), row.left);

    // Input after it is new, even the same composition once more.
    type(row.clickedBox, "");
    compose(box(row.clickedBox), row.composition);
    commit(box(row.clickedBox), row.composition);
    EXPECT_EQ(text(row.clickedBox), row.left);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickWhileComposing,
    ::testing::Values(ClickCase{"term_then_rate", "txtPayTrm", "６７", "txtKinri", "67", "5.7"},
                      ClickCase{"loan_then_bonus", "txtDebt", "９００", "txtDebtBns", "900", "400"},
                      ClickCase{"one_character", "txtLoanMM", "９", "txtKuriMM", "9", "8"}),
    RowName{});

TEST_F(Composing, ClickInTheComposingBoxCommitsItOnce) {
    QLineEdit& edit = composeIn("txtKinri", "２");
    clickInto("txtKinri");
    engineReset("２");
    EXPECT_EQ(edit.text(), QStringLiteral("5.72"));
}

// A Return pressed just before the click reaches the engine before its reset:
// the engine commits then, and IBus has nothing left to copy.
TEST_F(Composing, ACommitRacingTheClickIsTakenOnce) {
    type("txtPayTrm", "");
    composeIn("txtPayTrm", "３");
    clickInto("txtLoanMM");
    commit(*QApplication::focusWidget(), QStringLiteral("３"));
    engineReset(QString());
    EXPECT_EQ(text("txtPayTrm"), "3");
    EXPECT_EQ(text("txtLoanMM"), "8");
}

// An engine that drops a composition on a reset sends no copy: what comes
// after the reset's clear is the user's next input, kept whole.
TEST_F(Composing, WithoutTheEnginesCopyTheNextCompositionIsKept) {
    composeIn("txtDebt", "５");
    clickInto("txtDebtBns");
    engineReset(QString());
    QLineEdit& bonus = box("txtDebtBns");
    bonus.end(false);
    compose(bonus, QStringLiteral("５"));
    commit(bonus, QStringLiteral("５"));
    EXPECT_EQ(text("txtDebt"), "8005");
    EXPECT_EQ(text("txtDebtBns"), "4005");
}

// Alt while composing commits: Mozc keeps the letter of an access key pressed
// too soon after it, and only shows the composition again, while the bare Alt
// must not leave the menu bar waiting for the keyboard.
TEST_F(Composing, AltCommitsAndLeavesTheMenuBarAlone) {
    type(kWorkedExample);
    QLineEdit& loan = box("txtDebt");
    loan.setFocus();
    loan.selectAll();
    compose(loan, QStringLiteral("８００"));

    QTest::keyPress(&loan, Qt::Key_Alt);
    EXPECT_EQ(loan.text(), QStringLiteral("800"));
    const QImage committed = loan.grab().toImage();
    compose(loan, QStringLiteral("８００"));  // the kept letter
    EXPECT_EQ(loan.grab().toImage(), committed) << "the composition shows again";
    QTest::keyRelease(&loan, Qt::Key_Alt, Qt::AltModifier);
    engineReset(QStringLiteral("８００"));
    EXPECT_EQ(loan.text(), QStringLiteral("800"));

    QTest::keyClick(&loan, Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "Return opened a menu";
    EXPECT_EQ(window_.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(resultCells(), kWorkedExampleLower);
}

// fcitx5's plugin for Qt 6.4 answers the program's commit request with
// nothing and its reset with its own copy at once; then, later, fcitx5 clears
// the composition in whatever has the focus. However the composition ends,
// the box holds it once and every other box is as it was.
enum class Ending : std::uint8_t { ClickAnotherBox, ClickTheSameBox, Alt, AnotherWindow };

struct Fcitx5Case {
    std::string name;
    std::string_view box;
    QString composition;
    Ending ending;
    std::string committed;
};

class Fcitx5Ending : public Composing, public ::testing::WithParamInterface<Fcitx5Case> {
  protected:
    void SetUp() override {
        Composing::SetUp();
        ASSERT_NE(TestInputContext::instance(), nullptr) << "Qt loaded another input context";
        context().setPlugin(TestInputContext::Plugin::Fcitx5);
    }
    void TearDown() override {
        context().setPlugin(TestInputContext::Plugin::None);
        Composing::TearDown();
    }
    static TestInputContext& context() { return *TestInputContext::instance(); }

    std::map<std::string_view, std::string> texts() {
        std::map<std::string_view, std::string> all;
        for (const ControlEntry& control : kControls) {
            if (control.kind == ControlKind::TextBox) all[control.name] = text(control.name);
        }
        return all;
    }
};

TEST_P(Fcitx5Ending, PutsTheCompositionInItsBoxOnce) {
    const Fcitx5Case& row = GetParam();
    type(row.box, "");
    std::map<std::string_view, std::string> expected = texts();
    expected[row.box] = row.committed;
    QLineEdit& edit = box(row.box);
    edit.setFocus(Qt::MouseFocusReason);
    context().showComposition(row.composition);

    QWidget elsewhere;
    switch (row.ending) {
        case Ending::ClickAnotherBox:
            clickInto(row.box == "txtKinri" ? "txtDebt" : "txtKinri");
            break;
        case Ending::ClickTheSameBox:
            clickInto(row.box);
            break;
        case Ending::Alt:
            QTest::keyPress(&edit, Qt::Key_Alt);
            QTest::keyRelease(&edit, Qt::Key_Alt, Qt::AltModifier);
            break;
        case Ending::AnotherWindow:
            elsewhere.show();
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
            break;
    }
    EXPECT_EQ(texts(), expected);
    context().showComposition(QString());
    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(window_.menuBar()->activeAction(), nullptr);

    // Input after it is new, even the same composition once more.
    if (row.ending == Ending::AnotherWindow) {
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    const std::string focus = focusName();
    type(focus, "");
    context().showComposition(row.composition);
    context().commitText(row.composition);
    EXPECT_EQ(text(focus), row.committed);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, Fcitx5Ending,
    ::testing::Values(
        Fcitx5Case{"click_into_another_box", "txtDebtBns", "４７", Ending::ClickAnotherBox, "47"},
        Fcitx5Case{"click_into_the_same_box", "txtLoanYYYY", "２０", Ending::ClickTheSameBox, "20"},
        Fcitx5Case{"alt_for_an_access_key", "txtDebt", "９００", Ending::Alt, "900"},
        Fcitx5Case{"another_window_takes_the_focus", "txtPayTrm", "２", Ending::AnotherWindow, "2"},
        Fcitx5Case{"one_character", "txtLoanMM", "７", Ending::ClickAnotherBox, "7"}),
    RowName{});

struct LimitCase {
    std::string name;
    std::string_view box;
    QString committed;
    std::string kept;
};

class CommittedPastTheLimit : public Composing, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CommittedPastTheLimit, IsCutAndHalfWidth) {
    const LimitCase& row = GetParam();
    type(row.box, "");
    QLineEdit& edit = composeIn(row.box, row.committed);
    commit(edit, row.committed);
    EXPECT_EQ(text(row.box), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Commits, CommittedPastTheLimit,
                         ::testing::Values(LimitCase{"loan", "txtDebt", "１２３４５", "1234"},
                                           LimitCase{"term", "txtPayTrm", "１２３", "12"},
                                           LimitCase{"rate", "txtKinri", "５．７２５１", "5.725"},
                                           LimitCase{"with_a_unit", "txtDebtKuri", "１００万円",
                                                     "100"}),
                         RowName{});

// A text wider than its box, typed to its end or written by the program
// while another box has the focus, shows from its start once the box has no
// focus: as the box shows it after Home.
class BoxWithoutFocus : public Composing {
  protected:
    QImage fromStart(std::string_view name) {
        QLineEdit& edit = box(name);
        edit.setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&edit, Qt::Key_Home);
        box(name == "txtDebt" ? "txtKinri" : "txtDebt").setFocus(Qt::MouseFocusReason);
        return edit.grab().toImage();
    }
};

TEST_F(BoxWithoutFocus, TypedToItsEndShowsFromItsStart) {
    QLineEdit& loan = box("txtDebt");
    type("txtDebt", "");
    commit(loan, QStringLiteral("万円万円"));
    ASSERT_EQ(loan.text(), QStringLiteral("万円万円"));
    QTest::keyClick(&loan, Qt::Key_Tab);
    ASSERT_EQ(focusName(), "txtDebtBns");
    const QImage left = loan.grab().toImage();
    EXPECT_EQ(left, fromStart("txtDebt"));
}

TEST_F(BoxWithoutFocus, WrittenByTheProgramShowsFromItsStart) {
    box("txtDebt").setFocus();
    window_.SetText(Ctl("txtDebtKuri"), "1234567890.125");
    const QImage written = box("txtDebtKuri").grab().toImage();
    EXPECT_EQ(written, fromStart("txtDebtKuri"));
}

}  // namespace
}  // namespace harumoa::testing
