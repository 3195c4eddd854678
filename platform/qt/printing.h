#pragma once
// Printing the window at its physical size on a printer, with no dialog. The
// window's widgets are recorded as they draw themselves (a QPicture: text as
// text, lines as lines) and replayed at the printer's resolution, so the page
// is as sharp as the printer makes it and its text can be searched and
// copied. Qt draws the page into a PDF file; the job goes to CUPS directly,
// because Qt's own CUPS engine drops the answer (a refused job would pass
// unnoticed) and waits on the print server without a timeout.
//
// A job has one deadline for all of it, the lookup of the server's name, the
// connection, encryption, the printer's look-up and the submission together,
// whatever the name service or the server does byte by byte, and gives up at
// once when it is abandoned. The functions here block until then: the window
// prints through a PrintQueue (printqueue.h), which runs them on a thread of
// its own.
//
// The caller tells the user what came of it.

#include <QByteArray>
#include <QIODevice>
#include <QPageLayout>
#include <QPicture>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <atomic>
#include <chrono>

#include "platform/printoutcome.h"

class QWidget;

namespace harumoa {

// The print server that libcups on the calling thread talks to. libcups keeps
// this setting per thread, so it is read where the program (or a test) set
// it, and handed to the thread that prints.
struct PrintServer {
    QByteArray host;  // a host name, an address, or the path of a local socket
    int port = 0;
    int encryption = 0;  // an http_encryption_t

    static PrintServer OfThisThread();
    friend bool operator==(const PrintServer&, const PrintServer&) = default;
};

struct PrintJob {
    QPicture picture;    // drawn in logical pixels (1/96 inch) from (0, 0)
    QSize pixels;        // the part of the picture that is printed
    QSizeF millimetres;  // that part's size on paper
    QString title;       // names the document and the job
};

// `widget` with its background and children as it shows now, for a job. Call
// it on the GUI thread; the job may then be printed on any thread. (A
// QPicture gives text back a little below where it was drawn, by the fraction
// of the font's ascent that it rounds away: under half a pixel.)
PrintJob RecordForPrinting(QWidget& widget, QSizeF millimetres, QString title);

// The job's page as the printer gets it, written to `pdf`: a PDF document of
// one page of `layout`, the picture at the top left corner of the margins,
// text as text, and nothing translucent (transparencyflattener.h tells why).
bool DrawPdfPage(QIODevice& pdf, const QPageLayout& layout, const PrintJob& job);

// How long a job may take, from its start to the server's last answer.
inline constexpr std::chrono::seconds kPrintJobTime{10};

// When a job gives up: at `at`, or as soon as `abandoned` is set.
struct PrintDeadline {
    std::chrono::steady_clock::time_point at;
    const std::atomic<bool>* abandoned = nullptr;

    static PrintDeadline FromNow(const std::atomic<bool>* abandoned = nullptr) {
        return {std::chrono::steady_clock::now() + kPrintJobTime, abandoned};
    }
    bool passed() const {
        return (abandoned != nullptr && abandoned->load()) ||
               std::chrono::steady_clock::now() >= at;
    }
};

// The default printer is the one LPDEST or PRINTER names (a CUPS queue,
// optionally with "/instance"), else the print server's. A printer named there
// that the server does not know, or a server that cannot be reached for it, is
// a failed job; "no printer" is only for none named and none on the server.
PrintOutcome PrintOnDefaultPrinter(const PrintServer& server, const PrintJob& job,
                                   const PrintDeadline& deadline = PrintDeadline::FromNow());

}  // namespace harumoa
