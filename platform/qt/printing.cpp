#include "platform/qt/printing.h"

#include <cups/cups.h>

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/qt/cupslibrary.h"
#include "platform/qt/transparencyflattener.h"

namespace harumoa {
namespace {

// libcups, once Print has made sure it is there.
const CupsLibrary& Lib() { return *Cups(); }

// A print server on the network may take a moment to accept the connection;
// one that has accepted answers a request within milliseconds unless it is
// stuck, and then no wait helps.
constexpr int kConnectMilliseconds = 2000;
constexpr double kAnswerSeconds = 3.0;

// Where libcups would otherwise reach for its own connection (see
// UnattendedLibcups); the folder does not exist on Debian.
constexpr char kNoServer[] = "/nonexistent/harumoa-print-job.sock";

const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// libcups as an unattended job needs it, for as long as the job runs on this
// thread. When a lookup by name fails on the job's connection, cupsGetNamedDest
// lists every destination on the thread's default connection instead, which
// waits minutes for an answer; with the default server a socket that does not
// exist, that attempt fails at once, while the job's connection keeps its own
// server. And the default password callback would ask on a terminal and wait
// for a reply that no one gives.
class UnattendedLibcups {
  public:
    UnattendedLibcups() : server_(Lib().cupsServer()), port_(Lib().ippPort()) {
        Lib().cupsSetServer(kNoServer);
        Lib().cupsSetPasswordCB2(NoPassword, nullptr);
    }
    ~UnattendedLibcups() {
        Lib().cupsSetPasswordCB2(nullptr, nullptr);
        Lib().cupsSetServer(server_.constData());
        Lib().ippSetPort(port_);
    }
    UnattendedLibcups(const UnattendedLibcups&) = delete;
    UnattendedLibcups& operator=(const UnattendedLibcups&) = delete;

  private:
    const QByteArray server_;
    const int port_;
};

// One job's connection to the print server. Every wait for the server gives up
// after kAnswerSeconds, and the connection remembers that it did.
class Connection {
  public:
    explicit Connection(const PrintServer& server)
        : http_(Lib().httpConnect2(server.host.constData(), server.port, nullptr, AF_UNSPEC,
                                   static_cast<http_encryption_t>(server.encryption), 1,
                                   kConnectMilliseconds, nullptr)) {
        if (http_ != nullptr)
            Lib().httpSetTimeout(http_, kAnswerSeconds, &Connection::GiveUp, this);
    }
    ~Connection() {
        if (http_ != nullptr) Lib().httpClose(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    explicit operator bool() const { return http_ != nullptr; }
    http_t* get() const { return http_; }
    // Whether the server left a request unanswered.
    bool silent() const { return silent_; }

  private:
    static int GiveUp(http_t*, void* self) {
        static_cast<Connection*>(self)->silent_ = true;
        return 0;
    }

    http_t* const http_;
    bool silent_ = false;
};

struct FreeDest {
    void operator()(cups_dest_t* dest) const { Lib().cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, FreeDest>;

struct FreeDestInfo {
    void operator()(cups_dinfo_t* info) const { Lib().cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, FreeDestInfo>;

bool Succeeded(ipp_status_t status) {
    return status >= IPP_STATUS_OK && status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Qt's PDF pages keep 10 pt from every edge, and the window has always sat
// there; a printer that cannot print that near an edge moves it in.
constexpr double kQtMarginPoints = 10;

QPageLayout LayoutOf(const cups_size_t& paper) {
    constexpr double kPointsPerHundredthMillimetre = 72.0 / 2540.0;
    const QPageSize size(QSizeF(paper.width, paper.length) / 100.0, QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    const QMarginsF printable =
        QMarginsF(paper.left, paper.top, paper.right, paper.bottom) * kPointsPerHundredthMillimetre;
    const QMarginsF margins(std::max(kQtMarginPoints, printable.left()),
                            std::max(kQtMarginPoints, printable.top()),
                            std::max(kQtMarginPoints, printable.right()),
                            std::max(kQtMarginPoints, printable.bottom()));
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point, printable);
}

// The paper the printer would take: the destination's own media option (as
// lpoptions sets it), else the printer's default; A4 when it names none it
// knows. (cupsGetDestMediaDefault looks at the option alone and otherwise
// answers US Letter, whatever the printer says.)
QPageLayout PageLayoutOf(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
    ipp_attribute_t* const printerDefault = Lib().cupsFindDestDefault(http, dest, info, "media");
    const char* const choices[] = {
        Lib().cupsGetOption("media", dest->num_options, dest->options),
        printerDefault != nullptr ? Lib().ippGetString(printerDefault, 0, nullptr) : nullptr,
    };
    for (const char* media : choices) {
        cups_size_t paper{};
        if (media != nullptr && Lib().cupsGetDestMediaByName(http, dest, info, media,
                                                             CUPS_MEDIA_FLAGS_DEFAULT, &paper)) {
            return LayoutOf(paper);
        }
    }
    const QMarginsF margins(kQtMarginPoints, kQtMarginPoints, kQtMarginPoints, kQtMarginPoints);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins);
}

// Create-Job and Send-Document on the job's connection. cupsPrintFile2 would
// look the queue up by name again, and fall back as UnattendedLibcups tells.
bool Submit(const Connection& connection, cups_dest_t* dest, cups_dinfo_t* info,
            const QString& pdfFile, const QString& title) {
    QFile file(pdfFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    http_t* const http = connection.get();
    const QByteArray name = title.toUtf8();
    int job = 0;
    if (!Succeeded(Lib().cupsCreateDestJob(http, dest, info, &job, name.constData(), 0, nullptr)) ||
        job <= 0) {
        return false;
    }

    bool accepted =
        Lib().cupsStartDestDocument(http, dest, info, job, name.constData(), CUPS_FORMAT_PDF, 0,
                                    nullptr, 1) == HTTP_STATUS_CONTINUE;
    if (accepted) {
        while (accepted && !file.atEnd()) {
            const QByteArray chunk = file.read(64 * 1024);
            accepted = !chunk.isEmpty() &&
                       Lib().cupsWriteRequestData(http, chunk.constData(), chunk.size()) ==
                           HTTP_STATUS_CONTINUE;
        }
        // Read the server's answer even after a failed write: it says why.
        accepted = Succeeded(Lib().cupsFinishDestDocument(http, dest, info)) && accepted;
    }
    // A job the server never heard the end of stays held; a silent server
    // would not answer the cancel either.
    if (!accepted && !connection.silent()) Lib().cupsCancelDestJob(http, dest, job);
    return accepted;
}

// Whether the user names a default printer, as libcups reads it: LPDEST, or
// PRINTER unless it says only "lp".
bool DefaultPrinterIsNamed() {
    const QByteArray destination = qgetenv("LPDEST");
    if (!destination.isEmpty()) return true;
    const QByteArray printer = qgetenv("PRINTER");
    return !printer.isEmpty() && printer != "lp";
}

PrintOutcome Print(const PrintServer& server, const PrintJob& job) {
    // Without libcups there is no print server to ask.
    if (Cups() == nullptr) return PrintOutcome::kNoPrinter;
    const bool named = DefaultPrinterIsNamed();
    const UnattendedLibcups unattended;
    const Connection connection(server);
    if (!connection) return named ? PrintOutcome::kFailed : PrintOutcome::kNoPrinter;

    const Dest dest(Lib().cupsGetNamedDest(connection.get(), nullptr, nullptr));
    // A server that did not answer may well have printers: the job failed.
    if (!dest) {
        return named || connection.silent() ? PrintOutcome::kFailed : PrintOutcome::kNoPrinter;
    }
    const DestInfo info(Lib().cupsCopyDestInfo(connection.get(), dest.get()));
    if (!info) return PrintOutcome::kFailed;

    const QTemporaryDir folder;
    const QString pdfFile = folder.filePath(QStringLiteral("page.pdf"));
    if (!folder.isValid() ||
        !DrawPdfPage(pdfFile, PageLayoutOf(connection.get(), dest.get(), info.get()), job) ||
        !Submit(connection, dest.get(), info.get(), pdfFile, job.title)) {
        return PrintOutcome::kFailed;
    }
    return PrintOutcome::kPrinted;
}

}  // namespace

bool DrawPdfPage(const QString& pdfFile, const QPageLayout& layout, const PrintJob& job) {
    if (job.pixels.isEmpty()) return false;
    QPdfWriter page(pdfFile);
    page.setResolution(1200);  // as a high-resolution QPrinter draws
    if (!page.setPageLayout(layout)) return false;
    page.setTitle(job.title);

    QPainter painter;
    if (!painter.begin(&page)) return false;
    const QSizeF dots = job.millimetres * (page.resolution() / 25.4);
    {
        // At 600 dpi a printer shows no steps in what is flattened.
        TransparencyFlattener flat(painter, QRectF(QPointF(0, 0), dots).toAlignedRect(), 600);
        QPainter replay;
        if (!replay.begin(&flat)) return false;
        // From the window's pixels to the page's dots. QPicture scales by
        // the page's resolution over the one it was recorded at on its own.
        const qreal byPicture = qreal(flat.logicalDpiX()) / job.picture.logicalDpiX();
        replay.scale(dots.width() / job.pixels.width() / byPicture,
                     dots.height() / job.pixels.height() / byPicture);
        replay.drawPicture(0, 0, job.picture);
        if (!replay.end()) return false;
    }
    return painter.end();
}

PrintJob RecordForPrinting(QWidget& widget, QSizeF millimetres, QString title) {
    PrintJob job{QPicture(), widget.size(), millimetres, std::move(title)};
    widget.render(&job.picture, QPoint(0, 0), QRegion(widget.rect()),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return job;
}

PrintServer PrintServer::OfThisThread() {
    if (Cups() == nullptr) return {};
    return {QByteArray(Lib().cupsServer()), Lib().ippPort(),
            static_cast<int>(Lib().cupsEncryption())};
}

PrintOutcome PrintOnDefaultPrinter(const PrintServer& server, const PrintJob& job) {
    return Print(server, job);
}

}  // namespace harumoa
