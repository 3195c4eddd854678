// The most characters typed: keystrokes and pastes stop at the limit, the
// program's own writes are never cut.

#include "window/qt/typinglimit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <map>

#include "mainwindowtest.h"

namespace harumoa::testing {
namespace {

// One edit as a line edit reports it: the text before, the text after and the cursor. An empty
// `kept` means that the edit is refused as a whole; `keptCursor` is then not looked at.
struct EditCase {
    std::string name;
    QString before;
    QString after;  // the text once the edit is made, uncut
    int cursor;     // just behind the inserted part
    int limit;
    std::optional<QString> kept;
    int keptCursor;
};

class LimitEditRows : public ::testing::TestWithParam<EditCase> {};

TEST_P(LimitEditRows, CutsOnlyWhatIsInserted) {
    const EditCase& row = GetParam();
    const std::optional<LimitedEdit> edit = LimitEdit(row.before, row.after, row.cursor, row.limit);
    // Fatal and ahead of the comparison, so that neither optional is read while empty.
    ASSERT_EQ(edit.has_value(), row.kept.has_value());
    if (!edit) return;
    EXPECT_EQ(ToUtf8(edit->text), ToUtf8(*row.kept));
    EXPECT_EQ(edit->cursor, row.keptCursor);
}

// In "paste_in_the_middle" the result would have 7 characters against a limit of 6, so the last
// inserted one goes: "99" becomes "9" and the cursor moves from 5 to 4. In
// "paste_over_a_selection" six characters replace "23", four too many, and "ab" stays. A text
// already over the limit may be shortened or replaced one for one ("0.55" to "0.57" at limit 3),
// but may not grow.
INSTANTIATE_TEST_SUITE_P(
    Edits, LimitEditRows,
    ::testing::Values(
        EditCase{"typing_within_the_limit", "12", "123", 3, 4, "123", 3},
        EditCase{"typing_the_last_character", "123", "1234", 4, 4, "1234", 4},
        EditCase{"typing_into_a_full_box", "1234", "12345", 5, 4, std::nullopt, 0},
        EditCase{"typing_in_the_middle_of_a_full_box", "1234", "12x34", 3, 4, std::nullopt, 0},
        EditCase{"paste_into_an_empty_box", "", "123456789", 9, 4, "1234", 4},
        EditCase{"paste_in_the_middle", "12|34", "12|9934", 5, 6, "12|934", 4},
        EditCase{"paste_over_a_selection", "1234", "1abcdef4", 7, 4, "1ab4", 3},
        EditCase{"paste_of_repeated_characters", "11", "1111", 4, 3, "111", 3},
        EditCase{"typing_over_the_whole_text", "1234", "5", 1, 4, "5", 1},
        EditCase{"backspace_in_a_text_longer_than_the_limit", "0.55", "0.5", 3, 3, "0.5", 3},
        EditCase{"replacing_in_a_text_longer_than_the_limit", "0.55", "0.57", 4, 3, "0.57", 4},
        EditCase{"typing_onto_a_text_longer_than_the_limit", "0.55", "0.551", 5, 3, std::nullopt,
                 0},
        EditCase{"full_width_characters_count_one_each", "８０", "８０００", 4, 3, "８００", 3},
        // An emoji takes two UTF-16 units; half of one is never kept.
        EditCase{"paste_never_splits_a_character", "49", "49😀", 4, 3, std::nullopt, 0},
        EditCase{"paste_keeps_whole_characters_only", "", "1😀2", 4, 2, "1", 1}),
    RowName{});

class TypedBox : public MainWindowTest {};

// Every text box of the window, by its own limit, as the layout gives them.
TEST_F(TypedBox, TypingStopsAtEachBoxsLimit) {
    const std::map<std::string_view, int> limits{
        {"txtDebt", 4},     {"txtDebtBns", 4},  {"txtKinri", 5},
        {"txtPayTrm", 2},   {"txtLoanYYYY", 4}, {"txtLoanMM", 2},
        {"txtDebtKuri", 3}, {"txtKuriYYYY", 4}, {"txtKuriMM", 2}};
    // Goes through the window's controls, not the map, so that a text box added without an entry
    // above fails here.
    for (const ControlEntry& entry : kControls) {
        if (entry.kind != ControlKind::TextBox) continue;
        SCOPED_TRACE(std::string(entry.name));
        ASSERT_TRUE(limits.contains(entry.name)) << "a text box without its limit here";
        // Nine digits are more than the largest limit, 5, so typing has to be stopped in all of
        // the boxes.
        type(entry.name, "123456789");
        EXPECT_EQ(box(entry.name).text(), QStringLiteral("123456789").left(limits.at(entry.name)));
    }
}

TEST_F(TypedBox, PasteIsCutToTheLimit) {
    QGuiApplication::clipboard()->setText(QStringLiteral("98765"));
    QLineEdit& edit = box("txtDebt");
    edit.setFocus();
    edit.setText(QStringLiteral("12"));
    // Between "1" and "2", with room for two more characters of four: "98" goes in, the rest is
    // dropped, and the cursor ends behind the 8.
    edit.setCursorPosition(1);

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(edit.text(), QStringLiteral("1982"));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST_F(TypedBox, ProgramTextLongerThanTheLimitIsKeptWholeAndOnlyShortened) {
    window_.SetText(Ctl("txtDebtKuri"), "123456");
    QLineEdit& edit = box("txtDebtKuri");
    EXPECT_EQ(window_.Text(Ctl("txtDebtKuri")), "123456");

    edit.setFocus();
    // To the end without selecting, so that the 7 would be appended and not replace a selection.
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_7);
    EXPECT_EQ(edit.text(), QStringLiteral("123456")) << "no typing past the limit";

    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Five characters are still over the limit of 3, yet a deletion has to get through.
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));

    // Three more deletions leave "12". That is room for one character, so the 8 is taken and the 9
    // refused.
    for (int i = 0; i < 3; ++i) QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, QStringLiteral("89"));
    EXPECT_EQ(edit.text(), QStringLiteral("128")) << "typing again up to the limit";
}

TEST_F(TypedBox, ProgramWritesAfterTypingAreNotCutEither) {
    type("txtKinri", "5.7");
    window_.SetText(Ctl("txtKinri"), "5.712345");
    EXPECT_EQ(box("txtKinri").text(), QStringLiteral("5.712345"));
    // The longer text written by the program must not have raised the limit: from an empty box,
    // typing stops at five characters again.
    window_.SetText(Ctl("txtKinri"), "");
    QTest::keyClicks(&box("txtKinri"), QStringLiteral("1234567"));
    EXPECT_EQ(box("txtKinri").text(), QStringLiteral("12345"));
}

}  // namespace
}  // namespace harumoa::testing
