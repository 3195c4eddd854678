// What a screen reader learns through Qt's accessibility interfaces, on the
// real window after the worked example: each result cell read by its figure,
// described by its row, column and unit and labelled by its row title and
// column heading; each text box and the list labelled by its caption.

#include <QAccessible>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "mainwindowtest.h"

namespace harumoa::testing {
namespace {

QAccessibleInterface* Accessible(QWidget& widget) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&widget);
    if (found == nullptr) throw std::logic_error("no accessible interface");
    return found;
}

// The objects a relation of `relation` points to, by object name, in order.
std::vector<std::string> Related(QAccessibleInterface& from, QAccessible::Relation relation) {
    std::vector<std::string> names;
    for (const auto& [other, kind] : from.relations(relation)) {
        if (kind == relation) names.push_back(ToUtf8(other->object()->objectName()));
    }
    return names;
}

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

class ReadAloud : public CalculatedWindowTest {};

// ---------------------------------------------------------------------------
// Result cells.

struct CellCase {
    std::string_view cell;
    std::string_view figure;          // the worked example's, to the yen
    std::string_view description;     // row, column and unit
    std::vector<std::string> labels;  // row title, then column heading
    std::vector<std::string> labelTexts;
};

const CellCase kCells[] = {
    {"lblPayMon(0)", "27,969", "毎月返済額 現状 円", {"Label9", "Label6"}, {"毎月返済額", "現状"}},
    {"lblPayMon(1)",
     "22,493",
     "毎月返済額 繰り上げ後 円",
     {"Label9", "Label7"},
     {"毎月返済額", "繰り上げ後"}},
    {"lblPayMon(2)", "5,476", "毎月返済額 差分 円", {"Label9", "Label8"}, {"毎月返済額", "差分"}},
    {"lblPayBns(0)",
     "168,878",
     "ﾎﾞｰﾅｽ返済額 現状 円",
     {"Label10", "Label6"},
     {"ﾎﾞｰﾅｽ返済額", "現状"}},
    {"lblPayBns(1)",
     "135,735",
     "ﾎﾞｰﾅｽ返済額 繰り上げ後 円",
     {"Label10", "Label7"},
     {"ﾎﾞｰﾅｽ返済額", "繰り上げ後"}},
    {"lblPayBns(2)",
     "33,143",
     "ﾎﾞｰﾅｽ返済額 差分 円",
     {"Label10", "Label8"},
     {"ﾎﾞｰﾅｽ返済額", "差分"}},
    {"lblPayTrmYer(0)",
     "10",
     "残り返済期間 現状 年",
     {"Label11", "Label6"},
     {"残り返済期間", "現状"}},
    {"lblPayTrmYer(1)",
     "10",
     "残り返済期間 繰り上げ後 年",
     {"Label11", "Label7"},
     {"残り返済期間", "繰り上げ後"}},
    {"lblPayTrmYer(2)",
     "0",
     "残り返済期間 差分 年",
     {"Label11", "Label8"},
     {"残り返済期間", "差分"}},
    {"lblPayTrmMon(0)",
     "0",
     "残り返済期間 現状 ｹ月",
     {"Label11", "Label6"},
     {"残り返済期間", "現状"}},
    {"lblPayTrmMon(1)",
     "0",
     "残り返済期間 繰り上げ後 ｹ月",
     {"Label11", "Label7"},
     {"残り返済期間", "繰り上げ後"}},
    {"lblPayTrmMon(2)",
     "0",
     "残り返済期間 差分 ｹ月",
     {"Label11", "Label8"},
     {"残り返済期間", "差分"}},
    {"lblPayAll(0)",
     "6,733,840",
     "残り返済合計 現状 円",
     {"Label12", "Label6"},
     {"残り返済合計", "現状"}},
    {"lblPayAll(1)",
     "5,413,860",
     "残り返済合計 繰り上げ後 円",
     {"Label12", "Label7"},
     {"残り返済合計", "繰り上げ後"}},
    {"lblPayAll(2)",
     "1,319,980",
     "残り返済合計 差分 円",
     {"Label12", "Label8"},
     {"残り返済合計", "差分"}},
    {"lblProfit",
     "319,980",
     "利息分いくらお得？ 円",
     {"Label18"},
     {"利息分いくらお得？（差分－繰り上げ額）"}},
};

TEST_F(ReadAloud, EveryResultCellByItsFigureRowColumnAndUnit) {
    for (const CellCase& c : kCells) {
        SCOPED_TRACE(std::string(c.cell));
        QAccessibleInterface* cell = Accessible(widget(c.cell));
        EXPECT_EQ(cell->role(), QAccessible::StaticText);
        EXPECT_EQ(ToUtf8(cell->text(QAccessible::Name)), c.figure);
        EXPECT_EQ(ToUtf8(cell->text(QAccessible::Description)), c.description);

        EXPECT_EQ(Related(*cell, QAccessible::Label), c.labels);
        std::vector<std::string> texts;
        for (const auto& [label, kind] : cell->relations(QAccessible::Label)) {
            texts.push_back(ToUtf8(label->text(QAccessible::Name)));
        }
        EXPECT_EQ(texts, c.labelTexts);

        // And from the captions' side: each names the cell among those it labels.
        for (const std::string& label : c.labels) {
            EXPECT_TRUE(Holds(Related(*Accessible(widget(label)), QAccessible::Labelled), c.cell))
                << label;
        }
    }
}

// The name follows the caption the program writes, not the one it had when
// the reader first asked.
TEST_F(ReadAloud, ACellsNameFollowsTheNextRun) {
    QAccessibleInterface* saving = Accessible(widget("lblProfit"));
    ASSERT_EQ(ToUtf8(saving->text(QAccessible::Name)), "319,980");

    selectPattern(1);
    widget<QPushButton>("cmdSimulation").click();
    EXPECT_EQ(ToUtf8(saving->text(QAccessible::Name)), "683,460");

    widget<QPushButton>("cmdClear").click();
    EXPECT_EQ(ToUtf8(saving->text(QAccessible::Name)), "0");
}

// ---------------------------------------------------------------------------
// Text boxes and the list.

struct InputCase {
    std::string_view control;
    std::string_view caption;
    std::string_view spoken;  // the caption's name, as a reader says it
    bool fromTheControl;      // the control names the caption itself (its buddy)
};

// A caption over two boxes is the buddy of the first; the second is labelled
// from the caption's side only (Qt's text box interface knows buddies alone).
const InputCase kInputs[] = {
    {"txtDebt", "Label2", "借入額(うちﾎﾞｰﾅｽ分)", true},
    {"txtDebtBns", "Label2", "借入額(うちﾎﾞｰﾅｽ分)", false},
    {"txtKinri", "Label91", "年利", true},
    {"txtPayTrm", "Label92", "期間", true},
    {"txtLoanYYYY", "Label89", "ﾛｰﾝ契約締結", true},
    {"txtLoanMM", "Label89", "ﾛｰﾝ契約締結", false},
    {"txtDebtKuri", "Label88", "繰り上げ額", true},
    {"cboSimType", "Label5", "シミュレーションのパターン", true},
    {"txtKuriYYYY", "Label90", "繰り上げ予定", true},
    {"txtKuriMM", "Label90", "繰り上げ予定", false},
};

TEST_F(ReadAloud, EveryInputIsLabelledByItsCaption) {
    for (const InputCase& c : kInputs) {
        SCOPED_TRACE(std::string(c.control));
        QAccessibleInterface* caption = Accessible(widget(c.caption));
        EXPECT_EQ(ToUtf8(caption->text(QAccessible::Name)), c.spoken);
        EXPECT_TRUE(Holds(Related(*caption, QAccessible::Labelled), c.control));
        if (c.fromTheControl) {
            EXPECT_EQ(Related(*Accessible(widget(c.control)), QAccessible::Label),
                      std::vector<std::string>{std::string(c.caption)});
        }
    }
}

// The boxes and the list keep Qt's own interfaces: a reader still gets their
// text and their value.
TEST_F(ReadAloud, BoxesAndTheListKeepTheirTextAndValue) {
    QAccessibleInterface* rate = Accessible(box("txtKinri"));
    EXPECT_EQ(rate->role(), QAccessible::EditableText);
    ASSERT_NE(rate->textInterface(), nullptr);
    EXPECT_EQ(ToUtf8(rate->textInterface()->text(0, rate->textInterface()->characterCount())),
              "5.7");
    EXPECT_NE(rate->editableTextInterface(), nullptr);

    QAccessibleInterface* list = Accessible(patternList());
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    EXPECT_EQ(ToUtf8(list->text(QAccessible::Value)), "毎回の返済額を軽減！");
}

}  // namespace
}  // namespace harumoa::testing
