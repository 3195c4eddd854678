#pragma once
// An input context of the test's own, built into the test program and loaded
// by Qt as its platform's input context: the program's requests to the input
// method (commit, reset, a focus change) reach it as they reach a real
// plugin, and it answers them as the plugin it stands for does. Linked in,
// it sets QT_IM_MODULE so that Qt loads it rather than the desktop's.

#include <qpa/qplatforminputcontext.h>

#include <QPointer>
#include <QString>

namespace harumoa::testing {

class TestInputContext final : public QPlatformInputContext {
  public:
    enum class Plugin {
        // Answers nothing: as with no input method connected.
        None,
        // As fcitx5's plugin for Qt 6.4 (Debian 12's): it keeps the
        // composition it showed, commits nothing when asked to commit, and
        // puts its copy in at once when reset, or into the object left when
        // the focus moves on.
        Fcitx5,
    };

    // The one Qt made, or none when Qt loaded another.
    static TestInputContext* instance();

    TestInputContext();
    ~TestInputContext() override;

    void setPlugin(Plugin plugin);

    // What the engine sends, to whatever has the focus: a composition shown
    // (empty: cleared), and a commit that ends it.
    void showComposition(const QString& text);
    void commitText(const QString& text);

    bool isValid() const override { return true; }
    void commit() override;
    void reset() override;
    void setFocusObject(QObject* object) override;

  private:
    void commitKept(QObject* target);

    Plugin plugin_ = Plugin::None;
    QString kept_;
    QPointer<QObject> focus_;
};

}  // namespace harumoa::testing
