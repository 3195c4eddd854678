/*
 * Plays the input method's side inside the test process: Qt asks the plugin for a context by key,
 * the context registers itself in a file-wide pointer, and callers get it there to send
 * compositions and commits. Events go straight to an object's handlers. Shown text stays in kept_
 * until a commit or plugin change drops it or, under Fcitx5, a reset or focus change commits it.
 */
#include "tests/qt/testinputcontext.h"

#include <qpa/qplatforminputcontextplugin_p.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QtPlugin>

namespace harumoa::testing {
namespace {

constexpr char kKey[] = "harumoa-test";

TestInputContext* current = nullptr;

// Before main makes the application, which loads the input context named
// here: neither the desktop's input method nor none.
[[maybe_unused]] const bool chosen = qputenv("QT_IM_MODULE", kKey);

void Send(QObject* target, QInputMethodEvent& event) {
    if (target != nullptr) QCoreApplication::sendEvent(target, &event);
}

}  // namespace

class TestInputContextPlugin final : public QPlatformInputContextPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformInputContextFactoryInterface_iid FILE "testinputcontext.json")
  public:
    QPlatformInputContext* create(const QString& key, const QStringList&) override {
        if (key.compare(QLatin1String(kKey), Qt::CaseInsensitive) != 0) return nullptr;
        return new TestInputContext;
    }
};

TestInputContext* TestInputContext::instance() { return current; }

TestInputContext::TestInputContext() { current = this; }

TestInputContext::~TestInputContext() {
    // A context made later may have registered since; its pointer must survive this one's end.
    if (current == this) current = nullptr;
}

void TestInputContext::setPlugin(Plugin plugin) {
    plugin_ = plugin;
    kept_.clear();
}

void TestInputContext::showComposition(const QString& text) {
    kept_ = text;
    // The cursor goes behind the composition, at 3 for three UTF-16 units; length 1 keeps it
    // visible.
    const QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1, QVariant()}};
    QInputMethodEvent event(text, attributes);
    Send(QGuiApplication::focusObject(), event);
}

void TestInputContext::commitText(const QString& text) {
    kept_.clear();
    QInputMethodEvent event;
    event.setCommitString(text);
    Send(QGuiApplication::focusObject(), event);
}

void TestInputContext::commit() {
    // Neither plugin commits anything here.
}

void TestInputContext::reset() {
    if (plugin_ == Plugin::Fcitx5) commitKept(QGuiApplication::focusObject());
}

void TestInputContext::setFocusObject(QObject* object) {
    // Must precede the assignment: focus_ still names the object left, or is null if that was
    // destroyed, and then the text is dropped.
    if (plugin_ == Plugin::Fcitx5) commitKept(focus_);
    focus_ = object;
}

void TestInputContext::commitKept(QObject* target) {
    if (kept_.isEmpty()) return;
    QInputMethodEvent event;
    event.setCommitString(kept_);
    // Cleared before sending, since a handler that calls reset() would otherwise commit the same
    // text twice.
    kept_.clear();
    Send(target, event);
}

}  // namespace harumoa::testing

Q_IMPORT_PLUGIN(TestInputContextPlugin)

#include "testinputcontext.moc"
