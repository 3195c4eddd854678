// ハルモア: the version box, then the one window until it is closed.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "app/afterfirstpaint.h"
#include "platform/helpviewer/help.h"
#include "platform/qt/messageboxpresenter.h"
#include "platform/qt/qtjapanese.h"
#include "platform/qt/quitsignals.h"
#include "window/commands/startup.h"
#include "window/qt/mainwindow.h"

namespace {

constexpr const char* kUsage =
    "Usage: harumoa [--help | --version] [Qt option...]\n"
    "Shows ハルモア, the prepayment calculator for Japanese home loans, in a window.\n"
    "\n"
    "Options:\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "Qt's standard options apply, such as -platform NAME and -display DISPLAY.\n"
    "\n"
    "Exit status:\n"
    "  0  the window was closed, or SIGTERM, SIGINT or SIGHUP ended the program\n"
    "  1  there is no display to show the window on, or the display went away\n"
    "  2  an unknown option\n"
    "\n"
    "See harumoa(1).\n";

// Whether anything names where the window could go. Without any, Qt would
// end the program with an abort and a hint to reinstall it.
bool DisplayNamed(int argc, char* argv[]) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    if (const char* session = std::getenv("XDG_SESSION_TYPE");
        session && std::string_view(session) == "wayland") {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        for (const std::string_view option : {"-platform", "-display"}) {
            if (argument == option || argument.substr(1) == option) return true;
        }
    }
    return false;
}

// While Qt opens the display its messages are held back; should it find
// none it can open, the program says so in one line and ends with status 1
// instead of Qt's abort. A program that goes no further (an option it does
// not know) lets go of them unsaid, so that its one line is all it writes.
class DisplayOpening {
  public:
    DisplayOpening() { previous_ = qInstallMessageHandler(&Hold); }
    void discard() { held_.clear(); }
    ~DisplayOpening() {
        qInstallMessageHandler(previous_);
        for (const Held& message : held_) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
            previous_(message.type, context, message.text);
        }
        held_.clear();
    }
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

  private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
            const char* display = std::getenv("DISPLAY");
            std::fprintf(stderr, "harumoa: cannot open a display to show the window on%s%s\n",
                         display && *display ? ": DISPLAY=" : "", display ? display : "");
            std::_Exit(1);
        }
        if (type == QtFatalMsg) previous_(type, context, text);
        held_.push_back({type, QByteArray(context.category), text});
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before anything is opened, so that no display is needed.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return std::fflush(stdout) == 0 ? 0 : 2;
        }
        if (argument == "--version") {
            std::puts("harumoa " HARUMOA_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 2;
        }
    }
    if (!DisplayNamed(argc, argv)) {
        std::fputs(
            "harumoa: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
            "set)\n",
            stderr);
        return 1;
    }
    // A write to a connection whose other end is gone (the X server's, when
    // the display goes away between two of the program's requests) is then an
    // error that Qt reports and ends the program on, by exit, with the help's
    // temporary files removed, rather than a signal that kills it on the spot.
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<DisplayOpening> opening = std::make_unique<DisplayOpening>();
    QApplication app(argc, argv);
    // Qt has taken its own options out of the arguments.
    if (argc > 1) {
        opening->discard();
        opening.reset();
        std::fprintf(stderr, "harumoa: unknown option '%s' (see harumoa --help)\n", argv[1]);
        return 2;
    }
    opening.reset();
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
