// Printing end to end: the print command's page goes through a real CUPS
// queue that writes PDF files (cups-pdf), is drawn back with pdftoppm and
// compared with the window's own image. Under CI the queue must exist (the
// test command sets it up) and the test never skips; elsewhere it runs only
// when a cups-pdf queue is already the default, and changes no printer
// setting.
//
// The print command answers later, from the job's thread: the tests wait for
// the message box, and against a print server that never answers they check
// that the window keeps painting meanwhile.

#include "platform/qt/printing.h"

#include <cups/cups.h>
#include <pwd.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

#include "mainwindowtest.h"

namespace harumoa::testing {
namespace {

bool UnderCi() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

// The default queue, when it is a cups-pdf one; otherwise why not.
std::optional<QString> DefaultCupsPdfQueue(QString& why) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) {
        why = QStringLiteral("there is no default printer");
        return std::nullopt;
    }
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    const QString name = QString::fromLocal8Bit(dest->name);
    const QString device = QString::fromLocal8Bit(uri != nullptr ? uri : "");
    cupsFreeDests(1, dest);
    if (!device.startsWith(QLatin1String("cups-pdf:"))) {
        why = QStringLiteral("the default printer %1 is not a cups-pdf queue").arg(name);
        return std::nullopt;
    }
    return name;
}

// Where cups-pdf writes this user's files ("Out" in its configuration).
QDir CupsPdfFolder() {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression line(QStringLiteral("^\\s*Out\\s+(\\S.*?)\\s*$"));
        for (const QString& text : QString::fromUtf8(conf.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = line.match(text);
            if (match.hasMatch()) out = match.captured(1);
        }
    }
    const passwd* user = getpwuid(getuid());
    out.replace(QLatin1String("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
    out.replace(QLatin1String("${USER}"), QString::fromLocal8Bit(user->pw_name));
    return QDir(out);
}

QStringList PdfFiles(const QDir& folder) {
    return folder.entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// The file cups-pdf makes for the job, once it has finished writing it;
// nothing once `failed` holds.
QString AwaitNewPdf(const QDir& folder, const QStringList& before,
                    const std::function<bool()>& failed) {
    QElapsedTimer clock;
    clock.start();
    qint64 lastSize = -1;
    while (clock.elapsed() < 60'000 && !failed()) {
        for (const QString& name : PdfFiles(folder)) {
            if (before.contains(name)) continue;
            const qint64 size = QFileInfo(folder.filePath(name)).size();
            if (size > 0 && size == lastSize) return folder.filePath(name);
            lastSize = size;
        }
        QTest::qWait(250);
    }
    return QString();
}

std::optional<QString> Output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Where the page is not paper-white.
QRect InkBounds(const QImage& page) {
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() < 250 || c.green() < 250 || c.blue() < 250) bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Whether the pixel and its eight neighbours have one colour.
bool Flat(const QImage& image, int x, int y) {
    const QRgb colour = image.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.pixel(x + dx, y + dy) != colour) return false;
        }
    }
    return true;
}

int ChannelDistance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

class PrintCommand : public MainWindowTest {};

TEST_F(PrintCommand, PutsTheWindowOnOnePageAtItsPhysicalSize) {
    QString why;
    const std::optional<QString> queue = DefaultCupsPdfQueue(why);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) why = QStringLiteral("pdftoppm (poppler-utils) is not installed");
    if (!queue || pdftoppm.isEmpty()) {
        if (UnderCi()) FAIL() << "CI must print end to end, but " << ToUtf8(why);
        GTEST_SKIP() << ToUtf8(why) << "; tools/ci-print-queue.sh makes one the default";
    }

    type(kWorkedExample);
    widget<QPushButton>("cmdSimulation").click();
    // No blinking text cursor in the image: the button holds the focus.
    widget<QPushButton>("cmdSimulation").setFocus();
    const QImage shown = window_.centralWidget()->grab().toImage();
    const QDir folder = CupsPdfFolder();
    const QStringList before = PdfFiles(folder);

    widget<QAction>("mnuFilePrint").trigger();

    const QString pdf = AwaitNewPdf(folder, before, [this] { return !boxes_.seen().empty(); });
    ASSERT_TRUE(boxes_.seen().empty()) << ToUtf8(boxes_.seen().front().text);
    ASSERT_FALSE(pdf.isEmpty()) << "no new PDF in " << ToUtf8(folder.path());
    const auto removePdf = qScopeGuard([&pdf] { QFile::remove(pdf); });
    const std::optional<QString> info = Output(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->contains(
        QRegularExpression(QStringLiteral("^Pages:\\s+1$"), QRegularExpression::MultilineOption)))
        << ToUtf8(*info);

    // The page as paper shows it, at 288 dpi: each of the window's pixels
    // (1/96 inch) covers 3 x 3 dots.
    constexpr int kScale = 3;
    const QTemporaryDir work;
    const QString pagePrefix = work.filePath(QStringLiteral("page"));
    ASSERT_TRUE(
        Output(pdftoppm, {QStringLiteral("-r"), QString::number(96 * kScale),
                          QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, pagePrefix}));
    const QImage page(pagePrefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());

    const QRect bounds = InkBounds(page);
    const QSizeF millimetres = QSizeF(bounds.size()) * 25.4 / (96.0 * kScale);
    EXPECT_NEAR(millimetres.width(), 104.5, 0.3);
    EXPECT_NEAR(millimetres.height(), 55.3, 0.3);

    // The renderer smooths across the window's edges, which need not fall on
    // its dot grid; inside flat areas every dot has the window's colour.
    int compared = 0;
    int differing = 0;
    for (int y = 1; y + 1 < shown.height(); ++y) {
        for (int x = 1; x + 1 < shown.width(); ++x) {
            if (!Flat(shown, x, y)) continue;
            ++compared;
            const QPoint centre(bounds.left() + x * kScale + kScale / 2,
                                bounds.top() + y * kScale + kScale / 2);
            if (ChannelDistance(page.pixelColor(centre), shown.pixelColor(x, y)) > 8) ++differing;
        }
    }
    EXPECT_GT(compared, shown.width() * shown.height() / 4);
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels in flat areas";

    // The image itself reached the PDF file unchanged, pixel for pixel.
    const QString imagePrefix = work.filePath(QStringLiteral("image"));
    ASSERT_TRUE(Output(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, imagePrefix}));
    const QImage embedded(imagePrefix + QStringLiteral("-000.png"));
    EXPECT_FALSE(QFileInfo::exists(imagePrefix + QStringLiteral("-001.png")))
        << "one image on the page";
    EXPECT_EQ(embedded.convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));
}

// A queue that takes no job: CUPS refuses it, and the caller hears so (the
// printing itself shows nothing). Printing leaves this thread's libcups
// settings as they were.
TEST_F(PrintCommand, RefusedJobIsReported) {
    const PrintServer before = PrintServer::OfThisThread();
    const PrintJob job{window_.centralWidget()->grab().toImage(), QSizeF(104.5, 55.3),
                       QStringLiteral("test")};

    EXPECT_EQ(PrintOnPrinter(before, QStringLiteral("harumoa-no-such-queue"), job),
              PrintOutcome::kFailed);
    EXPECT_TRUE(boxes_.seen().empty());
    const PrintServer after = PrintServer::OfThisThread();
    EXPECT_EQ(after.host, before.host);
    EXPECT_EQ(after.port, before.port);
}

bool AwaitBoxes(const MessageBoxWatcher& boxes, std::size_t count, int milliseconds) {
    return QTest::qWaitFor([&] { return boxes.seen().size() >= count; }, milliseconds);
}

// CUPS, on this thread, asks a server that is not there, so the machine has no
// printer at all; no setting of the system is touched.
class NoPrinter : public MainWindowTest {
  protected:
    void SetUp() override {
        cupsSetServer("/nonexistent/harumoa-test-cups.sock");
        MainWindowTest::SetUp();
    }
    void TearDown() override { cupsSetServer(nullptr); }
};

TEST_F(NoPrinter, PrintSaysSoAndChangesNothing) {
    type(kWorkedExample);
    widget<QPushButton>("cmdSimulation").click();
    box("txtKinri").setFocus();
    const Cells results = resultCells();
    std::vector<QString> texts;
    for (const auto& [name, text] : kWorkedExample) texts.push_back(box(name).text());

    widget<QAction>("mnuFilePrint").trigger();

    ASSERT_TRUE(AwaitBoxes(boxes_, 1, 10'000));
    ASSERT_EQ(boxes_.seen().size(), 1u);
    EXPECT_EQ(boxes_.seen().front().icon, QMessageBox::Warning);
    EXPECT_EQ(boxes_.seen().front().title, ToQString(ProgramTitle));
    EXPECT_EQ(boxes_.seen().front().text, QStringLiteral("印刷できるプリンタが見つかりません"));
    EXPECT_EQ(resultCells(), results);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(box(kWorkedExample[i].first).text(), texts[i]);
    }
    EXPECT_EQ(focusName(), "txtKinri");
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count() const { return count_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count_;
        return false;
    }

  private:
    int count_ = 0;
};

// A print server that takes every connection and never says a word; libcups
// on this thread is pointed at it. The server was found, so its silence is a
// failed print, not a missing printer.
class SilentPrintServer : public MainWindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* connection = server_.nextPendingConnection()) {
                connection->setParent(&server_);
            }
        });
        const QByteArray address = "127.0.0.1:" + QByteArray::number(server_.serverPort());
        cupsSetServer(address.constData());
        MainWindowTest::SetUp();
    }
    void TearDown() override { cupsSetServer(nullptr); }

    static constexpr int kAnswerWithin = 10'000;  // milliseconds
    static constexpr const char16_t* kFailed = u"印刷できませんでした";

    QTcpServer server_;
};

TEST_F(SilentPrintServer, PrintReturnsAtOnceAndTheWindowKeepsPainting) {
    PaintCounter paints(*window_.centralWidget());
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, [this] { window_.centralWidget()->update(); });
    repaint.start(50);
    QElapsedTimer clock;
    clock.start();

    widget<QAction>("mnuFilePrint").trigger();

    EXPECT_LT(clock.elapsed(), 1000) << "the print command waited for the print server";
    EXPECT_TRUE(boxes_.seen().empty()) << "the answer came before the print command returned";
    int paintsBeforeTheAnswer = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (boxes_.seen().empty()) paintsBeforeTheAnswer = paints.count();
            return !boxes_.seen().empty();
        },
        kAnswerWithin));
    RecordProperty("answer_after_ms", static_cast<int>(clock.elapsed()));
    EXPECT_GE(paintsBeforeTheAnswer, 5);
    ASSERT_EQ(boxes_.seen().size(), 1u);
    EXPECT_EQ(boxes_.seen().front().icon, QMessageBox::Warning);
    EXPECT_EQ(boxes_.seen().front().title, ToQString(ProgramTitle));
    EXPECT_EQ(boxes_.seen().front().text, QString::fromUtf16(kFailed));
}

TEST_F(SilentPrintServer, APrintAskedForMeanwhileIsAnsweredAfterTheFirst) {
    widget<QAction>("mnuFilePrint").trigger();
    widget<QAction>("mnuFilePrint").trigger();

    EXPECT_TRUE(boxes_.seen().empty());
    ASSERT_TRUE(AwaitBoxes(boxes_, 1, kAnswerWithin));
    ASSERT_TRUE(AwaitBoxes(boxes_, 2, kAnswerWithin));
    for (const SeenBox& seen : boxes_.seen()) {
        EXPECT_EQ(seen.text, QString::fromUtf16(kFailed));
    }
}

}  // namespace
}  // namespace harumoa::testing
