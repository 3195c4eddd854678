#include "window/qt/controlfonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "calc/command/inputboxes.h"
#include "platform/qt/qtstring.h"
#include "window/qt/twips.h"

namespace harumoa {
namespace {

// QLabel's frame, and the margin the layout gives a caption inside it.
constexpr int kBorderPixels = 1;
constexpr int kLayoutMargin = 1;
// A text box's text lies inside the style's frame and QLineEdit's own
// margin, 2 pixels each on either side.
constexpr int kBoxTextInset = 4;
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

// The labels drawn in `face`: where their captions may lie and what they show.
struct Captions {
    QString characters;  // each once, with the figures of the result cells
    int room;            // the rows inside the border of the lowest of them
    int margin;          // the layout's margin inside that border
};

Captions CaptionsIn(FontFace face) {
    Captions captions{QStringLiteral("0123456789,"), TwipsToPixels(kMainForm.clientHeight), 0};
    for (const ControlEntry& entry : kControls) {
        if (entry.kind != ControlKind::Label || entry.font != face) continue;
        captions.characters += ToQString(entry.caption);
        const int border = entry.border ? kBorderPixels : 0;
        captions.room = std::min(captions.room, TwipsToPixels(entry.place.height) - 2 * border);
        if (entry.border) captions.margin = kLayoutMargin;
    }
    std::ranges::sort(captions.characters);
    captions.characters.erase(std::unique(captions.characters.begin(), captions.characters.end()),
                              captions.characters.end());
    return captions;
}

// The margin nearest the layout's at which QLabel draws the ink of `font`'s
// captions whole inside the border, if there is one; rows count from the
// first inside the border. QLabel puts the baseline the ascent below the
// margin, the greatest ascent of the faces the line uses, and clips at the
// margin: the ink's top row, the smoothing along the top of the tallest
// glyphs, may fall under that clip (IPAGothic's always has), the rows below
// it, down to the commas' tails, may not. The ink is measured in the screen's
// own pixels: at 200 % the glyphs are drawn from their outlines at twice the
// size, and reach further than twice their reach at the layout's size.
std::optional<int> MarginThatFits(const QFont& font, const Captions& captions) {
    const qreal scale = qGuiApp->devicePixelRatio();
    double ascent = 0;
    for (const QString& family : font.families()) {
        QFont face = font;
        face.setFamilies({family});
        ascent = std::max(ascent, QFontMetricsF(face).ascent());
    }
    QFont drawn = font;
    drawn.setPointSizeF(font.pointSizeF() * scale);
    // Character by character: the box of a text that mixes faces holds only
    // some of them.
    const QFontMetricsF metrics(drawn);
    QRectF ink;
    for (const QChar c : captions.characters) ink |= metrics.tightBoundingRect(QString(c));
    const int top = qFloor(ink.top());
    const int bottom = qCeil(ink.bottom()) - 1;
    const auto fits = [&](int margin) {
        const int baseline = qRound((margin + ascent) * scale);
        const int last = qRound((captions.room - std::max(margin, 0)) * scale) - 1;
        return baseline + top >= 0 && baseline + bottom <= last;
    };
    for (int step = 0; step <= captions.room; ++step) {
        if (fits(captions.margin - step)) return captions.margin - step;
        if (fits(captions.margin + step)) return captions.margin + step;
    }
    return std::nullopt;
}

// Whether every box shows as many of `font`'s widest digits as may be typed
// into it.
bool FiguresFitTheBoxes(const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal digit = 0;
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
    for (const ControlId id : kControlIds) {
        const InputEntry* input = InputIn(id);
        if (input == nullptr) continue;
        const int room = TwipsToPixels(id.entry().place.width) - 2 * kBoxTextInset;
        if (digit * input->typingLimit > room) return false;
    }
    return true;
}

// A face as the window draws it, found once. Kept as names and numbers
// rather than QFonts, which must not outlive the application.
struct Face {
    QStringList families;
    QFont::StyleHint hint = QFont::SansSerif;
    double points = 0;
    int captionMargin = 0;

    QFont font() const {
        QFont font(families.front());
        // A fallback list only where one font cannot draw every character.
        if (families.size() > 1) font.setFamilies(families);
        font.setStyleHint(hint);
        font.setPointSizeF(points);
        return font;
    }
};

Face FitGothic() {
    Face gothic{{FirstInstalled(kGothicFamilies).value_or(ToQString(kMainForm.fontFamily))},
                QFont::SansSerif,
                kMainForm.fontPoints,
                kLayoutMargin};
    const Captions captions = CaptionsIn(FontFace::Gothic);
    // Down to half the layout's size at most; a face that fits at none keeps
    // the layout's size and margin.
    for (Face smaller = gothic; smaller.points >= kMainForm.fontPoints / 2;
         smaller.points -= kPointStep) {
        if (!FiguresFitTheBoxes(smaller.font())) continue;
        if (const std::optional<int> margin = MarginThatFits(smaller.font(), captions)) {
            smaller.captionMargin = *margin;
            return smaller;
        }
    }
    return gothic;
}

const Face& Gothic() {
    static const Face gothic = FitGothic();
    return gothic;
}

// The notice's Japanese words come from the gothic the window already uses,
// rather than from a whole second Japanese font (a Mincho) for a handful of
// glyphs; the notice is placed so that those fit too.
Face FitSerif() {
    const QString serif = FirstInstalled(std::initializer_list<std::string_view>{
                                             kSerifFontFamily, "Liberation Serif"})
                              .value_or(ToQString(kSerifFontFamily));
    Face face{{serif, Gothic().families.front()}, QFont::Serif, kSerifFontPoints, 0};
    face.captionMargin = MarginThatFits(face.font(), CaptionsIn(FontFace::Serif)).value_or(0);
    return face;
}

const Face& Serif() {
    static const Face serif = FitSerif();
    return serif;
}

const Face& FaceOf(FontFace face) { return face == FontFace::Serif ? Serif() : Gothic(); }

}  // namespace

QFont ControlFont(FontFace face) { return FaceOf(face).font(); }

int CaptionMargin(FontFace face) { return FaceOf(face).captionMargin; }

}  // namespace harumoa
