#include "platform/help/helpcall.h"

#include <QApplication>
#include <memory>

#include "calc/programtitle.h"
#include "platform/help/helpcontent.h"
#include "platform/help/helpfolder.h"
#include "platform/help/helpwindow.h"
#include "platform/message.h"

namespace harumoa {
namespace {

struct HelpSession {
    std::unique_ptr<HelpContent> content;
    std::unique_ptr<HelpWindow> window;  // after the content, so it goes first
};

// Widgets may only be deleted while the application lives. The session is
// ended when the application is about to quit (or by kHelpQuit); one that is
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

void EndSession() { Holder().session.reset(); }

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
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &EndSession);
    return session->window.get();
}

}  // namespace

void WinHelp(QWidget* /*owner: the window is not tied to its caller*/, std::string_view fileName,
             unsigned command, std::uintptr_t data) {
    if (command == kHelpQuit) {
        EndSession();
        return;
    }
    if (command != kHelpContents && command != kHelpPartialKey) {
        return;
    }
    HelpWindow* window = nullptr;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const std::optional<QString> helpFile = FindHelpFile(fileName)) {
            window = WindowFor(*helpFile);
        }
    }
    if (window == nullptr) {
        ShowMessage("ヘルプファイルが見つかりません", kIconExclamation, ProgramTitle);
        return;
    }
    if (command == kHelpContents) {
        window->showContents();
    } else {
        window->showKeywordSearch(data != 0 ? QString::fromUtf8(reinterpret_cast<const char*>(data))
                                            : QString());
    }
}

}  // namespace harumoa
