// The window drawn whole with one Japanese gothic alone. Each run sees only
// the gothic named by HARUMOA_TEST_GOTHIC and Liberation, through a
// fontconfig configuration made for it (the system's rules, none of its font
// folders), as on a machine where that is the one Japanese font. After the
// worked example every control's text must show as the same text drawn
// freely in the control's font does: no row or column of its ink lost to the
// control's edges, its border or its frame.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOption>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mainwindowtest.h"
#include "pixeltesting.h"
#include "platform/qt/qtjapanese.h"

namespace harumoa::testing {
namespace {

// The family whose files are the only Japanese ones, and the family of those
// files that the window is to draw with.
constexpr double kInkContrast = 2.0;

std::string& Gothic() {
    static std::string gothic;
    return gothic;
}
std::string& Drawn() {
    static std::string drawn;
    return drawn;
}

// Where the ink of `image` lies within `area`, in device pixels: the pixels
// that stand out from the background (that of the area's top left corner) as
// a glyph's strokes do, its faintest smoothing apart.
QRect InkBounds(const QImage& image, const QRect& area) {
    const QColor background = image.pixelColor(area.topLeft());
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Contrast(image.pixelColor(x, y), background) >= kInkContrast) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// `text` drawn in `font` and `colour` on `background`, with room all round,
// at the window's device pixel ratio; its ink's extent.
QSize FreeInk(const QFont& font, const QString& text, qreal ratio, int flags, QColor colour,
              QColor background) {
    const QSize room(QFontMetrics(font).horizontalAdvance(text) + 40, 60);
    QImage image((QSizeF(room) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(QPoint(0, 0), room), flags | Qt::AlignCenter | Qt::TextDontClip, text);
    painter.end();
    return InkBounds(image, image.rect()).size();
}

// Where a control's text may lie, in its own logical pixels: inside a
// label's border, a box's frame, a button's bevel, the list's field.
QRect TextArea(QWidget& control) {
    if (auto* box = qobject_cast<QLineEdit*>(&control)) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    }
    if (auto* list = qobject_cast<QComboBox*>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        return list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                             QStyle::SC_ComboBoxEditField, list);
    }
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        if (button->isDefault()) option.features |= QStyleOptionButton::DefaultButton;
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    }
    return static_cast<QFrame&>(control).contentsRect();
}

QString ShownText(QWidget& control) {
    if (auto* box = qobject_cast<QLineEdit*>(&control)) return box->text();
    if (auto* list = qobject_cast<QComboBox*>(&control)) return list->currentText();
    if (auto* button = qobject_cast<QPushButton*>(&control)) return button->text();
    return static_cast<QLabel&>(control).text();
}

class FontsAlone : public CalculatedWindowTest {};

TEST_F(FontsAlone, OnlyTheNamedGothicIsThere) {
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    EXPECT_TRUE(japanese.contains(ToQString(Gothic()))) << ToUtf8(japanese.join(", "));
    for (const char* other : {"IPAGothic", "IPAexGothic", "Noto Sans CJK JP", "VL Gothic"}) {
        if (other != Gothic()) {
            EXPECT_FALSE(japanese.contains(QString::fromUtf8(other))) << other;
        }
    }
    EXPECT_EQ(ToUtf8(QFontInfo(window_.centralWidget()->font()).family()), Drawn());
}

TEST_F(FontsAlone, EveryTextShowsWhole) {
    // Neither a cursor nor a focus ring among the ink.
    if (QWidget* focus = window_.focusWidget()) focus->clearFocus();
    int checked = 0;
    for (const ControlId id : kControlIds) {
        QWidget& control = widget(ControlName(id));
        const QString text = ShownText(control);
        if (text.isEmpty()) continue;
        SCOPED_TRACE(ControlName(id) + " " + ToUtf8(text));
        const QImage grab = control.grab().toImage();
        const qreal ratio = grab.devicePixelRatio();
        const QRect area = TextArea(control);
        const QRect inner((QPointF(area.topLeft()) * ratio).toPoint(),
                          (QSizeF(area.size()) * ratio).toSize());
        const QRect shown = InkBounds(grab, inner);
        // A button's access key is underlined where its style puts the line;
        // its text alone is the least the button must show.
        const int flags = id.entry().kind == ControlKind::CommandButton ? Qt::TextHideMnemonic : 0;
        const QSize whole = FreeInk(control.font(), text, ratio, flags,
                                    control.palette().color(control.foregroundRole()),
                                    grab.pixelColor(inner.topLeft()));
        ASSERT_FALSE(shown.isEmpty()) << "no text drawn";
        // A glyph lands on a fraction of a pixel across, so its smoothing,
        // and with it the dark pixels at either end, may differ by one
        // device pixel: at 200 % a row of the layout lost is two.
        EXPECT_GE(shown.height(), whole.height() - 1) << "rows of the text are cut off";
        EXPECT_GE(shown.width(), whole.width() - 1) << "columns of the text are cut off";
        ++checked;
    }
    // The captions, the result cells, the boxes, the list and the buttons.
    EXPECT_EQ(checked, static_cast<int>(kControls.size()));
}

// The window's one font configuration: `gothic`'s files and Liberation's,
// linked into a folder of their own, with the system's rules.
bool UseFontsAlone(const std::string& gothic, const std::filesystem::path& folder) {
    FcConfig* system = FcInitLoadConfigAndFonts();
    if (system == nullptr) return false;
    std::vector<std::string> files;
    for (const char* family : {gothic.c_str(), "Liberation Sans", "Liberation Serif"}) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* fonts = FcFontList(system, pattern, wanted);
        const std::size_t before = files.size();
        for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                files.emplace_back(reinterpret_cast<const char*>(file));
            }
        }
        if (fonts != nullptr) FcFontSetDestroy(fonts);
        FcObjectSetDestroy(wanted);
        FcPatternDestroy(pattern);
        if (files.size() == before) {
            std::fprintf(stderr, "%s is not installed (see debian-packages.txt)\n", family);
            FcConfigDestroy(system);
            return false;
        }
    }
    FcConfigDestroy(system);
    std::filesystem::create_directories(folder / "fonts");
    for (const std::string& file : files) {
        const std::filesystem::path link =
            folder / "fonts" / std::filesystem::path(file).filename();
        std::error_code ignored;
        std::filesystem::create_symlink(file, link, ignored);
    }
    const std::filesystem::path config = folder / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                          << "<fontconfig>\n  <dir>" << (folder / "fonts").string() << "</dir>\n"
                          << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n"
                          << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                          << "</fontconfig>\n";
    // The rules include the user's own font folders: there are none here.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        setenv(variable, folder.c_str(), 1);
    }
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    return true;
}

}  // namespace
}  // namespace harumoa::testing

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    harumoa::testing::Gothic() = qEnvironmentVariable("HARUMOA_TEST_GOTHIC").toStdString();
    harumoa::testing::Drawn() = qEnvironmentVariable("HARUMOA_TEST_DRAWN").toStdString();
    if (harumoa::testing::Gothic().empty() || harumoa::testing::Drawn().empty()) {
        std::fprintf(stderr, "HARUMOA_TEST_GOTHIC and HARUMOA_TEST_DRAWN name the fonts\n");
        return 2;
    }
    char pattern[] = "/tmp/harumoa-fonts-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 2;
    const std::filesystem::path folder(pattern);
    if (!harumoa::testing::UseFontsAlone(harumoa::testing::Gothic(), folder)) return 1;
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QApplication app(argc, argv);
        harumoa::InstallQtJapanese();
        status = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(folder);
    return status;
}
