#include "window/qt/controlfonts.h"

#include <QStringList>

#include "platform/qt/qtstring.h"

namespace harumoa {
namespace {

void InstallSubstitutions() {
    QFont::insertSubstitutions(ToQString(kMainForm.fontFamily),
                               {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitution(ToQString(kSerifFontFamily), QStringLiteral("Liberation Serif"));
}

}  // namespace

QFont ControlFont(FontFace face) {
    static const bool installed = (InstallSubstitutions(), true);
    Q_UNUSED(installed);

    const bool serif = face == FontFace::Serif;
    QFont font(ToQString(serif ? kSerifFontFamily : kMainForm.fontFamily));
    if (serif) {
        // The notice's Japanese words would otherwise pull in a whole second
        // Japanese font (a Mincho) for a handful of glyphs; the gothic the
        // window already uses serves them.
        font.setFamilies(
            {font.family(), QStringLiteral("Liberation Serif"), QStringLiteral("IPAGothic")});
    }
    font.setPointSizeF(serif ? kSerifFontPoints : kMainForm.fontPoints);
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    return font;
}

}  // namespace harumoa
