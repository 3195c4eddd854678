#pragma once
// Images in help pages, drawn only from what the help file holds. Qt's own
// image handler, when a page's image is not among the document's resources,
// reads a file of that name from the disk itself; a help file could then show
// any picture on the machine. This handler asks the document and nothing else.

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

namespace harumoa {

class HelpImages final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
  public:
    // Draws the images of `document`, whose child it becomes.
    static void InstallOn(QTextDocument& document);

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

  private:
    using QObject::QObject;
};

}  // namespace harumoa
