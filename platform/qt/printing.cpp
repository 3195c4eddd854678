#include "platform/qt/printing.h"

#include <cups/cups.h>

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/qt/cupslibrary.h"
#include "platform/qt/printserverlookup.h"
#include "platform/qt/transparencyflattener.h"

namespace harumoa {
namespace {

// libcups, once Print has made sure it is there.
const CupsLibrary& Lib() { return *Cups(); }

// A print server on the network may take a moment to accept the connection.
// Every wait for the server then wakes this often to ask the job's deadline
// whether to go on waiting: libcups starts a wait afresh with every byte that
// arrives, so a wait of its own is no bound on a server that trickles.
constexpr int kConnectMilliseconds = 2000;
constexpr std::chrono::milliseconds kWake{200};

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

// One job's connection to the print server, bound by the job's deadline from
// the server's lookup on (printserverlookup.h). Encryption is taken up once
// the deadline governs every wait: libcups would otherwise negotiate it
// inside the connect, waiting a minute on a server that takes the connection
// and says nothing.
class Connection {
  public:
    Connection(const PrintServer& server, const PrintDeadline& deadline) : deadline_(deadline) {
        using namespace std::chrono;
        const ServerLookup lookup = LookUpPrintServer(server, deadline, kWake);
        silent_ = lookup.givenUp;
        if (!lookup.addresses) return;
        const auto left = duration_cast<milliseconds>(deadline.at - steady_clock::now()).count();
        const int connectWithin =
            static_cast<int>(std::clamp<long long>(left, 0, kConnectMilliseconds));
        http_ =
            Lib().httpConnect2(server.host.constData(), server.port, lookup.addresses.get(),
                               AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, connectWithin, nullptr);
        if (http_ == nullptr) return;
        Lib().httpSetTimeout(http_, duration<double>(kWake).count(), &Connection::KeepWaiting,
                             this);
        const auto encryption = static_cast<http_encryption_t>(server.encryption);
        if (encryption == HTTP_ENCRYPTION_REQUIRED || encryption == HTTP_ENCRYPTION_ALWAYS) {
            encrypted_ = Lib().httpEncryption(http_, encryption) == 0;
        }
    }
    ~Connection() {
        if (http_ != nullptr) Lib().httpClose(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Whether a print server took the connection at all.
    bool reached() const { return http_ != nullptr; }
    // Whether it is usable: reached, and encrypted where the user asks for it.
    explicit operator bool() const { return http_ != nullptr && encrypted_; }
    http_t* get() const { return http_; }
    // Whether the job gave up waiting for the server or for its lookup.
    bool silent() const { return silent_; }

  private:
    static int KeepWaiting(http_t*, void* self) {
        auto& connection = *static_cast<Connection*>(self);
        if (!connection.deadline_.passed()) return 1;
        connection.silent_ = true;
        return 0;
    }

    const PrintDeadline deadline_;
    http_t* http_ = nullptr;
    bool encrypted_ = true;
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
            const QByteArray& pdf, const QString& title) {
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
        constexpr qsizetype kChunk = 64 * 1024;
        for (qsizetype at = 0; accepted && at < pdf.size(); at += kChunk) {
            const qsizetype size = std::min(kChunk, pdf.size() - at);
            accepted =
                Lib().cupsWriteRequestData(http, pdf.constData() + at,
                                           static_cast<std::size_t>(size)) == HTTP_STATUS_CONTINUE;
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

PrintOutcome Print(const PrintServer& server, const PrintJob& job, const PrintDeadline& deadline) {
    // Without libcups there is no print server to ask.
    if (Cups() == nullptr) return PrintOutcome::kNoPrinter;
    const bool named = DefaultPrinterIsNamed();
    const UnattendedLibcups unattended;
    const Connection connection(server, deadline);
    // A server that took the connection may well have printers: from then on
    // anything that goes wrong is a failed job. So may one whose name had no
    // answer in time.
    if (!connection.reached()) {
        return named || connection.silent() ? PrintOutcome::kFailed : PrintOutcome::kNoPrinter;
    }
    if (!connection) return PrintOutcome::kFailed;

    const Dest dest(Lib().cupsGetNamedDest(connection.get(), nullptr, nullptr));
    if (!dest) {
        return named || connection.silent() ? PrintOutcome::kFailed : PrintOutcome::kNoPrinter;
    }
    const DestInfo info(Lib().cupsCopyDestInfo(connection.get(), dest.get()));
    if (!info || deadline.passed()) return PrintOutcome::kFailed;

    // The page stays in memory: nothing is left behind however the job ends.
    QByteArray pdf;
    QBuffer page(&pdf);
    if (!page.open(QIODevice::WriteOnly) ||
        !DrawPdfPage(page, PageLayoutOf(connection.get(), dest.get(), info.get()), job) ||
        deadline.passed() || !Submit(connection, dest.get(), info.get(), pdf, job.title)) {
        return PrintOutcome::kFailed;
    }
    return PrintOutcome::kPrinted;
}

}  // namespace

bool DrawPdfPage(QIODevice& pdf, const QPageLayout& layout, const PrintJob& job) {
    if (job.pixels.isEmpty()) return false;
    QPdfWriter page(&pdf);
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

PrintOutcome PrintOnDefaultPrinter(const PrintServer& server, const PrintJob& job,
                                   const PrintDeadline& deadline) {
    return Print(server, job, deadline);
}

}  // namespace harumoa
