#include "platform/helpviewer/help.h"

#include <QApplication>
#include <memory>

#include "platform/helpviewer/helpcontent.h"
#include "platform/helpviewer/helpfolder.h"
#include "platform/helpviewer/helpwindow.h"
#include "platform/qt/qtstring.h"

namespace harumoa {
namespace {

struct HelpSession {
    std::unique_ptr<HelpContent> content;
    std::unique_ptr<HelpWindow> window;  // after the content, so it goes first
};

// Widgets may only be deleted while the application lives. The session is
// ended when the application is about to quit (or by CloseHelp); one that is
// still there at static destruction, after the application, is let go.
struct SessionHolder {
    ~SessionHolder() {
        if (QCoreApplication::instance() == nullptr) {
            static_cast<void>(session.release());
        }
    }
    std::unique_ptr<HelpSession> session;
};

SessionHolder& Holder() {
    static SessionHolder holder;
    return holder;
}

// The window showing `helpFile`, made (and the file registered) on first use;
// nothing when the file is not a usable help file.
HelpWindow* WindowFor(const QString& helpFile) {
    std::unique_ptr<HelpSession>& session = Holder().session;
    if (session && session->content->fileName() == helpFile) {
        return session->window.get();
    }
    std::unique_ptr<HelpContent> content = HelpContent::Open(helpFile);
    if (!content) {
        return nullptr;
    }
    session.reset();
    session = std::make_unique<HelpSession>();
    session->content = std::move(content);
    session->window = std::make_unique<HelpWindow>(*session->content);
    static const QMetaObject::Connection ending =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &CloseHelp);
    return session->window.get();
}

}  // namespace

HelpOutcome OpenHelp(std::string_view fileName, HelpCommand command, std::string_view title,
                     std::string_view partialKey) {
    HelpWindow* window = nullptr;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const std::optional<QString> helpFile = FindHelpFile(fileName)) {
            window = WindowFor(*helpFile);
        }
    }
    if (window == nullptr) return HelpOutcome::kFileMissing;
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

void CloseHelp() { Holder().session.reset(); }

}  // namespace harumoa
