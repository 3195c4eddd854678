#pragma once
// The keyword index as the search box sees it: only the keywords that begin
// with what has been typed (the classic engine's partial key), written or
// read, in the Japanese dictionary order of their readings (五十音順), so that
// a kanji keyword stands among the kana ones where it is said.

#include <QCollator>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QString>

namespace harumoa {

// Whether `partialKey` begins the keyword as written or its reading (what one
// types before the input method converts it). Full- and half-width forms,
// upper and lower case, and hiragana and katakana count as the same letter,
// so "ｸﾘｱ" finds クリア, "f1" finds F1キー and "くり" finds 繰り上げ額 (read
// くりあげがく).
bool MatchesPartialKey(const QString& keyword, const QString& reading, const QString& partialKey);

class KeywordFilter : public QSortFilterProxyModel {
  public:
    // `readings` gives each keyword its reading in hiragana; a keyword
    // without one is read as it is written.
    explicit KeywordFilter(QHash<QString, QString> readings, QObject* parent = nullptr);

    void setPartialKey(const QString& partialKey);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    QString readingOf(const QString& keyword) const;

    QHash<QString, QString> readings_;
    QString partialKey_;
    QCollator collator_;
};

}  // namespace harumoa
