#include "platform/helpviewer/helpcontent.h"

#include <zlib.h>

#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtEndian>
#include <atomic>

namespace harumoa {
namespace {

QHash<QString, QString> ParseReadings(const QByteArray& data) {
    QHash<QString, QString> readings;
    for (const QString& line : QString::fromUtf8(data).split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0 && tab + 1 < line.size()) {
            readings.insert(line.left(tab), line.mid(tab + 1).trimmed());
        }
    }
    return readings;
}

// The readings file is small: a line for each keyword.
constexpr std::size_t kReadingsLimit = 256 * 1024;

// A help file stores each of its files as Qt's qCompress writes them: the
// length in four bytes, big-endian, then a zlib stream. Deflate adds at most
// five bytes to each 64 KiB block it stores as it is, so a stream longer
// than this cannot hold a file within `limit`.
std::size_t StoredLimit(std::size_t limit) { return 4 + limit + limit / 1024 + 64; }

// The zlib stream of `stored` inflated, as long as it comes to no more than
// `limit` bytes; nothing as soon as it comes to more. A broken stream gives
// what it gave until it broke.
std::optional<QByteArray> Inflate(const QByteArray& stored, std::size_t limit) {
    if (stored.size() <= 4) return QByteArray();
    if (qFromBigEndian<quint32>(stored.constData()) > limit) return std::nullopt;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return QByteArray();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.constData() + 4));
    stream.avail_in = static_cast<uInt>(stored.size() - 4);
    QByteArray inflated(static_cast<qsizetype>(limit) + 1, Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(inflated.data());
    stream.avail_out = static_cast<uInt>(inflated.size());
    int status = Z_OK;
    while (status == Z_OK && stream.avail_out > 0) status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t length = stream.total_out;
    inflateEnd(&stream);
    if (length > limit) return std::nullopt;
    inflated.truncate(static_cast<qsizetype>(length));
    return inflated;
}

QString NewConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("harumoa-help-%1").arg(++count);
}

// Whether the help file's own keyword index leads to a contents page.
bool HasContentsPage(const QSqlDatabase& files) {
    QSqlQuery query(files);
    query.prepare(QStringLiteral("SELECT 1 FROM IndexTable WHERE Identifier = :id LIMIT 1"));
    query.bindValue(QStringLiteral(":id"), QString::fromLatin1(kContentsPageId));
    return query.exec() && query.next();
}

}  // namespace

std::unique_ptr<HelpContent> HelpContent::Open(const QString& helpFile,
                                               const QString& collectionFile,
                                               QString* collectionFault) {
    const QFileInfo file(helpFile);
    if (!file.isFile() || !file.isReadable()) {
        return nullptr;
    }
    const QString path = file.absoluteFilePath();
    const QString helpNamespace = QHelpEngineCore::namespaceName(path);
    if (helpNamespace.isEmpty()) {
        return nullptr;
    }

    // The help file is read first, without the engine, so that whatever goes
    // wrong after it is the collection's, not the file's.
    std::unique_ptr<HelpContent> content(new HelpContent);
    content->connection_ = NewConnectionName();
    QSqlDatabase files = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), content->connection_);
    files.setDatabaseName(path);
    files.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!files.open() || !HasContentsPage(files)) {
        return nullptr;
    }
    const auto collectionFails = [&](const QString& why) {
        if (collectionFault != nullptr) *collectionFault = why;
        return nullptr;
    };
    content->engine_ = std::make_unique<QHelpEngine>(collectionFile);
    // Read-only is the default, and a read-only engine never creates the
    // collection it is asked to register into.
    content->engine_->setReadOnly(false);
    if (!content->engine_->setupData() || !content->engine_->registerDocumentation(path)) {
        const QString error = content->engine_->error();
        return collectionFails(error.isEmpty() ? QStringLiteral("the help engine cannot set it up")
                                               : error);
    }
    content->namespace_ = helpNamespace;
    const QList<QHelpLink> contents =
        content->engine_->documentsForIdentifier(QString::fromLatin1(kContentsPageId));
    if (contents.isEmpty()) {
        return collectionFails(QStringLiteral("it does not lead to the contents page"));
    }
    content->fileName_ = path;
    content->contentsPage_ = contents.first().url;
    content->readings_ = ParseReadings(
        content
            ->fileData(content->contentsPage_.resolved(QUrl(QString::fromLatin1(kReadingsFile))),
                       kReadingsLimit)
            .value_or(QByteArray()));
    return content;
}

HelpContent::~HelpContent() {
    if (connection_.isEmpty()) return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

QUrl HelpContent::topicForKeyword(const QString& keyword) const {
    const QList<QHelpLink> topics = engine_->documentsForKeyword(keyword);
    return topics.isEmpty() ? QUrl() : topics.first().url;
}

QUrl HelpContent::topicAt(const QModelIndex& contentsEntry) const {
    const QHelpContentItem* item = engine_->contentModel()->contentItemAt(contentsEntry);
    return item != nullptr ? item->url() : QUrl();
}

bool HelpContent::isHelpPage(const QUrl& url) const {
    return url.scheme() == QLatin1String("qthelp") &&
           url.host().compare(namespace_, Qt::CaseInsensitive) == 0;
}

std::optional<QByteArray> HelpContent::fileData(const QUrl& url, std::size_t limit) const {
    if (!isHelpPage(url)) return QByteArray();
    // As the engine finds a file: qthelp://<namespace>/<virtual folder>/<path>,
    // the path as the project listed it, with or without "./".
    const QString path = url.path(QUrl::FullyDecoded).mid(1);
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash <= 0) return QByteArray();
    const QString name = path.mid(slash + 1);
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral(
        "SELECT length(data.Data), CASE WHEN length(data.Data) <= :stored THEN data.Data END "
        "FROM FileDataTable data, FileNameTable file, FolderTable folder, NamespaceTable space "
        "WHERE data.Id = file.FileId AND (file.Name = :name OR file.Name = :dotted) "
        "AND file.FolderId = folder.Id AND folder.Name = :folder "
        "AND folder.NamespaceId = space.Id AND space.Name = :namespace COLLATE NOCASE"));
    query.bindValue(QStringLiteral(":stored"), qlonglong(StoredLimit(limit)));
    query.bindValue(QStringLiteral(":name"), name);
    query.bindValue(QStringLiteral(":dotted"), QStringLiteral("./") + name);
    query.bindValue(QStringLiteral(":folder"), path.left(slash));
    query.bindValue(QStringLiteral(":namespace"), namespace_);
    if (!query.exec() || !query.next()) return QByteArray();
    if (query.value(0).toLongLong() > qlonglong(StoredLimit(limit))) return std::nullopt;
    return Inflate(query.value(1).toByteArray(), limit);
}

QAbstractItemModel* HelpContent::contentsModel() const { return engine_->contentModel(); }

QAbstractItemModel* HelpContent::keywordModel() const { return engine_->indexModel(); }

}  // namespace harumoa
