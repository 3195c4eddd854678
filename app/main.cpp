// ハルモア: the version box, then the one window until it is closed.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <csignal>
#include <memory>

#include "app/afterfirstpaint.h"
#include "platform/helpviewer/help.h"
#include "platform/qt/messageboxpresenter.h"
#include "platform/qt/qtjapanese.h"
#include "platform/qt/quitsignals.h"
#include "window/qt/mainwindow.h"
#include "window/startup.h"

int main(int argc, char* argv[]) {
    // A write to a connection whose other end is gone (the X server's, when
    // the display goes away between two of the program's requests) is then an
    // error that Qt reports and ends the program on, by exit, with the help's
    // temporary files removed, rather than a signal that kills it on the spot.
    std::signal(SIGPIPE, SIG_IGN);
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
    QIcon icon;
    for (const int size : {32, 64, 128}) {
        icon.addFile(QStringLiteral(":/icons/harumoa-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);

    const harumoa::ScopedMessagePresenter messageBoxes(harumoa::MessageBoxPresenter());
    std::unique_ptr<harumoa::MainWindow> window;
    // A request to end the program closes the window as the exit command does
    // and leaves every event loop, an open message box's too; a print under
    // way is given up rather than let to run out its time. Should the window
    // never answer, the help's temporary files go all the same.
    const harumoa::QuitOnSignals ending(
        [&window] {
            if (window) {
                window->abandonPrinting();
                window->close();
            }
            QCoreApplication::exit(0);
        },
        &harumoa::RemoveHelpFilesNow);
    const auto make = [&window]() -> harumoa::MainWindow& {
        if (!window) window = std::make_unique<harumoa::MainWindow>();
        return *window;
    };
    // The window is made while the version box is up, once the box has been
    // drawn, so that neither waits for the other: the box comes as soon as
    // without the window, and the window is ready when the box is closed. It
    // shows only after start-up, as ever.
    const harumoa::AfterFirstPaint prepare([&make] {
        // Its native window too, placed where start-up will place it again
        // (made before it has a place, its window manager would put the
        // inside of the window there rather than its frame).
        make().MoveTo(harumoa::kWindowLeftTwips, harumoa::kWindowTopTwips);
    });
    // Returns once the version box is closed.
    harumoa::FormLoad([&make]() -> harumoa::Form& { return make(); });
    if (ending.requested()) return 0;
    window->show();
    return QApplication::exec();
}
