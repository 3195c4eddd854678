#pragma once
// The most characters a person may type or paste into a text box.
//
// QLineEdit::maxLength would also cut the text that the program writes, and
// the program's write-back can be longer than the limit (".55" in a
// three-character box reads back as "0.55"); that text must show whole. A
// validator judges only edits, so the program writes with it lifted.

#include <QString>
#include <QValidator>
#include <optional>

class QLineEdit;

namespace harumoa {

struct LimitedEdit {
    QString text;
    int cursor = 0;
};

// An edit turned `before` into `after`, leaving the cursor at `cursor` just
// behind what was typed or pasted. Returns the edit with its inserted part cut
// to what fits in `limit` characters, or nothing when not one character fits
// and nothing was removed either. An edit that does not lengthen the text is
// kept as it is, so a long text from the program can still be shortened.
std::optional<LimitedEdit> LimitEdit(const QString& before, const QString& after, int cursor,
                                     int limit);

class TypingLimit final : public QValidator {
    Q_OBJECT
  public:
    // Watches `box`, whose child it becomes, and is made its validator.
    TypingLimit(int limit, QLineEdit& box);

    State validate(QString& input, int& pos) const override;

  private:
    int limit_;
    QString accepted_;  // the box's text before the edit being judged
};

}  // namespace harumoa
