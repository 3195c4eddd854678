#pragma once
// Printing an image of the window at its physical size on a printer, with no
// dialog. Qt draws the page; the job goes to CUPS directly, because Qt's own
// CUPS engine drops the answer and a refused job would pass unnoticed.
//
// Failures are told the user with the program's message box: no printer at
// all, or a job that could not be drawn or was refused.

#include <QImage>
#include <QSizeF>
#include <QString>

namespace harumoa {

void PrintOnDefaultPrinter(const QImage& image, QSizeF millimetres);

// `printer` is a CUPS queue name, optionally with "/instance".
void PrintOnPrinter(const QString& printer, const QImage& image, QSizeF millimetres);

}  // namespace harumoa
