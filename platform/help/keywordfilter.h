#pragma once
// The keyword index as the search box sees it: only the keywords that begin
// with what has been typed (the classic engine's partial key), in Japanese
// dictionary order.

#include <QCollator>
#include <QSortFilterProxyModel>
#include <QString>

namespace harumoa {

// Full- and half-width forms and upper and lower case count as the same
// letter, so "ｸﾘｱ" finds クリア and "f1" finds F1キー.
bool StartsWithPartialKey(const QString& keyword, const QString& partialKey);

class KeywordFilter : public QSortFilterProxyModel {
  public:
    explicit KeywordFilter(QObject* parent = nullptr);

    void setPartialKey(const QString& partialKey);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    QString partialKey_;
    QCollator collator_;
};

}  // namespace harumoa
