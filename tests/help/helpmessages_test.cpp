// What the main window says when the help cannot be opened, through the real
// window and its real message boxes. Without a usable temporary folder the
// help has nowhere to keep its collection: the box must say that, not that
// the help file is missing, nothing may be made in the file system's root or
// the current folder instead, and standard error names each folder tried and
// what is wrong with it. That case runs under without-temporary-folder.sh,
// which leaves only temporary folders that look usable but are not.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <string>

#include "platform/helpviewer/help.h"
#include "platform/helpviewer/helpwindow.h"
#include "tests/help/standarderror.h"
#include "tests/qt/mainwindowtest.h"

namespace harumoa::testing {
namespace {

class HelpMessages : public MainWindowTest {
  protected:
    void TearDown() override { CloseHelp(); }

    static bool HelpWindowShown() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String(help_part::kWindow) && top->isVisible()) {
                return true;
            }
        }
        return false;
    }

    // F1, and the one box it brings.
    void ExpectBox(const QString& text) {
        QTest::keyClick(&window_, Qt::Key_F1);
        QTRY_COMPARE_WITH_TIMEOUT(int(boxes_.seen().size()), 1, 5000);
        EXPECT_EQ(ToUtf8(boxes_.seen().front().text), ToUtf8(text));
        EXPECT_EQ(boxes_.seen().front().icon, QMessageBox::Warning);
        EXPECT_EQ(ToUtf8(boxes_.seen().front().title), "ハルモア v2.1c");
        EXPECT_FALSE(HelpWindowShown());
    }
};

QStringList Collections(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("harumoa-help-*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::System);
}

TEST_F(HelpMessages, AMissingHelpFileIsSaidSo) {
    window_.SetHelpFile("nothere.hlp");
    ExpectBox(QStringLiteral("ヘルプファイルが見つかりません"));
}

TEST_F(HelpMessages, NoUsableTemporaryFolderIsSaidSo) {
    if (!qEnvironmentVariableIsSet("HARUMOA_TEST_NO_TEMPORARY_FOLDER")) {
        GTEST_SKIP() << "needs every temporary folder taken away (without-temporary-folder.sh)";
    }
    const QStringList inRoot = Collections(QStringLiteral("/"));
    const QStringList inCurrent = Collections(QDir::currentPath());
    StandardErrorCapture standardError;
    ExpectBox(QStringLiteral("一時フォルダに書き込めないため、ヘルプを開けません"));
    const std::string said = standardError.text();
    EXPECT_EQ(ToUtf8(Collections(QStringLiteral("/")).join(' ')), ToUtf8(inRoot.join(' ')));
    EXPECT_EQ(ToUtf8(Collections(QDir::currentPath()).join(' ')), ToUtf8(inCurrent.join(' ')));
    // Each folder tried, with what is wrong with it; /proc passes only root's
    // access check, and anyone else never tries it.
    const std::string tried = "harumoa: the help cannot keep its collection in ";
    EXPECT_NE(said.find(tried + qgetenv("TMPDIR").toStdString() + ": "), std::string::npos) << said;
    EXPECT_NE(said.find("longer than SQLite may open"), std::string::npos) << said;
    EXPECT_NE(said.find(tried + "/tmp: "), std::string::npos) << said;
    EXPECT_NE(said.find("KiB free there"), std::string::npos) << said;
    if (::geteuid() == 0) {
        EXPECT_NE(said.find(tried + "/proc: "), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace harumoa::testing
