// The window as built, before start-up, against the control table: every
// control's name, kind, place, caption, alignment, border, font and
// accessible name, the colours as painted, the menus, and the fixed size.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/qt/qtstring.h"
#include "window/qt/mainwindow.h"

namespace harumoa {
namespace {

// 0x00BBGGRR read byte by byte, apart from the window's own conversion; the
// system's window and text colours as the classic desktop had them.
QColor TableColour(Colour colour) {
    // System colours are matched first because they stand for a desktop colour instead of holding
    // one; the byte split below would read their bits as a plain colour.
    if (colour == kSystemWindowBackground) return Qt::white;
    if (colour == kSystemWindowText) return Qt::black;
    // Byte 0, the lowest, is red: 0x0080FFFF gives 0xFF, 0xFF, 0x80, which is (255, 255, 128).
    // Bits above the third byte are dropped, so kTransparent has no meaning here and callers
    // filter it out first.
    const auto byte = [colour](int n) { return static_cast<int>((colour >> (8 * n)) & 0xFF); };
    return QColor(byte(0), byte(1), byte(2));
}

// The name is compared exactly with the widget's meta-object, so a subclass with its own Q_OBJECT
// would not match. The switch has no default, which lets a compiler warn when a kind is added.
const char* QtClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
            return "QLineEdit";
        case ControlKind::ComboBox:
            return "QComboBox";
        case ControlKind::CommandButton:
            return "QPushButton";
        case ControlKind::Label:
            break;
    }
    return "QLabel";
}

// A combo box matches none of the casts and yields an empty string. A button's text still carries
// its '&' mark, as the table's caption does.
QString ShownText(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) return button->text();
    return QString();
}

Qt::Alignment Horizontal(Alignment alignment) {
    switch (alignment) {
        case Alignment::Left:
            return Qt::AlignLeft;
        case Alignment::Right:
            return Qt::AlignRight;
        case Alignment::Center:
            break;
    }
    return Qt::AlignHCenter;
}

// Each test gets a newly constructed window that is shown but never passed to FormLoad, so the
// checks see only what the constructor built.
class BuiltWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.show();
        // A fatal failure here skips the test body. Sizes, fonts and grabs are read only once the
        // window is on screen, when its layout has settled.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    // Searches the whole widget tree by object name and gives null when nothing carries it.
    // HoldsEveryControlOfTheTable asserts that each name is found; the tests that dereference the
    // result at once rely on that.
    QWidget* control(ControlId id) const {
        return window_.findChild<QWidget*>(ToQString(ControlName(id)));
    }
    // Grabs the central widget alone, without the menu bar, so a control's geometry() can be used
    // directly as image coordinates.
    QImage clientImage() const { return window_.centralWidget()->grab().toImage(); }

    MainWindow window_;
};

TEST_F(BuiltWindow, HoldsEveryControlOfTheTable) {
    for (const ControlId id : kControlIds) {
        const ControlEntry& entry = id.entry();
        SCOPED_TRACE(ControlName(id));
        QWidget* widget = control(id);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), QtClass(entry.kind));
        // geometry() is relative to the parent, so the places below mean what the table means only
        // if the control sits directly in the central widget.
        EXPECT_EQ(widget->parentWidget(), window_.centralWidget());

        const QRect place = widget->geometry();
        // Pixels are multiplied up instead of twips being divided down, so a table value that is
        // no multiple of 15 fails instead of being rounded away. A width of 37 pixels must be
        // exactly 555 twips.
        EXPECT_EQ(place.x() * 15, entry.place.left);
        EXPECT_EQ(place.y() * 15, entry.place.top);
        EXPECT_EQ(place.width() * 15, entry.place.width);
        EXPECT_EQ(place.height() * 15, entry.place.height);

        if (entry.kind != ControlKind::ComboBox) {
            EXPECT_EQ(ShownText(*widget), ToQString(entry.caption));
        }
        // Comparing two truth values checks both directions: a control with a tab index must take
        // strong focus, and one with a negative index must not.
        EXPECT_EQ(widget->focusPolicy() == Qt::StrongFocus, entry.tabIndex >= 0);

        // What a screen reader says: the table's name, or else the caption
        // (a button's without its access-key mark).
        const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        QString expectedName =
            ToQString(entry.accessibleName.empty() ? entry.caption : entry.accessibleName);
        if (entry.kind == ControlKind::CommandButton) expectedName.remove(QLatin1Char('&'));
        // A control with neither an accessible name nor a caption has nothing to compare and is
        // left unchecked.
        if (!expectedName.isEmpty()) {
            EXPECT_EQ(accessible->text(QAccessible::Name), expectedName);
        }
    }
}

// Places typed from the window's layout, in twips, and the pixels they must
// become at 15 twips a pixel: a slip in the control table fails here even
// though the widgets follow the table.
struct TypedPlace {
    const char* name;
    TwipsRect twips;
    QRect pixels;
};

TEST_F(BuiltWindow, ControlsSitWhereTheLayoutPutsThem) {
    // Each row gives left, top, width and height twice, as 2355 twips and 157 pixels for the width
    // of cboSimType. Typing both columns keeps the check free of the window's own conversion.
    const TypedPlace places[] = {
        {"txtDebt", {60, 480, 555, 315}, {4, 32, 37, 21}},
        {"txtKinri", {2040, 480, 615, 315}, {136, 32, 41, 21}},
        {"txtPayTrm", {2940, 480, 315, 315}, {196, 32, 21, 21}},
        {"cboSimType", {1200, 1020, 2355, 315}, {80, 68, 157, 21}},
        {"txtKuriMM", {4380, 1020, 315, 315}, {292, 68, 21, 21}},
        {"cmdSimulation", {5040, 0, 855, 435}, {336, 0, 57, 29}},
        {"cmdExit", {5040, 900, 855, 375}, {336, 60, 57, 25}},
        {"Label1", {60, 0, 4935, 255}, {4, 0, 329, 17}},
        {"Label18", {60, 2520, 4335, 255}, {4, 168, 289, 17}},
        {"lblPayTrmMon(1)", {3540, 2040, 375, 255}, {236, 136, 25, 17}},
        {"Label27", {3900, 2040, 495, 255}, {260, 136, 33, 17}},
        {"Label35", {5400, 2040, 495, 255}, {360, 136, 33, 17}},
        {"lblProfit", {4380, 2520, 1215, 255}, {292, 168, 81, 17}},
        {"Label14", {120, 2880, 5715, 255}, {8, 192, 381, 17}},
    };
    for (const TypedPlace& place : places) {
        SCOPED_TRACE(place.name);
        const auto entry = std::ranges::find_if(
            kControlIds, [&](ControlId id) { return ControlName(id) == place.name; });
        // Stops before the end iterator is dereferenced when a typed name is not in the table.
        ASSERT_NE(entry, kControlIds.end());
        const TwipsRect& table = entry->entry().place;
        // Arrays report all four numbers in one failure. The extra parentheses are needed because
        // the preprocessor would otherwise split the macro's arguments at the commas inside the
        // braces.
        EXPECT_EQ(
            (std::array{table.left, table.top, table.width, table.height}),
            (std::array{place.twips.left, place.twips.top, place.twips.width, place.twips.height}));
        QWidget* widget = window_.findChild<QWidget*>(QString::fromUtf8(place.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), place.pixels);
    }
    // The client area: 5925 x 3135 twips.
    EXPECT_EQ(window_.centralWidget()->size(), QSize(395, 209));
}

TEST_F(BuiltWindow, LabelsAndBoxesAreAlignedAndFramedAsTheTableSays) {
    for (const ControlId id : kControlIds) {
        const ControlEntry& entry = id.entry();
        SCOPED_TRACE(ControlName(id));
        // Combo boxes and buttons match neither cast, so this test says nothing about them.
        if (const auto* label = qobject_cast<const QLabel*>(control(id))) {
            // The mask drops the vertical flag; without it, a label aligned left and centred
            // vertically would not equal AlignLeft.
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Horizontal(entry.alignment));
            EXPECT_EQ(label->frameShape(), entry.border ? QFrame::Box : QFrame::NoFrame);
            // Plain text keeps Qt from guessing that a caption is rich text and interpreting its
            // characters as markup.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control(id))) {
            EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        }
    }
}

// Byte order, literally: light yellow, cyan and blue as the eye knows them.
TEST_F(BuiltWindow, ColoursKeepTheirByteOrder) {
    struct Row {
        std::string_view name;
        QPalette::ColorRole role;
        QColor expected;
    };
    // These rows read the palette, not the painted result, which PaintsEveryBackgroundAndBorder
    // covers. The combo box is checked on the button roles, the text box on Text and Base.
    const Row rows[] = {
        {"Label2", QPalette::Window, QColor(255, 255, 128)},
        {"Label1", QPalette::Window, QColor(0, 255, 255)},
        {"Label2", QPalette::WindowText, QColor(0, 0, 0)},
        {"txtDebt", QPalette::Text, QColor(0, 0, 255)},
        {"txtDebt", QPalette::Base, QColor(255, 255, 255)},
        {"cboSimType", QPalette::ButtonText, QColor(0, 0, 255)},
        {"cboSimType", QPalette::Button, QColor(255, 255, 255)},
        {"lblPayMon(0)", QPalette::Window, QColor(255, 255, 255)},
        {"lblPayMon(0)", QPalette::WindowText, QColor(0, 0, 0)},
        {"Label13", QPalette::WindowText, QColor(0, 0, 0)},
        {"Label19", QPalette::WindowText, QColor(0, 0, 0)},
        {"Label14", QPalette::WindowText, QColor(0, 0, 255)},
        {"cmdSimulation", QPalette::Button, QColor(255, 255, 255)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name));
        const auto* widget = window_.findChild<QWidget*>(ToQString(row.name));
        ASSERT_NE(widget, nullptr);
        // name() reduces both colours to "#rrggbb", so alpha and the way a QColor stores its value
        // play no part, and a failure prints readably.
        EXPECT_EQ(widget->palette().color(row.role).name(), row.expected.name());
    }
    // With no fill of its own, the label lets the window's background show through.
    EXPECT_FALSE(window_.findChild<QLabel*>(QStringLiteral("Label14"))->autoFillBackground());
}

// The colours as drawn: inside each label's border (bottom left, where no
// glyph reaches), each text box's field, and the window around them.
TEST_F(BuiltWindow, PaintsEveryBackgroundAndBorder) {
    const QImage image = clientImage();
    // The size also proves one image dot per logical pixel. At a 200 % scale the grab would be 790
    // x 418 and every probe below would hit the wrong spot.
    ASSERT_EQ(image.size(), QSize(395, 209));
    EXPECT_EQ(image.pixelColor(1, 1).name(), QColor(192, 192, 192).name()) << "window background";
    for (const ControlId id : kControlIds) {
        const ControlEntry& entry = id.entry();
        SCOPED_TRACE(ControlName(id));
        const QRect place = control(id)->geometry();
        if (entry.kind == ControlKind::Label && entry.backColour != kTransparent) {
            // QRect's bottom() is the last row inside. Label1 at (4, 0), 329 x 17, has its frame
            // on column 4 and row 16, so the probe at (5, 15) lies just within it.
            const QPoint inside(place.left() + 1, place.bottom() - 1);
            EXPECT_EQ(image.pixelColor(inside).name(), TableColour(entry.backColour).name());
            EXPECT_EQ(image.pixelColor(place.topLeft()).name(),
                      TableColour(entry.foreColour).name())
                << "the border is drawn in the text colour";
        } else if (entry.kind == ControlKind::TextBox) {
            // The right end is free of left-aligned text as long as the text is short, and three
            // pixels in clears the frame. For txtDebt at (4, 32), 37 x 21, the probe is (37, 42).
            const QPoint field(place.right() - 3, place.center().y());
            EXPECT_EQ(image.pixelColor(field).name(), TableColour(entry.backColour).name());
        }
    }
}

// WCAG's contrast ratio of two colours, from 1 (the same) to 21.
double Contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        // Undoes the sRGB transfer curve, since the weights below apply to linear light and not to
        // stored channel values.
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger over the smaller makes the order of arguments irrelevant, and 0.05 keeps
    // black from dividing by zero. Blue on white gives 1.05 / 0.1222, about 8.6.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A desktop in dark mode hands the program light text colours and dark
// fields. The form's backgrounds are its own bright colours, so it keeps the
// classic light ones for the rest: every caption stands out from its label
// as under a light theme, and every box's field stays white.
TEST(DarkDesktop, KeepsEveryCaptionAndBoxReadable) {
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    QApplication::setPalette(dark);
    // The palette belongs to the whole application, so it must be put back even when an assertion
    // returns early. The guard is declared before the window and therefore runs after the window
    // is destroyed.
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });

    // Built here instead of taken from BuiltWindow, whose member window would exist before the
    // dark palette was set.
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.centralWidget()->grab().toImage();
    for (const ControlId id : kControlIds) {
        const ControlEntry& entry = id.entry();
        SCOPED_TRACE(ControlName(id));
        const QRect place = window.findChild<QWidget*>(ToQString(ControlName(id)))->geometry();
        if (entry.kind == ControlKind::TextBox) {
            EXPECT_EQ(image.pixelColor(place.right() - 3, place.center().y()).name(),
                      QColor(Qt::white).name());
        }
        // A label without a caption has no ink to measure, and a transparent one has no background
        // of its own to measure against.
        if (entry.kind != ControlKind::Label || entry.backColour == kTransparent ||
            entry.caption.empty()) {
            continue;
        }
        const QColor background = image.pixelColor(place.left() + 1, place.bottom() - 1);
        double best = 1;
        // Stays clear of the frame, which has the text colour and would pass for a readable
        // caption. For Label1 the scan covers rows 2 to 14 and columns 6 to 330.
        for (int y = place.top() + 2; y < place.bottom() - 1; ++y) {
            for (int x = place.left() + 2; x < place.right() - 1; ++x) {
                // The best pixel counts, because smoothed glyph edges blend into the background
                // and only a stroke's core shows the full text colour.
                best = std::max(best, Contrast(image.pixelColor(x, y), background));
            }
        }
        // Black or blue on these bright labels can reach 7, while the dark theme's #EEEEEE on
        // Label1's cyan would give only about 1.1.
        EXPECT_GE(best, 7.0) << "the caption hardly stands out from its label";
    }
}

// Each control's font names the face that draws it, so that no text waits
// on a search for a stand-in: IPAGothic, which the package installs, at the
// layout's size for the form, and a Times-metric serif for the notice, with
// the same gothic for its Japanese words.
TEST_F(BuiltWindow, NamesTheFacesItDraws) {
    for (const ControlId id : kControlIds) {
        const ControlEntry& entry = id.entry();
        SCOPED_TRACE(ControlName(id));
        const QFont font = control(id)->font();
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);
        const QString family = QFontInfo(font).family();
        EXPECT_EQ(ToUtf8(font.family()), ToUtf8(family)) << "the first face named is not drawn";
        if (entry.font == FontFace::Serif) {
            EXPECT_TRUE(family == QStringLiteral("Times New Roman") ||
                        family == QStringLiteral("Liberation Serif"))
                << ToUtf8(family) << ": is fonts-liberation2 installed?";
            EXPECT_EQ(font.families().value(1), QStringLiteral("IPAGothic"));
        } else {
            EXPECT_EQ(family, QStringLiteral("IPAGothic"))
                << ToUtf8(family) << ": is fonts-ipafont-gothic installed?";
            EXPECT_EQ(font.families().size(), 1) << "a fallback list the gothic does not need";
        }
    }
}

TEST_F(BuiltWindow, MenusHoldTheirItemsAndSeparatorsInOrder) {
    // Flattened to each menu title followed by its items, the order kMenus must have. Comparing
    // whole lists catches a missing, extra or misplaced entry as well as a wrong caption.
    std::vector<std::pair<std::string, std::string>> built;  // object name, caption or "-"
    for (QAction* title : window_.menuBar()->actions()) {
        built.emplace_back(ToUtf8(title->objectName()), ToUtf8(title->text()));
        for (const QAction* item : title->menu()->actions()) {
            built.emplace_back(ToUtf8(item->objectName()),
                               item->isSeparator() ? "-" : ToUtf8(item->text()));
        }
    }
    std::vector<std::pair<std::string, std::string>> expected;
    for (const MenuEntry& menu : kMenus) expected.emplace_back(menu.name, menu.caption);
    EXPECT_EQ(built, expected);
}

TEST_F(BuiltWindow, IsFixedInSizeWithTheDefaultButtonMarked) {
    EXPECT_EQ(window_.objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window_.centralWidget()->size(), QSize(395, 209)) << "5925 x 3135 twips";
    EXPECT_EQ(window_.minimumSize(), window_.maximumSize());
    // The menu bar and the client area must fill the height exactly; a status bar or a margin
    // would break the sum.
    EXPECT_EQ(window_.height(), window_.menuBar()->height() + 209);

    // Keyed by name so that the order in which findChildren returns the buttons does not matter,
    // while a missing or additional name still fails.
    std::map<std::string, bool> defaults;
    for (const QPushButton* button : window_.findChildren<QPushButton*>()) {
        defaults[ToUtf8(button->objectName())] = button->isDefault();
    }
    const std::map<std::string, bool> expected{
        {"cmdSimulation", true}, {"cmdClear", false}, {"cmdExit", false}};
    EXPECT_EQ(defaults, expected);
}

}  // namespace
}  // namespace harumoa
