#include <dlfcn.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstdio>

#include "platform/helpviewer/help.h"
#include "platform/helpviewer/helpmodule.h"
#include "platform/helpviewer/libraryfile.h"

namespace harumoa {
namespace {

// Where the viewer is installed beside the program (in the build tree, beside
// app/ as in an install). The path is absolute, so the loader searches nowhere
// else.
QString ViewerFile() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" HARUMOA_HELP_VIEWER_FROM_PROGRAM));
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
    const QString file = ViewerFile();
    const HelpViewerFunctions* viewer = Load(file);
    if (viewer == nullptr) {
        std::fprintf(stderr, "harumoa: no help viewer at %s\n",
                     QFile::encodeName(file).constData());
        return nullptr;
    }
    gViewer.store(viewer);
    return viewer;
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
