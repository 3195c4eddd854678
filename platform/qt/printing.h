#pragma once
// Printing an image of the window at its physical size on a printer, with no
// dialog. Qt draws the page into a PDF file; the job goes to CUPS directly,
// because Qt's own CUPS engine drops the answer (a refused job would pass
// unnoticed) and waits on the print server without a timeout.
//
// Every request to the print server gives up after a few seconds, so a server
// that accepts the connection and never answers costs a job about four
// seconds. The functions here block for that long: the window prints through
// a PrintQueue (printqueue.h), which runs them on a thread of its own.
//
// The caller tells the user what came of it.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace harumoa {

enum class PrintOutcome {
    kPrinted,    // the job is with the printer's queue
    kNoPrinter,  // there is no print server, or it has no default printer
    kFailed,     // the page could not be drawn, the queue refused the job, or the
                 // print server did not answer
};

// The print server that libcups on the calling thread talks to. libcups keeps
// this setting per thread, so it is read where the program (or a test) set
// it, and handed to the thread that prints.
struct PrintServer {
    QByteArray host;  // a host name, an address, or the path of a local socket
    int port = 0;
    int encryption = 0;  // an http_encryption_t

    static PrintServer OfThisThread();
};

struct PrintJob {
    QImage image;
    QSizeF millimetres;  // the image's size on paper
    QString title;       // names the document and the job
};

PrintOutcome PrintOnDefaultPrinter(const PrintServer& server, const PrintJob& job);

// `printer` is a CUPS queue name, optionally with "/instance". A queue the
// server does not know is a refused job.
PrintOutcome PrintOnPrinter(const PrintServer& server, const QString& printer, const PrintJob& job);

}  // namespace harumoa
