// ハルモア: the version box, then the one window until it is closed.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>

#include "deferredwindow.h"
#include "platform/qt/messageboxpresenter.h"
#include "platform/qt/qtjapanese.h"
#include "platform/qt/quitsignals.h"
#include "window/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Before the first widget, which takes its texts as it is made. Without
    // the translation the program runs on with Qt's texts in English.
    if (!harumoa::InstallQtJapanese()) {
        qWarning(
            "harumoa: Qt's Japanese translation (qtbase_ja.qm) is not in %s; Qt's own "
            "texts stay English",
            qUtf8Printable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }
    QApplication::setApplicationName(QStringLiteral("harumoa"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.harumoa"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.example.harumoa.svg")));

    const harumoa::ScopedMessagePresenter messageBoxes(harumoa::MessageBoxPresenter());
    harumoa::DeferredWindow form;
    // A request to end the program closes the window as the exit command does
    // and leaves every event loop, an open message box's too.
    const harumoa::QuitOnSignals ending([&form] {
        if (harumoa::MainWindow* window = form.made()) window->close();
        QCoreApplication::exit(0);
    });
    // Returns once the version box is closed; only then does the window show.
    harumoa::FormLoad(form);
    if (ending.requested()) return 0;
    form.window().show();
    return QApplication::exec();
}
