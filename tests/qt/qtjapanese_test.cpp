// Qt's own texts as the user meets them: the context menus of the window's
// boxes and of the help viewer, and the message box buttons, read Japanese
// whatever the locale the program runs under; without the translation the
// program still starts.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "mainwindowtest.h"
#include "platform/helpviewer/help.h"
#include "platform/helpviewer/helpwindow.h"

namespace harumoa::testing {
namespace {

bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF)) return true;
    }
    return false;
}

// An action's text without the shortcut Qt appends after a tab.
QString Label(const QAction* action) { return action->text().section(QLatin1Char('\t'), 0, 0); }

// The context menu a right click at `where` opens, as its entries' labels.
// Qt opens it without waiting, so it is read while it is up and then closed.
std::vector<std::string> ContextMenuOf(QWidget* target, QPoint where) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, target->mapToGlobal(where));
    QApplication::sendEvent(target, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return {"(no menu)"};
    std::vector<std::string> labels;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) labels.push_back(ToUtf8(Label(action)));
    }
    menu->close();
    return labels;
}

QString Translated(const char* context, const char* english) {
    return QCoreApplication::translate(context, english);
}

enum class Where { kMainWindowBox, kHelpSearchBox, kHelpPage };

struct MenuCase {
    const char* name;
    Where where;
    const char* context;               // Qt's translation context for the menu
    std::vector<const char*> entries;  // in Qt's English, in menu order
};

void PrintTo(const MenuCase& row, std::ostream* out) { *out << row.name; }

const std::vector<const char*> kEditableBoxMenu = {"&Undo",  "&Redo",  "Cu&t",      "&Copy",
                                                   "&Paste", "Delete", "Select All"};

const std::array kMenuCases = {
    MenuCase{"main_window_box", Where::kMainWindowBox, "QLineEdit", kEditableBoxMenu},
    MenuCase{"help_search_box", Where::kHelpSearchBox, "QLineEdit", kEditableBoxMenu},
    MenuCase{"help_page",
             Where::kHelpPage,
             "QWidgetTextControl",
             {"&Copy", "Copy &Link Location", "Select All"}},
};

class QtJapanese : public MainWindowTest {
  protected:
    void TearDown() override { CloseHelp(); }

    QWidget* helpPart(const char* name) {
        widget<QAction>("mnuHelpSearch").trigger();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String(help_part::kWindow) && top->isVisible()) {
                return top->findChild<QWidget*>(QLatin1String(name));
            }
        }
        return nullptr;
    }

    // The widget that receives the right click, and where in it.
    std::pair<QWidget*, QPoint> target(Where where) {
        QWidget* widget = nullptr;
        switch (where) {
            case Where::kMainWindowBox:
                widget = &box("txtDebt");
                break;
            case Where::kHelpSearchBox:
                widget = helpPart(help_part::kSearchBox);
                break;
            case Where::kHelpPage: {
                auto* browser = qobject_cast<QTextBrowser*>(helpPart(help_part::kBrowser));
                widget = browser != nullptr ? browser->viewport() : nullptr;
                break;
            }
        }
        if (widget == nullptr) return {nullptr, {}};
        widget->setFocus();
        return {widget, widget->rect().center()};
    }
};

class ContextMenu : public QtJapanese, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ContextMenu, ReadsJapanese) {
    const MenuCase& row = GetParam();
    const auto [widget, where] = target(row.where);
    ASSERT_NE(widget, nullptr) << "no help window; boxes shown: " << boxes_.seen().size();

    std::vector<std::string> expected;
    for (const char* english : row.entries) {
        const QString japanese = Translated(row.context, english);
        EXPECT_NE(ToUtf8(japanese), english)
            << "untranslated: is qtbase_ja.qm (Debian: qt6-translations-l10n) in "
            << ToUtf8(QLibraryInfo::path(QLibraryInfo::TranslationsPath)) << "?";
        EXPECT_TRUE(HasJapanese(japanese)) << ToUtf8(japanese);
        expected.push_back(ToUtf8(japanese));
    }
    EXPECT_EQ(ContextMenuOf(widget, where), expected);
}

INSTANTIATE_TEST_SUITE_P(QtJapanese, ContextMenu, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtJapanese, MessageBoxButtonIsTheTranslatedOk) {
    type("txtDebt", "");
    widget<QPushButton>("cmdSimulation").click();

    ASSERT_EQ(boxes_.seen().size(), 1u);
    const QString ok = Translated("QPlatformTheme", "OK");
    EXPECT_EQ(boxes_.seen().front().buttons, QStringList{ok});
    // Qt's Japanese keeps "OK" as it is, as Japanese programs write it; the
    // other buttons it translates ("Cancel" is キャンセル).
    EXPECT_EQ(ToUtf8(ok), "OK");
    EXPECT_EQ(ToUtf8(Translated("QPlatformTheme", "Cancel")), "キャンセル");
}

// Each locale the tests are run under (see CMakeLists.txt) must really be
// the one the process got, or the runs above would all test the same one.
TEST_F(QtJapanese, RunsUnderTheLocaleItWasGiven) {
    const QByteArray given = qgetenv("HARUMOA_TEST_LC_ALL");
    if (given.isEmpty()) GTEST_SKIP() << "run without HARUMOA_TEST_LC_ALL";
    const QLocale wanted(QString::fromLatin1(given).section(QLatin1Char('.'), 0, 0));
    EXPECT_EQ(QLocale::system().name(), wanted.name());
    EXPECT_NE(wanted.language(), QLocale::Japanese);
}

// The real program, copied beside a qt.conf that sends it to a translations
// folder without Qt's Japanese: it says so once and still comes up to its
// version box, where it waits until asked to end.
TEST(QtJapaneseMissing, ProgramStillStarts) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("harumoa"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(HARUMOA_TEST_PROGRAM), program));
    const QString translations = folder.filePath(QStringLiteral("translations"));
    ASSERT_TRUE(QDir().mkpath(translations));
    QFile conf(folder.filePath(QStringLiteral("qt.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Text));
    conf.write(QStringLiteral("[Paths]\nPrefix=%1\nPlugins=%2\nTranslations=%3\n")
                   .arg(QLibraryInfo::path(QLibraryInfo::PrefixPath),
                        QLibraryInfo::path(QLibraryInfo::PluginsPath), translations)
                   .toUtf8());
    conf.close();

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(folder.path());
    run.setReadChannel(QProcess::StandardError);
    run.start(program, {});
    ASSERT_TRUE(run.waitForStarted());
    QByteArray errors;
    while (!errors.contains("qtbase_ja.qm") && run.waitForReadyRead(10000)) {
        errors += run.readAllStandardError();
    }
    errors += run.readAllStandardError();
    EXPECT_TRUE(errors.contains(translations.toUtf8())) << errors.toStdString();
    // Past the warning it goes on to the version box and waits there.
    EXPECT_FALSE(run.waitForFinished(1500)) << "ended: " << errors.toStdString();
    run.terminate();
    ASSERT_TRUE(run.waitForFinished(10000));
    errors += run.readAllStandardError();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << errors.toStdString();
}

}  // namespace
}  // namespace harumoa::testing
