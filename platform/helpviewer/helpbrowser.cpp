#include "platform/helpviewer/helpbrowser.h"

#include <QTextDocument>

#include "platform/helpviewer/helpimages.h"

namespace harumoa {

HelpBrowser::HelpBrowser(PageSource pages, PagePolicy isHelpPage, QWidget* parent)
    : QTextBrowser(parent), pages_(std::move(pages)), isHelpPage_(std::move(isHelpPage)) {
    // With openLinks on, QTextBrowser would itself try any link and load an
    // outside address as an empty page; every link goes through followLink.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    HelpImages::InstallOn(*document());
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // Never an empty QVariant: the document would take that as "not found"
    // and read a local file of that name itself.
    const QByteArray data = isHelpPage_(url) ? pages_(url) : QByteArray();
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
        return QString::fromUtf8(data);
    }
    return data;
}

void HelpBrowser::followLink(const QUrl& link) {
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (!isHelpPage_(url)) {
        emit outsideLinkRefused(url);
        return;
    }
    setSource(url);
}

}  // namespace harumoa
