// Captions as a bordered label of the window draws them: from the top, one
// pixel in from the border, so that no glyph touches the top or the bottom
// border and the captions do not look underlined; value cells right-aligned,
// the other captions centred. Checked on grabs of the real window after the
// worked example, so that the result cells hold figures.

#include <QLabel>
#include <QPushButton>
#include <set>
#include <string>

#include "mainwindowtest.h"
#include "pixeltesting.h"

namespace harumoa::testing {
namespace {

// Where the ink of a grabbed label lies, in device pixels, inside its border.
struct Ink {
    int top = -1;  // first row with a dark pixel, -1 for none
    int bottom = -1;
    int left = -1;
    int right = -1;
};

Ink InkOf(const QImage& grab, int border) {
    Ink ink;
    for (int y = border; y < grab.height() - border; ++y) {
        for (int x = border; x < grab.width() - border; ++x) {
            if (!Dark(grab.pixelColor(x, y))) continue;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// The room a label's ink leaves between it and the left and right borders, in
// device pixels.
struct SideGaps {
    int left;
    int right;
    int px;  // device pixels a logical pixel
};

SideGaps SideGapsOf(QWidget& label) {
    const QImage grab = label.grab().toImage();
    const int px = DevicePixels(grab);
    const Ink ink = InkOf(grab, px);
    return {ink.left - px, grab.width() - px - 1 - ink.right, px};
}

class CaptionPlacement : public CalculatedWindowTest {};

TEST_F(CaptionPlacement, GlyphsClearTheTopAndBottomBorders) {
    std::set<std::string> checked;
    for (QLabel* label : window_.centralWidget()->findChildren<QLabel*>()) {
        if (label->frameShape() != QFrame::Box || label->text().isEmpty()) continue;
        const std::string name = ToUtf8(label->objectName());
        SCOPED_TRACE(name + " " + ToUtf8(label->text()));
        const QImage grab = label->grab().toImage();
        const int px = DevicePixels(grab);
        const Ink ink = InkOf(grab, px);
        ASSERT_GE(ink.top, 0) << "no caption drawn";
        // Rows on or next to a border hold no ink: one clear logical row
        // between the glyphs and each border.
        EXPECT_GE(ink.top, 2 * px) << "a glyph touches the top border";
        EXPECT_LT(ink.bottom, grab.height() - 2 * px) << "a glyph touches the bottom border";
        checked.insert(name);
    }
    // Titles, headings, row titles, a tall caption beside a text box, units
    // and value cells all were looked at.
    for (const char* expected : {"Label1", "Label6", "Label9", "Label18", "Label3", "Label13",
                                 "Label24", "lblPayMon(0)", "lblPayAll(2)", "lblProfit"}) {
        EXPECT_TRUE(checked.contains(expected)) << expected;
    }
}

// The captions sit as high as the border allows, not merely somewhere
// between the borders: glyphs that fill their em box from the top (借, 毎, 利,
// ﾛ) start in the first row that may hold ink.
TEST_F(CaptionPlacement, CaptionsStartOnePixelInsideTheTopBorder) {
    for (const char* name : {"Label2", "Label89", "Label9", "Label18"}) {
        SCOPED_TRACE(name);
        const QImage grab = widget(name).grab().toImage();
        const int px = DevicePixels(grab);
        const int top = InkOf(grab, px).top;
        EXPECT_GE(top, 2 * px);
        EXPECT_LT(top, 3 * px) << "the caption sits lower than one pixel inside the border";
    }
}

// Value cells keep their figures against the right border, captions stay in
// the middle.
TEST_F(CaptionPlacement, ValuesAreRightAlignedAndCaptionsCentred) {
    for (const char* name : {"lblPayMon(0)", "lblPayAll(1)", "lblPayTrmYer(0)", "lblProfit"}) {
        SCOPED_TRACE(name);
        const SideGaps gaps = SideGapsOf(widget(name));
        EXPECT_LE(gaps.right, 5 * gaps.px);
        EXPECT_GT(gaps.left, gaps.right);
    }
    // Captions whose first and last glyphs are about as wide as their ink
    // (a full-width bracket is not: its ink keeps to one side).
    for (const char* name : {"Label1", "Label2", "Label6", "Label9", "Label13", "Label16"}) {
        SCOPED_TRACE(name);
        const SideGaps gaps = SideGapsOf(widget(name));
        EXPECT_LE(std::abs(gaps.left - gaps.right), 2 * gaps.px);
    }
}

}  // namespace
}  // namespace harumoa::testing
