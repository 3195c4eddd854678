/*
 * Narrows a keyword model to the entries that start with the typed text, in Japanese collation
 * order; a new key reruns only the filter.
 */
#include "platform/help/keywordfilter.h"

#include <QLocale>

namespace harumoa {
namespace {

// Normalizing comes first: it turns a full-width Ｆ into F, which case folding then makes f.
QString Folded(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

}  // namespace

bool StartsWithPartialKey(const QString& keyword, const QString& partialKey) {
    // An empty key is a prefix of everything, so it hides nothing.
    return Folded(keyword).startsWith(Folded(partialKey));
}

KeywordFilter::KeywordFilter(QObject* parent)
    : QSortFilterProxyModel(parent), collator_(QLocale(QLocale::Japanese, QLocale::Japan)) {
    // Without a sort column the proxy would keep the source order and lessThan would go unused.
    sort(0);
}

void KeywordFilter::setPartialKey(const QString& partialKey) {
    if (partialKey == partialKey_) {
        return;
    }
    partialKey_ = partialKey;
    invalidateRowsFilter();
}

bool KeywordFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QString keyword = sourceModel()->index(sourceRow, 0, sourceParent).data().toString();
    return StartsWithPartialKey(keyword, partialKey_);
}

bool KeywordFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return collator_.compare(left.data().toString(), right.data().toString()) < 0;
}

}  // namespace harumoa
