// GoogleTest under a QApplication. Without a platform named, the tests draw
// offscreen, so they run the same on a desktop, under CI and in a container;
// the locale is pinned so that no text depends on the host's language (a test
// about the locale itself names one in HARUMOA_TEST_LC_ALL). Qt's Japanese
// texts come in as the program loads them, before any widget.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/qtjapanese.h"

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray locale = qgetenv("HARUMOA_TEST_LC_ALL");
    qputenv("LC_ALL", locale.isEmpty() ? QByteArray("C.UTF-8") : locale);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    harumoa::InstallQtJapanese();
    return RUN_ALL_TESTS();
}
