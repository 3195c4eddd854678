#include "platform/qt/printing.h"

#include <cups/cups.h>

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>


namespace harumoa {
namespace {

// The printer's own default paper and margins, so the image lands where the
// printer can print.
QPageLayout PageLayoutOf(const QString& printer) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {});
    return QPrinter(info).pageLayout();
}

bool DrawPage(const QString& pdfFile, const QPageLayout& layout, const QImage& image,
              QSizeF millimetres, const QString& title) {
    QPrinter page(QPrinter::HighResolution);
    page.setOutputFormat(QPrinter::PdfFormat);
    page.setOutputFileName(pdfFile);
    page.setPageLayout(layout);
    page.setDocName(title);

    QPainter painter;
    if (!painter.begin(&page)) return false;
    // Every pixel as displayed: no JPEG artefacts, no smoothing.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const double dotsPerMillimetre = page.resolution() / 25.4;
    painter.drawImage(QRectF(QPointF(0, 0), millimetres * dotsPerMillimetre), image);
    return painter.end();
}

bool Submit(const QString& printer, const QString& pdfFile, const QString& title) {
    // CUPS knows the queue; the instance only chose Qt's options.
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray file = pdfFile.toLocal8Bit();
    const QByteArray job = title.toUtf8();
    return cupsPrintFile(queue.constData(), file.constData(), job.constData(), 0, nullptr) != 0;
}

}  // namespace

PrintOutcome PrintOnDefaultPrinter(const QImage& image, QSizeF millimetres, const QString& title) {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) return PrintOutcome::kNoPrinter;
    return PrintOnPrinter(printer.printerName(), image, millimetres, title);
}

PrintOutcome PrintOnPrinter(const QString& printer, const QImage& image, QSizeF millimetres,
                            const QString& title) {
    const QTemporaryDir folder;
    const QString pdfFile = folder.filePath(QStringLiteral("page.pdf"));
    if (!folder.isValid() || !DrawPage(pdfFile, PageLayoutOf(printer), image, millimetres, title) ||
        !Submit(printer, pdfFile, title)) {
        return PrintOutcome::kFailed;
    }
    return PrintOutcome::kPrinted;
}

}  // namespace harumoa
