/*
 * Turns a bare help file name into an absolute path by trying it in the folder found from the
 * running program's location.
 */
#include "platform/helpviewer/helpfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/qt/qtstring.h"

namespace harumoa {

bool IsBareFileName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the refused set; a plain literal would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

QStringList HelpFolders() {
    QStringList folders;
    // applicationDirPath needs the application object; without one the list is empty and the
    // lookup finds nothing.
    if (QCoreApplication::instance() == nullptr) return folders;
    const QString programFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    folders << QDir::cleanPath(programFolder + QStringLiteral("/../share/harumoa"));
    return folders;
}

std::optional<QString> FindHelpFile(std::string_view name) {
    if (!IsBareFileName(name)) {
        return std::nullopt;
    }
    const QString fileName = ToQString(name);
    for (const QString& folder : HelpFolders()) {
        const QFileInfo file(QDir(folder), fileName);
        if (file.isFile() && file.isReadable()) {
            return file.absoluteFilePath();
        }
    }
    return std::nullopt;
}

}  // namespace harumoa
