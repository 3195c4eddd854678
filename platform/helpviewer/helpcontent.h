#pragma once
// The content side of the help: a Qt Help engine over one compressed help
// file, giving the pages, the contents tree and the keyword index. It shows
// nothing; the help window draws what it gives.
//
// The engine needs a writable collection file to register the help file in;
// the caller names it, in a folder of its own that outlives this object.
//
// The files of the help are read past the engine, which would decompress a
// file whatever it grows to (a few hundred kilobytes of a crafted help file
// can hold a page of gigabytes): each is decompressed only as far as the
// limit its reader sets.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <cstddef>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QHelpEngine;
class QModelIndex;

namespace harumoa {

// The keyword id that marks the contents page in the help project.
inline constexpr char kContentsPageId[] = "harumoa.contents";
// The file of the help, beside the contents page, that gives each keyword its
// reading: one keyword a line, its written form and its reading separated by
// a tab. Qt Help itself keeps no readings.
inline constexpr char kReadingsFile[] = "readings.tsv";

class HelpContent {
  public:
    // The engine over `helpFile`, registered in the new collection
    // `collectionFile`. Nothing when the file cannot be read, is no
    // compressed help file, or has no contents page; nothing too when the
    // collection cannot be made (its folder is full, say), and
    // `collectionFault` then says why.
    static std::unique_ptr<HelpContent> Open(const QString& helpFile, const QString& collectionFile,
                                             QString* collectionFault = nullptr);
    ~HelpContent();
    HelpContent(const HelpContent&) = delete;
    HelpContent& operator=(const HelpContent&) = delete;

    const QString& fileName() const { return fileName_; }
    QUrl contentsPage() const { return contentsPage_; }

    // The page (and anchor) a keyword leads to; empty for an unknown keyword.
    QUrl topicForKeyword(const QString& keyword) const;
    // Each keyword's reading, as the help file gives them; empty for a help
    // file without readings.
    const QHash<QString, QString>& keywordReadings() const { return readings_; }
    // The page of an entry of contentsModel().
    QUrl topicAt(const QModelIndex& contentsEntry) const;

    // Whether a link stays inside this help file.
    bool isHelpPage(const QUrl& url) const;
    // The file of the help at `url`, decompressed: empty when the help holds
    // none there (or it cannot be read), nothing when it holds more than
    // `limit` bytes.
    std::optional<QByteArray> fileData(const QUrl& url, std::size_t limit) const;

    // Both are filled in the background after Open and announce it with the
    // usual model signals.
    QAbstractItemModel* contentsModel() const;
    QAbstractItemModel* keywordModel() const;

  private:
    HelpContent() = default;

    std::unique_ptr<QHelpEngine> engine_;
    QString connection_;  // of Qt SQL, to read the files
    QString fileName_;
    QString namespace_;
    QUrl contentsPage_;
    QHash<QString, QString> readings_;
};

}  // namespace harumoa
