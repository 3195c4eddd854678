#pragma once
// Whether a program runs from inside the build tree it was built in. Only such
// a program may use the build's own help file and help viewer: an installed
// one never looks back at the folder it was built in, which may since belong
// to anyone.

#include <QDir>
#include <QString>

namespace harumoa {

inline bool InsideFolder(const QString& folder, const QString& tree) {
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanTree = QDir::cleanPath(tree);
    return cleanFolder == cleanTree || cleanFolder.startsWith(cleanTree + QLatin1Char('/'));
}

}  // namespace harumoa
