#pragma once
// The keyword index as the search box sees it: the keywords that begin with
// what has been typed (the classic engine's partial key), written or read,
// and after them the keywords that hold it further in, so that 残高 finds
// 年末残高 and おとく finds 利息分いくらお得？ without pushing aside what
// the classic index would have chosen. Each group stands in the Japanese
// dictionary order of the readings (五十音順), so that a kanji keyword stands
// among the kana ones where it is said.

#include <QCollator>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QString>

namespace harumoa {

// How a keyword answers a partial key: it begins with it, holds it further
// in, or does not match. Earlier kinds are listed first.
enum class KeywordMatch { kBeginning, kInside, kNone };

// Whether `partialKey` begins the keyword as written or its reading (what one
// types before the input method converts it), or, from two characters on,
// stands anywhere in either. A single character would stand somewhere in
// most of the index, so it only finds the beginnings. Full- and half-width
// forms, upper and lower case, and hiragana and katakana count as the same
// letter, so "ｸﾘｱ" finds クリア, "f1" finds F1キー and "くり" finds 繰り上げ額
// (read くりあげがく).
KeywordMatch MatchPartialKey(const QString& keyword, const QString& reading,
                             const QString& partialKey);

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
    KeywordMatch matchOf(const QString& keyword) const;

    QHash<QString, QString> readings_;
    QString partialKey_;
    QCollator collator_;
};

}  // namespace harumoa
