#include "platform/helpviewer/helpsession.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "platform/helpviewer/helpcontent.h"
#include "platform/helpviewer/helpfolder.h"
#include "platform/helpviewer/helpwindow.h"
#include "platform/helpviewer/privatefolder.h"
#include "platform/qt/qtstring.h"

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

// The window showing `helpFile`, made (and the file registered) on first use.
HelpOutcome WindowFor(const QString& helpFile, HelpWindow*& window) {
    std::unique_ptr<HelpSession>& session = Holder().session;
    if (session && session->content->fileName() == helpFile) {
        window = session->window.get();
        return HelpOutcome::kShown;
    }
    // The folder is in the holder from the start, so that it is removed
    // whenever the program ends, even while the engine is being set up.
    session.reset();
    session = std::make_unique<HelpSession>();
    session->folder = PrivateFolder::Make("harumoa-help");
    if (!session->folder) {
        session.reset();
        return HelpOutcome::kNoTemporaryFolder;
    }
    session->content = HelpContent::Open(
        helpFile, ToQString(session->folder->path()) + QStringLiteral("/harumoa.qhc"));
    if (!session->content) {
        session.reset();
        return HelpOutcome::kFileMissing;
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
