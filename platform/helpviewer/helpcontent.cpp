#include "platform/helpviewer/helpcontent.h"

#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>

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

}  // namespace

std::unique_ptr<HelpContent> HelpContent::Open(const QString& helpFile,
                                               const QString& collectionFile) {
    const QFileInfo file(helpFile);
    if (!file.isFile() || !file.isReadable()) {
        return nullptr;
    }
    const QString path = file.absoluteFilePath();
    const QString helpNamespace = QHelpEngineCore::namespaceName(path);
    if (helpNamespace.isEmpty()) {
        return nullptr;
    }

    std::unique_ptr<HelpContent> content(new HelpContent);
    content->engine_ = std::make_unique<QHelpEngine>(collectionFile);
    // Read-only is the default, and a read-only engine never creates the
    // collection it is asked to register into.
    content->engine_->setReadOnly(false);
    if (!content->engine_->setupData() || !content->engine_->registerDocumentation(path)) {
        return nullptr;
    }
    const QList<QHelpLink> contents =
        content->engine_->documentsForIdentifier(QString::fromLatin1(kContentsPageId));
    if (contents.isEmpty()) {
        return nullptr;
    }
    content->fileName_ = path;
    content->namespace_ = helpNamespace;
    content->contentsPage_ = contents.first().url;
    content->readings_ = ParseReadings(content->engine_->fileData(
        content->contentsPage_.resolved(QUrl(QString::fromLatin1(kReadingsFile)))));
    return content;
}

HelpContent::~HelpContent() = default;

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

QByteArray HelpContent::pageData(const QUrl& url) const {
    return isHelpPage(url) ? engine_->fileData(url) : QByteArray();
}

QAbstractItemModel* HelpContent::contentsModel() const { return engine_->contentModel(); }

QAbstractItemModel* HelpContent::keywordModel() const { return engine_->indexModel(); }

}  // namespace harumoa
