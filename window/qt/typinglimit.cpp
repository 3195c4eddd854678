#include "window/qt/typinglimit.h"

#include <QLineEdit>
#include <algorithm>

namespace harumoa {

std::optional<LimitedEdit> LimitEdit(const QString& before, const QString& after, int cursor,
                                     int limit) {
    if (after.size() <= limit || after.size() <= before.size()) return LimitedEdit{after, cursor};

    // What follows the cursor is the untouched end of the old text; what the
    // two texts share at the start is the untouched beginning. Between them
    // lies the inserted part.
    const qsizetype tail = std::clamp<qsizetype>(after.size() - cursor, 0, before.size());
    const qsizetype headLimit = std::min<qsizetype>(cursor, before.size() - tail);
    qsizetype head = 0;
    while (head < headLimit && before[head] == after[head]) ++head;

    const qsizetype insertedEnd = after.size() - tail;
    const qsizetype room = std::max<qsizetype>(0, limit - (head + tail));
    qsizetype kept = std::min(room, insertedEnd - head);
    // A character outside the BMP takes two units: keep both halves or neither.
    if (kept > 0 && after[head + kept - 1].isHighSurrogate()) --kept;
    QString text = after.left(head) + after.mid(head, kept) + after.right(tail);
    if (text == before) return std::nullopt;
    return LimitedEdit{std::move(text), static_cast<int>(head + kept)};
}

TypingLimit::TypingLimit(int limit, QLineEdit& box)
    : QValidator(&box), limit_(limit), accepted_(box.text()) {
    // textChanged comes after validation, so during validate() this still
    // holds the text the edit started from.
    connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
    box.setValidator(this);
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const {
    const std::optional<LimitedEdit> limited = LimitEdit(accepted_, input, pos, limit_);
    // Invalid makes the box undo the keystroke quietly.
    if (!limited) return Invalid;
    input = limited->text;
    pos = limited->cursor;
    return Acceptable;
}

}  // namespace harumoa
