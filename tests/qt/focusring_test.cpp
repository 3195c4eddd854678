// Where Tab went, as a keyboard user sees it: every stop of the tab order,
// the default button too, draws a ring of at least 2 px inside its own
// rectangle while it has the focus, in a colour that stands out from the
// window's grey and from white, and nothing moves or grows meanwhile.

#include <QApplication>
#include <QImage>
#include <map>
#include <string>

#include "mainwindowtest.h"
#include "pixeltesting.h"

namespace harumoa::testing {
namespace {

// The tab order as the window was laid out.
const char* const kTabOrder[] = {
    "txtDebt",       "txtDebtBns",  "txtKinri",   "txtPayTrm",   "txtLoanYYYY",
    "txtLoanMM",     "txtDebtKuri", "cboSimType", "txtKuriYYYY", "txtKuriMM",
    "cmdSimulation", "cmdClear",    "cmdExit",
};

const QColor kWindowGrey(0xC0, 0xC0, 0xC0);
const QColor kWhite(Qt::white);

class FocusRing : public MainWindowTest {
  protected:
    std::map<std::string, QRect> places() const {
        std::map<std::string, QRect> found;
        for (const QWidget* child :
             window_.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            found[ToUtf8(child->objectName())] = child->geometry();
        }
        return found;
    }
};

// The pixels of the ring that are wrong, as "x,y": within `band` device
// pixels of the edge, each must have changed with the focus and stand out
// (3:1) from the grey around the control and from white.
std::string RingFaults(const QImage& unfocused, const QImage& focused, int band) {
    std::string faults;
    int listed = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const bool inBand =
                x < band || y < band || x >= focused.width() - band || y >= focused.height() - band;
            if (!inBand) continue;
            const QColor ring = focused.pixelColor(x, y);
            const bool changed = ring != unfocused.pixelColor(x, y);
            const bool standsOut =
                Contrast(ring, kWindowGrey) >= 3.0 && Contrast(ring, kWhite) >= 3.0;
            if ((!changed || !standsOut) && listed++ < 8) {
                faults += std::to_string(x) + "," + std::to_string(y) + " " + ToUtf8(ring.name()) +
                          (changed ? "" : " (unchanged)") + "; ";
            }
        }
    }
    return faults;
}

TEST_F(FocusRing, MarksEveryStopOfTheTabOrderInsideTheControl) {
    const std::map<std::string, QRect> before = places();
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    std::map<std::string, QImage> unfocused;
    for (const char* name : kTabOrder) unfocused[name] = widget(name).grab().toImage();

    widget(kTabOrder[0]).setFocus(Qt::TabFocusReason);
    for (const char* name : kTabOrder) {
        SCOPED_TRACE(name);
        ASSERT_EQ(focusName(), name) << "the tab order";
        QWidget& control = widget(name);
        const QImage focused = control.grab().toImage();
        ASSERT_EQ(focused.size(), unfocused[name].size());
        const int band = 2 * DevicePixels(focused);
        EXPECT_EQ(RingFaults(unfocused[name], focused, band), "");
        EXPECT_EQ(places(), before) << "a control moved or changed its size";
        QTest::keyClick(&control, Qt::Key_Tab);
    }
    EXPECT_EQ(focusName(), kTabOrder[0]) << "Tab from the last stop goes round to the first";
}

// The ring goes with the focus: the control left behind is drawn as before.
TEST_F(FocusRing, LeavesNothingBehind) {
    QWidget& calculate = widget("cmdSimulation");
    QWidget& clear = widget("cmdClear");
    clear.setFocus(Qt::OtherFocusReason);
    const QImage alone = calculate.grab().toImage();

    calculate.setFocus(Qt::TabFocusReason);
    ASSERT_NE(calculate.grab().toImage(), alone) << "the default button shows no focus";
    clear.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(calculate.grab().toImage(), alone);
}

}  // namespace
}  // namespace harumoa::testing
