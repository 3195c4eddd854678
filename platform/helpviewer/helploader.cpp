#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <atomic>
#include <cstdio>

#include "platform/helpviewer/buildtree.h"
#include "platform/helpviewer/help.h"
#include "platform/helpviewer/helpmodule.h"
#include "platform/helpviewer/libraryfile.h"

namespace harumoa {
namespace {

// Where the viewer may be: where it is installed beside the program, and, for
// a program run from the build tree, where the build made it. Both paths are
// absolute, so the loader searches nowhere else.
QStringList ViewerFiles() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList files{
        QDir::cleanPath(programFolder + QStringLiteral("/" HARUMOA_HELP_VIEWER_FROM_PROGRAM))};
#if defined(HARUMOA_BUILD_TREE) && defined(HARUMOA_BUILD_HELP_VIEWER)
    const QString built = QStringLiteral(HARUMOA_BUILD_HELP_VIEWER);
    if (InsideFolder(programFolder, QStringLiteral(HARUMOA_BUILD_TREE)) && !files.contains(built)) {
        files << built;
    }
#endif
    return files;
}

const HelpViewerFunctions* Load(const QString& file) {
    if (!QFileInfo(file).isFile()) return nullptr;
    const QByteArray name = QFile::encodeName(file);
    if (const std::string fault = LibraryFileFault(name.toStdString()); !fault.empty()) {
        std::fprintf(stderr, "harumoa: %s is damaged: %s\n", name.constData(), fault.c_str());
        return nullptr;
    }
    void* handle = ::dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "harumoa: the help viewer cannot be loaded: %s\n", ::dlerror());
        return nullptr;
    }
    using Entry = const HelpViewerFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kHelpViewerEntry));
    if (entry == nullptr) {
        std::fprintf(stderr, "harumoa: %s is not this program's help viewer\n",
                     QFile::encodeName(file).constData());
        ::dlclose(handle);
        return nullptr;
    }
    return entry();
}

// Loaded on the first help command and never unloaded: from then on its
// windows, its Qt classes and its exit handler are the program's. Atomic for
// RemoveHelpFilesNow, which may come from another thread.
std::atomic<const HelpViewerFunctions*> gViewer{nullptr};

const HelpViewerFunctions* Viewer() {
    if (const HelpViewerFunctions* viewer = gViewer.load()) return viewer;
    const QStringList files = ViewerFiles();
    for (const QString& file : files) {
        if (const HelpViewerFunctions* viewer = Load(file)) {
            gViewer.store(viewer);
            return viewer;
        }
    }
    std::fprintf(stderr, "harumoa: no help viewer at %s\n",
                 QFile::encodeName(files.join(QStringLiteral(" or "))).constData());
    return nullptr;
}

}  // namespace

HelpOutcome OpenHelp(std::string_view fileName, HelpCommand command, std::string_view title,
                     std::string_view partialKey) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return HelpOutcome::kFileMissing;
    }
    const HelpViewerFunctions* viewer = Viewer();
    if (viewer == nullptr) return HelpOutcome::kFileMissing;
    return viewer->open(fileName, command, title, partialKey);
}

void CloseHelp() {
    if (const HelpViewerFunctions* viewer = gViewer.load()) viewer->close();
}

void RemoveHelpFilesNow() noexcept {
    if (const HelpViewerFunctions* viewer = gViewer.load()) viewer->removeFilesNow();
}

}  // namespace harumoa
