#include "platform/helpviewer/helpsession.h"

#include <sys/statvfs.h>

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/helpviewer/helpcontent.h"
#include "platform/helpviewer/helpfolder.h"
#include "platform/helpviewer/helpwindow.h"
#include "platform/helpviewer/privatefolder.h"
#include "platform/qt/qtstring.h"
#include "platform/tempfolder.h"

namespace harumoa {
namespace {

// Members go last first: the window, then the engine, then the folder that
// holds the engine's collection.
struct HelpSession {
    std::unique_ptr<PrivateFolder> folder;
    std::unique_ptr<HelpContent> content;
    std::unique_ptr<HelpWindow> window;
};

// Where a session goes that is still there when the program is torn down: it
// stays reachable, so that it is not taken for a leak. Nothing reads it, so
// only a volatile store is sure to stay in the program.
HelpSession* volatile gLetGo = nullptr;

// The session is ended when the application is about to quit (or by
// CloseHelpWindow). One still there at static destruction is let go and only its
// folder removed: by then either the application is gone, and widgets may
// not be deleted without it, or exit() was called from inside the event loop
// (Qt does that when the display goes away), and Qt SQL's globals, made after
// this holder and so destroyed before it, are gone from under the engine.
struct SessionHolder {
    ~SessionHolder() {
        if (session && session->folder) session->folder->remove();
        gLetGo = session.release();
    }
    std::unique_ptr<HelpSession> session;
};

SessionHolder& Holder() {
    static SessionHolder holder;
    return holder;
}

// The first thing exit() does once a session has been made (it is registered
// after everything that session made, so it runs before any of that is torn
// down): the collection's folder goes, whatever then fails in the teardown.
void RemoveFolderAtExit() {
    const std::unique_ptr<HelpSession>& session = Holder().session;
    if (session && session->folder) session->folder->remove();
}

// What may be behind a collection that could not be made in `folder`, as far
// as the folder shows it: too little room, or too long a path for SQLite,
// which opens none of more than about 500 characters (its journal's name
// included). Empty when neither.
std::string FolderHint(const std::string& folder, const QString& collection) {
    constexpr unsigned long long kRoom = 1024 * 1024;  // many times the collection
    constexpr qsizetype kLongPath = 400;
    std::string hint;
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) == 0 &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < kRoom) {
        hint = " (only " +
               std::to_string(static_cast<unsigned long long>(space.f_bavail) * space.f_frsize /
                              1024) +
               " KiB free there)";
    }
    if (const qsizetype length = QFile::encodeName(collection).size(); length > kLongPath) {
        hint += " (a path of " + std::to_string(length) + " bytes, longer than SQLite may open)";
    }
    return hint;
}

void ReportFolder(const std::string& folder, const std::string& why) {
    std::fprintf(stderr, "harumoa: the help cannot keep its collection in %s: %s\n", folder.c_str(),
                 why.c_str());
}

// The engine over `helpFile` in `session`, its collection in a folder of its
// own in the first temporary folder that can hold it. A folder can only look
// usable (full, say): the next is tried, and each that fails is named on
// standard error.
HelpOutcome OpenContent(const QString& helpFile, HelpSession& session) {
    const std::vector<std::string> folders = TemporaryFolders();
    if (folders.empty()) {
        std::fputs(
            "harumoa: the help has no temporary folder: neither TMPDIR, /tmp nor "
            "XDG_RUNTIME_DIR names a writable folder\n",
            stderr);
    }
    for (const std::string& folder : folders) {
        std::string fault;
        // In the session from the start, so that it is removed whenever the
        // program ends, even while the engine is being set up.
        session.folder = PrivateFolder::Make(folder, "harumoa-help", &fault);
        if (!session.folder) {
            ReportFolder(folder, fault);
            continue;
        }
        const QString collection =
            ToQString(session.folder->path()) + QStringLiteral("/harumoa.qhc");
        QString collectionFault;
        session.content = HelpContent::Open(helpFile, collection, &collectionFault);
        if (session.content) return HelpOutcome::kShown;
        session.folder.reset();
        if (collectionFault.isEmpty()) return HelpOutcome::kFileMissing;
        ReportFolder(folder, collectionFault.toStdString() + FolderHint(folder, collection));
    }
    return HelpOutcome::kNoTemporaryFolder;
}

// The window showing `helpFile`, made (and the file registered) on first use.
HelpOutcome WindowFor(const QString& helpFile, HelpWindow*& window) {
    std::unique_ptr<HelpSession>& session = Holder().session;
    if (session && session->content->fileName() == helpFile) {
        window = session->window.get();
        return HelpOutcome::kShown;
    }
    session.reset();
    session = std::make_unique<HelpSession>();
    if (const HelpOutcome outcome = OpenContent(helpFile, *session);
        outcome != HelpOutcome::kShown) {
        session.reset();
        return outcome;
    }
    session->window = std::make_unique<HelpWindow>(*session->content);
    static const QMetaObject::Connection ending =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &CloseHelpWindow);
    static const int removal = std::atexit(RemoveFolderAtExit);
    static_cast<void>(removal);
    window = session->window.get();
    return HelpOutcome::kShown;
}

}  // namespace

HelpOutcome OpenHelpWindow(std::string_view fileName, HelpCommand command, std::string_view title,
                           std::string_view partialKey) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return HelpOutcome::kFileMissing;
    }
    const std::optional<QString> helpFile = FindHelpFile(fileName);
    if (!helpFile) return HelpOutcome::kFileMissing;
    HelpWindow* window = nullptr;
    const HelpOutcome outcome = WindowFor(*helpFile, window);
    if (outcome != HelpOutcome::kShown) return outcome;
    window->setTitle(ToQString(title));
    switch (command) {
        case HelpCommand::kContents:
            window->showContents();
            break;
        case HelpCommand::kKeywordSearch:
            window->showKeywordSearch(ToQString(partialKey));
            break;
    }
    return HelpOutcome::kShown;
}

void CloseHelpWindow() { Holder().session.reset(); }

}  // namespace harumoa
