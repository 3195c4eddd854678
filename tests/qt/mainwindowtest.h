#pragma once
// The real window as the tests drive it: started on the fixed test day through
// the real start-up, with the real message boxes (read and closed by a
// MessageBoxWatcher), on screen and active, and typed into key by key.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "messageboxwatcher.h"
#include "platform/qt/messageboxpresenter.h"
#include "platform/qt/qtstring.h"
#include "tests/testsupport.h"
#include "window/qt/mainwindow.h"

namespace harumoa::testing {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FormLoad(window_);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        boxes_.forget();
    }

    template <class Widget = QWidget>
    Widget& widget(std::string_view name) const {
        auto* found = window_.findChild<Widget*>(ToQString(name));
        if (found == nullptr) throw std::invalid_argument("no widget " + std::string(name));
        return *found;
    }
    QLineEdit& box(std::string_view name) const { return widget<QLineEdit>(name); }
    QComboBox& patternList() const { return widget<QComboBox>("cboSimType"); }
    std::string text(std::string_view name) const { return ToUtf8(box(name).text()); }

    // Replaces the box's text with keystrokes, as a person does.
    void type(std::string_view name, std::string_view text) {
        QLineEdit& edit = box(name);
        edit.setFocus();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, ToQString(text));
    }
    void type(const Inputs& inputs) {
        for (const auto& [name, text] : inputs) type(name, text);
    }
    void selectPattern(int index) {
        QComboBox& list = patternList();
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(&list, Qt::Key_Down);
    }

  public:
    std::string Caption(ControlId cell) const {
        return ToUtf8(widget<QLabel>(ControlName(cell)).text());
    }

  protected:
    Cells resultCells() const { return testing::ResultCells(*this); }

    std::string focusName() const {
        const QWidget* focus = window_.focusWidget();
        return focus == nullptr ? "(none)" : ToUtf8(focus->objectName());
    }

    ScopedClock clock_{kStartDay};
    ScopedMessagePresenter presenter_{MessageBoxPresenter()};
    MainWindow window_;
    MessageBoxWatcher boxes_{&window_};
};

// The window after the worked example has been typed in and calculated,
// lowering every instalment.
class CalculatedWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        type(kWorkedExample);
        selectPattern(0);
        widget<QPushButton>("cmdSimulation").click();
        ASSERT_TRUE(boxes_.seen().empty());
    }
};

}  // namespace harumoa::testing
