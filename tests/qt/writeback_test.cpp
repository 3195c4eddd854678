// The calculate command writes every box back. A box that would look just the
// same is left alone, so that only the results repaint; a box it does rewrite
// shows its text from the start again unless it has the focus.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <map>

#include "mainwindowtest.h"

namespace harumoa::testing {
namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    void watch(QWidget& widget) {
        widget.installEventFilter(this);
        counts_[&widget] = 0;
    }
    int count(QWidget& widget) const { return counts_.at(&widget); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts_[static_cast<QWidget*>(watched)];
        return QObject::eventFilter(watched, event);
    }

  private:
    std::map<QWidget*, int> counts_;
};

class WriteBack : public MainWindowTest {
  protected:
    // Types `inputs` box after box and leaves the focus in the last one, as a
    // person who then presses Enter does; every paint is done before Enter.
    QLineEdit& typeAndStay(const Inputs& inputs) {
        type(inputs);
        selectPattern(0);
        QLineEdit& last = box(inputs.back().first);
        last.setFocus();
        last.end(false);
        QApplication::processEvents();
        return last;
    }

    void pressEnter(QLineEdit& in) {
        QTest::keyClick(&in, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(boxes_.seen().empty()) << ToUtf8(boxes_.seen().front().text);
    }
};

TEST_F(WriteBack, LeavesTheBoxesItWouldNotChangeUnpainted) {
    QLineEdit& focused = typeAndStay(kWorkedExample);
    PaintCounter paints;
    for (const InputEntry& input : kInputs) paints.watch(box(input.box));
    QLabel& monthly = widget<QLabel>("lblPayMon(0)");
    paints.watch(monthly);

    pressEnter(focused);

    EXPECT_GT(paints.count(monthly), 0) << "the results were not painted";
    for (const InputEntry& input : kInputs) {
        QLineEdit& edit = box(input.box);
        if (&edit == &focused) continue;  // its cursor blinks
        EXPECT_EQ(paints.count(edit), 0) << input.box << " was repainted";
        EXPECT_EQ(edit.cursorPosition(), 0) << input.box;
        EXPECT_TRUE(edit.isUndoAvailable()) << input.box << " lost what was typed into it";
    }
    EXPECT_EQ(focused.cursorPosition(), focused.text().size());
}

TEST_F(WriteBack, ABoxItRewritesShowsItsTextFromTheStart) {
    // 5.70 comes back as 5.7; the loan amount keeps its text, but its cursor
    // was left at the end by the program.
    QLineEdit& focused = typeAndStay(WorkedWith({{"txtKinri", "5.70"}}));
    QLineEdit& amount = box("txtDebt");
    amount.setCursorPosition(static_cast<int>(amount.text().size()));
    ASSERT_NE(amount.cursorPosition(), 0);

    pressEnter(focused);

    EXPECT_EQ(text("txtKinri"), "5.7");
    EXPECT_EQ(box("txtKinri").cursorPosition(), 0);
    EXPECT_EQ(text("txtDebt"), "800");
    EXPECT_EQ(amount.cursorPosition(), 0);
    EXPECT_EQ(focused.cursorPosition(), focused.text().size());
}

}  // namespace
}  // namespace harumoa::testing
