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

void InstallCaptionAccessibility() { QAccessible::installFactory(CaptionInterface); }

void MarkControl(QWidget& control, ControlId id) {
    control.setProperty(kControlSlot, QVariant::fromValue<uint>(id.slot()));
}

void LinkCaptions(const std::vector<QWidget*>& controls) {
    for (const ControlId id : kControlIds) {
        const ControlEntry& entry = id.entry();
        const std::string_view heading = entry.labelledBy.front();
        if (heading.empty()) continue;
        if (entry.kind != ControlKind::TextBox && entry.kind != ControlKind::ComboBox) continue;
        auto* caption = static_cast<QLabel*>(controls.at(FindControl(heading)->slot()));
        if (caption->buddy() == nullptr) caption->setBuddy(controls.at(id.slot()));
    }
}

}  // namespace harumoa
