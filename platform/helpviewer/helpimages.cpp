#include "platform/helpviewer/helpimages.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFormat>

namespace harumoa {
namespace {

QImage ImageOf(QTextDocument& document, const QTextImageFormat& format) {
    const QVariant data = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (data.userType() == QMetaType::QImage) return data.value<QImage>();
    if (data.userType() == QMetaType::QPixmap) return data.value<QPixmap>().toImage();
    QImage image;
    if (data.userType() == QMetaType::QByteArray) image.loadFromData(data.toByteArray());
    return image;
}

}  // namespace

void HelpImages::InstallOn(QTextDocument& document) {
    document.documentLayout()->registerHandler(QTextFormat::ImageObject, new HelpImages(&document));
}

// The width and height the page gives, or the image's own size; one of them
// alone keeps the image's proportions.
QSizeF HelpImages::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
    const QTextImageFormat image = format.toImageFormat();
    const QImage shown = ImageOf(*doc, image);
    const QSizeF own = shown.isNull() ? QSizeF() : QSizeF(shown.size()) / shown.devicePixelRatio();
    const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
    if (hasWidth && hasHeight) return QSizeF(image.width(), image.height());
    if (own.isEmpty()) return QSizeF(hasWidth ? image.width() : 0, hasHeight ? image.height() : 0);
    if (hasWidth) return QSizeF(image.width(), own.height() * image.width() / own.width());
    if (hasHeight) return QSizeF(own.width() * image.height() / own.height(), image.height());
    return own;
}

void HelpImages::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int,
                            const QTextFormat& format) {
    const QImage shown = ImageOf(*doc, format.toImageFormat());
    if (!shown.isNull()) painter->drawImage(rect, shown);
}

}  // namespace harumoa
