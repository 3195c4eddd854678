#include "window/qt/captionaccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>
#include <algorithm>

#include "platform/qt/qtstring.h"

namespace harumoa {
namespace {

constexpr char kControlSlot[] = "harumoaControlSlot";

bool Labels(const ControlEntry& caption, const ControlEntry& control) {
    return std::ranges::find(control.labelledBy, caption.name) != control.labelledBy.end();
}

// A label that names other controls, or that other captions name.
bool TakesPartInALink(ControlId id) {
    const ControlEntry& entry = id.entry();
    if (entry.kind != ControlKind::Label) return false;
    if (!entry.labelledBy.front().empty()) return true;
    return std::ranges::any_of(kControls,
                               [&](const ControlEntry& other) { return Labels(entry, other); });
}

// A text box or the list gets its heading as buddy: Qt's interfaces for them
// find their caption that way alone.
constexpr bool TakesABuddy(const ControlEntry& entry) {
    return (entry.kind == ControlKind::TextBox || entry.kind == ControlKind::ComboBox) &&
           !entry.labelledBy.front().empty();
}

// Each caption comes after the boxes it is buddy to, which it looks for as it
// is made.
consteval bool CaptionsFollowTheirBoxes() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (!TakesABuddy(kControls[i])) continue;
        const auto caption = FindControl(kControls[i].labelledBy.front());
        if (!caption || caption->slot() < i) return false;
    }
    return true;
}
static_assert(CaptionsFollowTheirBoxes());

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// A label's interface on the public QAccessibleWidget: static text, named by
// its caption unless the table gives it words to say, with the links of the
// control table as relations. Qt's own label interface knows only the buddy.
class CaptionAccessible final : public QAccessibleWidget {
  public:
    CaptionAccessible(QLabel* label, ControlId id)
        : QAccessibleWidget(label, QAccessible::StaticText), id_(id) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations found = QAccessibleWidget::relations(match);
        const ControlEntry& entry = id_.entry();
        if (match & QAccessible::Label) {
            for (const std::string_view caption : entry.labelledBy) {
                if (!caption.empty()) add(found, caption, QAccessible::Label);
            }
        }
        if (match & QAccessible::Labelled) {
            for (const ControlId other : kControlIds) {
                if (Labels(entry, other.entry())) {
                    add(found, ControlName(other), QAccessible::Labelled);
                }
            }
        }
        return found;
    }

  private:
    // The links go to the label's siblings, the other controls of the window.
    void add(Relations& found, std::string_view name, QAccessible::Relation relation) const {
        QWidget* window = widget()->parentWidget();
        auto* sibling = window == nullptr ? nullptr
                                          : window->findChild<QWidget*>(ToQString(name),
                                                                        Qt::FindDirectChildrenOnly);
        if (sibling == nullptr) return;
        if (QAccessibleInterface* other = QAccessible::queryAccessibleInterface(sibling)) {
            found.append({other, relation});
        }
    }

    ControlId id_;
};

QAccessibleInterface* CaptionInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QLabel")) return nullptr;
    const QVariant slot = object->property(kControlSlot);
    if (!slot.isValid()) return nullptr;
    const ControlId id = kControlIds.at(slot.toUInt());
    if (!TakesPartInALink(id)) return nullptr;
    return new CaptionAccessible(static_cast<QLabel*>(object), id);
}

}  // namespace

void MarkCaption(QLabel& label, ControlId id) {
    // Before the first label is asked for; Qt adds a factory only once.
    QAccessible::installFactory(CaptionInterface);
    label.setProperty(kControlSlot, QVariant::fromValue<uint>(id.slot()));
}

void LinkCaption(QLabel& caption, ControlId id) {
    QWidget* window = caption.parentWidget();
    if (window == nullptr) return;
    for (const ControlId other : kControlIds) {
        const ControlEntry& entry = other.entry();
        if (!TakesABuddy(entry) || entry.labelledBy.front() != id.entry().name) continue;
        auto* box =
            window->findChild<QWidget*>(ToQString(ControlName(other)), Qt::FindDirectChildrenOnly);
        if (box != nullptr) {
            caption.setBuddy(box);
            return;
        }
    }
}

}  // namespace harumoa
