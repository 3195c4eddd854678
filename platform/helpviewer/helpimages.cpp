/*
 * Decodes picture bytes and, as a separate step, lets a text document's layout size and paint
 * pictures already decoded. Once InstallOn has registered the handler, the layout asks
 * intrinsicSize for the room a picture needs and drawObject to paint it there. Both look the
 * picture up in the document on each call, so the handler keeps no state.
 */
#include "platform/helpviewer/helpimages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFormat>

namespace harumoa {
namespace {

// Bytes are never decoded here: QImage would pick any decoder installed,
// Qt SVG's among them.
QImage ImageOf(QTextDocument& document, const QTextImageFormat& format) {
    const QVariant data = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (data.userType() == QMetaType::QImage) return data.value<QImage>();
    if (data.userType() == QMetaType::QPixmap) return data.value<QPixmap>().toImage();
    return QImage();
}

}  // namespace

QImage HelpImages::Decode(const QByteArray& data, long long pixels) {
    const char* format = nullptr;
    if (data.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n"))) {
        format = "png";
    } else if (data.startsWith(QByteArrayLiteral("\xff\xd8\xff"))) {
        format = "jpeg";
    } else {
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // With detection left on, the reader could turn to another decoder when the named one does not
    // accept the bytes.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // The size is checked before the pixels are decoded. The cast widens the product: 65536 by
    // 65536 is 4294967296, too large for a 32-bit int.
    if (!size.isValid() || static_cast<long long>(size.width()) * size.height() > pixels) {
        return QImage();
    }
    return reader.read();
}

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
    // A missing picture and one with a zero side both count as empty, so the divisions below never
    // divide by zero.
    if (own.isEmpty()) return QSizeF(hasWidth ? image.width() : 0, hasHeight ? image.height() : 0);
    // A 200 by 100 picture given width 50 gets height 100 * 50 / 200 = 25.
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
