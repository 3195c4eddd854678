#include "platform/helpviewer/helpfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/helpviewer/buildtree.h"
#include "platform/qt/qtstring.h"

namespace harumoa {

bool IsBareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

QStringList HelpFolders() {
    QStringList folders;
    if (QCoreApplication::instance() == nullptr) return folders;
    const QString programFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    folders << QDir::cleanPath(programFolder + QStringLiteral("/../share/harumoa"));
#if defined(HARUMOA_BUILD_TREE) && defined(HARUMOA_BUILD_HELP_DIR)
    // A program run from the build tree may sit deeper than one folder below
    // its top (the tests do), so the build's own help folder is named outright.
    const QString buildFolder = QDir::cleanPath(QStringLiteral(HARUMOA_BUILD_HELP_DIR));
    if (InsideFolder(programFolder, QStringLiteral(HARUMOA_BUILD_TREE)) &&
        !folders.contains(buildFolder)) {
        folders << buildFolder;
    }
#endif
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
