#include "platform/qt/qtjapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace harumoa {

bool InstallQtJapanese() {
    // qtbase alone: every text the window and the help viewer take from Qt
    // is Qt Widgets'. Qt Help's catalog holds only its engine's error
    // messages and the search widgets, none of which the program shows, and
    // the catalog qt_ja would pull in modules the program never loads.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // No fallback to the bare name: a qtbase.qm beside it is not Japanese.
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(""))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace harumoa
