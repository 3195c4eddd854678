#pragma once
// Images in help pages, drawn only from what the help file holds. Qt's own
// image handler, when a page's image is not among the document's resources,
// reads a file of that name from the disk itself; a help file could then show
// any picture on the machine. This handler asks the document and nothing else.
//
// Pictures are PNG or JPEG, decoded by those two decoders alone, which read
// nothing but the bytes they are given. An SVG picture is never drawn: Qt
// SVG itself opens the files its <image> elements name, and neither the
// document nor this handler would see it happen.

#include <QImage>
#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

namespace harumoa {

class HelpImages final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
  public:
    // Draws the images of `document`, whose child it becomes. It draws only
    // the QImage resources that Decode made, never bytes.
    static void InstallOn(QTextDocument& document);

    // The PNG or JPEG picture held in `data`, when it has no more than
    // `pixels` pixels; a null image for anything else.
    static QImage Decode(const QByteArray& data, long long pixels);

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

  private:
    using QObject::QObject;
};

}  // namespace harumoa
