#pragma once
// Printing an image of the window at its physical size on a printer, with no
// dialog. Qt draws the page; the job goes to CUPS directly, because Qt's own
// CUPS engine drops the answer and a refused job would pass unnoticed.
//
// The caller tells the user what came of it.

#include <QImage>
#include <QSizeF>
#include <QString>

namespace harumoa {

enum class PrintOutcome {
    kPrinted,    // the job is with the printer's queue
    kNoPrinter,  // there is no default printer
    kFailed,     // the page could not be drawn, or the queue refused the job
};

// `title` names the document and the job.
PrintOutcome PrintOnDefaultPrinter(const QImage& image, QSizeF millimetres, const QString& title);

// `printer` is a CUPS queue name, optionally with "/instance".
PrintOutcome PrintOnPrinter(const QString& printer, const QImage& image, QSizeF millimetres,
                            const QString& title);

}  // namespace harumoa
