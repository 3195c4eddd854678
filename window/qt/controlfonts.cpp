#include "window/qt/controlfonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/qt/qtstring.h"
#include "window/qt/twips.h"

namespace harumoa {
namespace {

// QLabel's frame, and the margin the layout gives a caption inside it.
constexpr int kBorderPixels = 1;
constexpr int kLayoutMargin = 1;
// A step of the gothic's size: one pixel at the layout's 96 dots an inch.
constexpr double kPointStep = 0.75;

template <class Names>
std::optional<QString> FirstInstalled(const Names& names) {
    const QStringList installed = QFontDatabase::families();
    for (const auto& name : names) {
        const QString family = ToQString(name);
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return std::nullopt;
}

// Every character a bordered label shows: the captions and the figures of
// the result cells, each once.
QString CaptionCharacters() {
    QString text = QStringLiteral("0123456789,");
    for (const ControlEntry& entry : kControls) {
        if (entry.kind == ControlKind::Label && entry.border) text += ToQString(entry.caption);
    }
    std::ranges::sort(text);
    text.erase(std::unique(text.begin(), text.end()), text.end());
    return text;
}

// The room inside the border of the lowest bordered label.
int CaptionRoom() {
    int height = kMainForm.clientHeight;
    for (const ControlEntry& entry : kControls) {
        if (entry.kind == ControlKind::Label && entry.border) {
            height = std::min(height, entry.place.height);
        }
    }
    return TwipsToPixels(height) - 2 * kBorderPixels;
}

// The margin at which QLabel draws the ink of `font`'s captions whole inside
// the border, if there is one. Rows count from the first inside the border.
// QLabel puts the baseline the ascent below the margin and clips at the
// margin; the ink's top row, the smoothing along the top of the tallest
// glyphs, may fall under that clip (IPAGothic's always has), the rows below
// it, down to the commas' tails, may not.
std::optional<int> MarginThatFits(const QFont& font, const QString& characters, int room) {
    const double ascent = QFontMetricsF(font).ascent();
    const QRect ink = QFontMetrics(font).tightBoundingRect(characters);
    for (int margin = kLayoutMargin;; --margin) {
        const int baseline = qRound(margin + ascent);
        if (baseline + ink.top() < 0) return std::nullopt;
        if (baseline + ink.bottom() <= room - 1 - std::max(margin, 0)) return margin;
    }
}

// What the gothic is drawn with, found once. Kept as names and numbers
// rather than QFonts, which must not outlive the application.
struct Gothic {
    QString family;
    double points = kMainForm.fontPoints;
    int captionMargin = kLayoutMargin;

    QFont font() const {
        QFont font(family);
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(points);
        return font;
    }
};

Gothic FitGothic() {
    Gothic gothic{FirstInstalled(kGothicFamilies).value_or(ToQString(kMainForm.fontFamily))};
    const QString characters = CaptionCharacters();
    const int room = CaptionRoom();
    // Down to half the layout's size at most; a face that fits at none keeps
    // the layout's size and margin.
    for (Gothic smaller = gothic; smaller.points >= kMainForm.fontPoints / 2;
         smaller.points -= kPointStep) {
        if (const std::optional<int> margin = MarginThatFits(smaller.font(), characters, room)) {
            smaller.captionMargin = *margin;
            return smaller;
        }
    }
    return gothic;
}

const Gothic& TheGothic() {
    static const Gothic gothic = FitGothic();
    return gothic;
}

QFont SerifFont() {
    static const QString family =
        FirstInstalled(std::initializer_list<std::string_view>{kSerifFontFamily, "Liberation Serif"})
            .value_or(ToQString(kSerifFontFamily));
    QFont font(family);
    // The notice's Japanese words from the gothic the window already uses,
    // rather than a whole second Japanese font (a Mincho) for a handful of
    // glyphs.
    font.setFamilies({family, TheGothic().family});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(kSerifFontPoints);
    return font;
}

}  // namespace

QFont ControlFont(FontFace face) {
    return face == FontFace::Serif ? SerifFont() : TheGothic().font();
}

int CaptionMargin() { return TheGothic().captionMargin; }

}  // namespace harumoa
