#include "platform/helpviewer/keywordfilter.h"

#include <QLocale>
#include <utility>

namespace harumoa {
namespace {

// Katakana to the hiragana of the same sound: ァ (U+30A1) to ヶ (U+30F6) and
// the iteration marks ヽヾ lie 0x60 above their hiragana. The long vowel mark
// ー belongs to both and stays.
QString Hiragana(QString text) {
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if ((code >= 0x30A1 && code <= 0x30F6) || code == 0x30FD || code == 0x30FE) {
            c = QChar(static_cast<char16_t>(code - 0x60));
        }
    }
    return text;
}

// Width first: half-width katakana (ｸﾘｱ) is only katakana to fold into
// hiragana once NFKC has made it full-width.
QString Folded(const QString& text) {
    return Hiragana(text.normalized(QString::NormalizationForm_KC)).toCaseFolded();
}

// The fewest characters a partial key needs to be looked for inside a
// keyword rather than only at its start.
constexpr qsizetype kInsideFrom = 2;

}  // namespace

KeywordMatch MatchPartialKey(const QString& keyword, const QString& reading,
                             const QString& partialKey) {
    const QString key = Folded(partialKey);
    const QString written = Folded(keyword);
    const QString read = reading.isEmpty() ? QString() : Folded(reading);
    if (written.startsWith(key) || (!read.isEmpty() && read.startsWith(key))) {
        return KeywordMatch::kBeginning;
    }
    if (key.size() >= kInsideFrom && (written.contains(key) || read.contains(key))) {
        return KeywordMatch::kInside;
    }
    return KeywordMatch::kNone;
}

KeywordFilter::KeywordFilter(QHash<QString, QString> readings, QObject* parent)
    : QSortFilterProxyModel(parent),
      readings_(std::move(readings)),
      collator_(QLocale(QLocale::Japanese, QLocale::Japan)) {
    sort(0);
}

void KeywordFilter::setPartialKey(const QString& partialKey) {
    if (partialKey == partialKey_) {
        return;
    }
    partialKey_ = partialKey;
    // The key decides the order too (beginnings first), not only the rows.
    invalidate();
}

QString KeywordFilter::readingOf(const QString& keyword) const {
    return readings_.value(keyword, keyword);
}

KeywordMatch KeywordFilter::matchOf(const QString& keyword) const {
    return MatchPartialKey(keyword, readings_.value(keyword), partialKey_);
}

bool KeywordFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QString keyword = sourceModel()->index(sourceRow, 0, sourceParent).data().toString();
    return matchOf(keyword) != KeywordMatch::kNone;
}

// Two keywords read alike are put in the order of how they are written, so
// that the list never takes the order of the engine's.
bool KeywordFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QString leftKeyword = left.data().toString();
    const QString rightKeyword = right.data().toString();
    const KeywordMatch leftMatch = matchOf(leftKeyword);
    const KeywordMatch rightMatch = matchOf(rightKeyword);
    if (leftMatch != rightMatch) {
        return leftMatch < rightMatch;
    }
    const int byReading = collator_.compare(readingOf(leftKeyword), readingOf(rightKeyword));
    if (byReading != 0) {
        return byReading < 0;
    }
    return collator_.compare(leftKeyword, rightKeyword) < 0;
}

}  // namespace harumoa
