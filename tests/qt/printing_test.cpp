// Printing end to end: the print command's page goes through a real CUPS
// queue that writes PDF files (cups-pdf), is drawn back with pdftoppm and
// compared with the window as the screen shows it. Under CI the queue must
// exist (the test command sets it up) and the test never skips; elsewhere it
// runs only when a cups-pdf queue is already the default, and changes no
// printer setting.
//
// cups-pdf makes its file from PostScript. CUPS's default way there, through
// Ghostscript, turns the Japanese fonts into bitmaps that no longer say which
// character each glyph is (pdftotext reads dingbats); tools/ci-print-queue.sh
// therefore has the queue convert with pdftocairo, which keeps them. The words
// are read both from the page as the program hands it to CUPS and from the
// printed file.
//
// The print command answers later, from the job's thread: the tests wait for
// the message box, and against a print server that never answers they check
// that the window keeps painting meanwhile.

#include "platform/qt/printing.h"

#include <cups/cups.h>
#include <netdb.h>
#include <pwd.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "mainwindowtest.h"
#include "platform/qt/printqueue.h"
#include "platform/qt/transparencyflattener.h"
#include "window/qt/twips.h"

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

// The first of poppler's tools that is not installed; none when all are.
std::optional<QString> MissingPoppler() {
    for (const char* tool : {"pdfinfo", "pdftoppm", "pdftotext", "pdffonts", "pdfimages"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            return QStringLiteral("%1 (poppler-utils) is not installed").arg(QLatin1String(tool));
        }
    }
    return std::nullopt;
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

// The PDF's one page drawn at `dpi`; a null image when pdftoppm fails.
QImage Rendered(const QString& pdf, int dpi) {
    const QTemporaryDir work;
    const QString prefix = work.filePath(QStringLiteral("page"));
    if (!Output(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, prefix})) {
        return QImage();
    }
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// pdffonts' table: each font's name and whether the file holds it.
struct PdfFont {
    QString name;
    bool embedded = false;
};

std::vector<PdfFont> Fonts(const QString& pdf) {
    std::vector<PdfFont> fonts;
    const std::optional<QString> table = Output(QStringLiteral("pdffonts"), {pdf});
    if (!table) return fonts;
    // name, type (one or two words), encoding, then emb sub uni: the
    // columns from the right are the ones to trust.
    for (const QString& line : table->split(QLatin1Char('\n')).mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() < 6) continue;
        fonts.push_back({columns.front(), columns.at(columns.size() - 5) == QLatin1String("yes")});
    }
    return fonts;
}

// What in a PDF file makes a PostScript print filter draw its page as one
// picture: images with soft masks, and constant alpha below 1. Qt writes its
// dictionaries uncompressed, so the graphics states can be read as they are.
QStringList Translucency(const QString& pdf) {
    QStringList found;
    const std::optional<QString> images = Output(QStringLiteral("pdfimages"), {"-list", pdf});
    if (!images) return {QStringLiteral("pdfimages failed")};
    for (const QString& line : images->split(QLatin1Char('\n'))) {
        if (line.simplified().split(QLatin1Char(' ')).value(2) == QLatin1String("smask")) {
            found << QStringLiteral("a soft mask: ") + line.simplified();
        }
    }
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read the PDF")};
    const QString bytes = QString::fromLatin1(file.readAll());
    if (!bytes.contains(QLatin1String("/ExtGState"))) found << QStringLiteral("no graphics state");
    static const QRegularExpression alpha(QStringLiteral("/(ca|CA)\\s+([0-9.]+)"));
    for (const QRegularExpressionMatch& match : alpha.globalMatch(bytes)) {
        if (match.captured(2).toDouble() < 1.0) found << match.captured(0);
    }
    return found;
}

// How a page drawn back at 96 dpi compares with the window's own pixels.
// The page's pixel grid lies a third of a pixel off the window's (Qt's margin
// is 10 pt, 13 1/3 px); the page's glyphs are the fonts' outlines where the
// screen's are hinted to the grid; and a QPicture sets text below where it
// was by the fraction of the font's ascent (0.44 px for the window's gothic).
// So colours are compared only inside flat areas, two pixels from any edge or
// glyph, where they must be the same; and of dark pixels (glyphs, lines) it
// is asked that the other side has a darkish one within a pixel, which
// holds for all but a few at the glyphs' top and bottom edges, while text
// that is missing, misplaced by two pixels or drawn at another size fails
// it by far.
struct Match {
    int flat = 0;           // the window's pixels inside flat areas
    int flatDiffering = 0;  // of those, the ones the page shows otherwise
    int maxDistance = 0;    // the largest channel difference among them
    int dark = 0;           // the window's dark pixels
    int darkMissing = 0;    // of those, the ones with no dark dot beside them on the page
    int pageDark = 0;       // the page's dark dots over the window
    int pageDarkStray = 0;  // of those, the ones with no dark pixel beside them in the window
};

constexpr int kFlatTolerance = 8;  // of 255, for the renderers' rounding
constexpr int kDark = 96;          // grey level: the cores of glyphs and lines
constexpr int kNearlyDark = 192;   // what a thin stroke split over two rows leaves
constexpr int kDarkMismatchPercent = 3;

int ChannelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Whether the pixel and the ones up to `radius` away have one colour.
bool Flat(const QImage& image, int x, int y, int radius) {
    const QRgb colour = image.pixel(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (!image.valid(x + dx, y + dy) || image.pixel(x + dx, y + dy) != colour) return false;
        }
    }
    return true;
}

// Whether a pixel within one of (x, y) is darker than `level`.
bool DarkNear(const QImage& image, int x, int y, int level) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.valid(x + dx, y + dy) && qGray(image.pixel(x + dx, y + dy)) < level) {
                return true;
            }
        }
    }
    return false;
}

// `origin` is where the window's top left corner lies on `page`, in pixels.
Match CompareAt96Dpi(const QImage& shown, const QImage& page, QPointF origin) {
    Match m;
    const auto onPage = [&](int x, int y) {
        return QPoint(int(std::floor(origin.x() + x + 0.5)), int(std::floor(origin.y() + y + 0.5)));
    };
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint dot = onPage(x, y);
            if (!page.valid(dot)) continue;
            const QRgb colour = shown.pixel(x, y);
            if (Flat(shown, x, y, 2)) {
                ++m.flat;
                const int distance = ChannelDistance(page.pixel(dot), colour);
                m.maxDistance = std::max(m.maxDistance, distance);
                if (distance > kFlatTolerance) ++m.flatDiffering;
            }
            if (qGray(colour) < kDark) {
                ++m.dark;
                if (!DarkNear(page, dot.x(), dot.y(), kNearlyDark)) ++m.darkMissing;
            }
        }
    }
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QPoint pixel(int(std::floor(x + 0.5 - origin.x())),
                               int(std::floor(y + 0.5 - origin.y())));
            if (!shown.valid(pixel) || qGray(page.pixel(x, y)) >= kDark) continue;
            ++m.pageDark;
            if (!DarkNear(shown, pixel.x(), pixel.y(), kNearlyDark)) ++m.pageDarkStray;
        }
    }
    return m;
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

PrintJob JobOfTheWindow(QWidget& clientArea) {
    return RecordForPrinting(clientArea,
                             TwipsToMillimetres(kMainForm.clientWidth, kMainForm.clientHeight),
                             ToQString(ProgramTitle));
}

// Captions and results of the worked example that a page of the window holds
// as text.
constexpr const char16_t* kWindowWords[] = {
    u"計算結果", u"毎月返済額", u"残り返済合計", u"利息分いくらお得？（差分－繰り上げ額）",
    u"27,969",   u"22,493",     u"6,733,840",    u"5,413,860",
    u"319,980"};

class PrintCommand : public MainWindowTest {};

TEST_F(PrintCommand, PutsTheWindowOnOnePageAtItsPhysicalSizeWithItsTextAsText) {
    QString why;
    const std::optional<QString> queue = DefaultCupsPdfQueue(why);
    const std::optional<QString> missing = MissingPoppler();
    if (missing) why = *missing;
    if (!queue || missing) {
        if (UnderCi()) FAIL() << "CI must print end to end, but " << ToUtf8(why);
        GTEST_SKIP() << ToUtf8(why) << "; tools/ci-print-queue.sh makes one the default";
    }

    type(kWorkedExample);
    widget<QPushButton>("cmdSimulation").click();
    // No blinking text cursor on either side: the button holds the focus.
    widget<QPushButton>("cmdSimulation").setFocus();
    const QImage shown =
        window_.centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(395, 209)) << "the window's pixels at one dot each";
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

    // The size at 288 dpi, where a window pixel (1/96 inch) covers 3 x 3
    // dots and the window's edges fall on the grid.
    const QImage fine = Rendered(pdf, 288);
    ASSERT_FALSE(fine.isNull());
    const QRect bounds = InkBounds(fine);
    const QSizeF millimetres = QSizeF(bounds.size()) * 25.4 / 288.0;
    EXPECT_NEAR(millimetres.width(), 104.5, 0.3);
    EXPECT_NEAR(millimetres.height(), 55.3, 0.3);

    // At 96 dpi the page is the window again.
    const QImage page = Rendered(pdf, 96);
    ASSERT_FALSE(page.isNull());
    const Match m = CompareAt96Dpi(shown, page, QPointF(bounds.topLeft()) / 3.0);
    RecordProperty("flat_pixels", m.flat);
    RecordProperty("flat_differing", m.flatDiffering);
    RecordProperty("flat_max_distance", m.maxDistance);
    RecordProperty("dark_pixels", m.dark);
    RecordProperty("dark_missing", m.darkMissing);
    RecordProperty("page_dark", m.pageDark);
    RecordProperty("page_dark_stray", m.pageDarkStray);
    EXPECT_GT(m.flat, shown.width() * shown.height() / 8);
    EXPECT_EQ(m.flatDiffering, 0) << "of " << m.flat << " pixels in flat areas; the largest "
                                  << "difference is " << m.maxDistance;
    EXPECT_GT(m.dark, 2000) << "the window's text and lines";
    EXPECT_LE(m.darkMissing * 100, m.dark * kDarkMismatchPercent)
        << "of " << m.dark << " dark pixels";
    EXPECT_LE(m.pageDarkStray * 100, m.pageDark * kDarkMismatchPercent)
        << "of " << m.pageDark << " dark dots";

    // The captions and results are text on the printed page.
    const std::optional<QString> text = Output(QStringLiteral("pdftotext"), {pdf, "-"});
    ASSERT_TRUE(text.has_value());
    for (const char16_t* words : kWindowWords) {
        EXPECT_TRUE(text->contains(QString::fromUtf16(words)))
            << ToUtf8(QString::fromUtf16(words)) << " is not in the printed file (a queue made "
            << "by tools/ci-print-queue.sh keeps the fonts' characters):\n"
            << ToUtf8(*text);
    }

    // Had anything on the page been translucent, the filter would have made
    // it one picture, with no fonts.
    const std::vector<PdfFont> fonts = Fonts(pdf);
    EXPECT_FALSE(fonts.empty()) << "the printed page holds no text";
    for (const PdfFont& font : fonts) {
        EXPECT_TRUE(font.embedded) << ToUtf8(font.name) << " is not in the file";
    }
}

// The page as CUPS gets it: the window's words as text in fonts it carries,
// so that it prints the same on any machine, and nothing translucent.
TEST_F(PrintCommand, PageHoldsTheWindowsWordsInItsOwnFontsAndNothingTranslucent) {
    if (const std::optional<QString> missing = MissingPoppler()) {
        if (UnderCi()) FAIL() << ToUtf8(*missing);
        GTEST_SKIP() << ToUtf8(*missing);
    }
    type(kWorkedExample);
    widget<QPushButton>("cmdSimulation").click();
    const QTemporaryDir work;
    const QString pdf = work.filePath(QStringLiteral("page.pdf"));
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                         QPageLayout::Point);

    QFile page(pdf);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    ASSERT_TRUE(DrawPdfPage(page, a4, JobOfTheWindow(*window_.centralWidget())));
    page.close();

    const std::optional<QString> text = Output(QStringLiteral("pdftotext"), {pdf, "-"});
    ASSERT_TRUE(text.has_value());
    for (const char16_t* words : kWindowWords) {
        EXPECT_TRUE(text->contains(QString::fromUtf16(words)))
            << ToUtf8(QString::fromUtf16(words)) << " is not in\n"
            << ToUtf8(*text);
    }
    const std::vector<PdfFont> fonts = Fonts(pdf);
    EXPECT_FALSE(fonts.empty());
    for (const PdfFont& font : fonts) {
        EXPECT_TRUE(font.embedded) << ToUtf8(font.name) << " is not in the file";
    }
    EXPECT_EQ(Translucency(pdf), QStringList());
}

// Drawing in logical pixels on a page of 96 dots an inch, as the window is:
// what is translucent lands blended and opaque, within its clip, and the rest
// keeps its form.
TEST(TransparencyFlattener, BlendsWhatIsTranslucentAndKeepsTheRest) {
    if (const std::optional<QString> missing = MissingPoppler()) {
        if (UnderCi()) FAIL() << ToUtf8(*missing);
        GTEST_SKIP() << ToUtf8(*missing);
    }
    const QTemporaryDir work;
    const QString pdf = work.filePath(QStringLiteral("flat.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        ASSERT_TRUE(writer.setPageLayout(QPageLayout(QPageSize(QSizeF(100, 50), QPageSize::Point),
                                                     QPageLayout::Portrait, QMarginsF())));
        QPainter page(&writer);
        TransparencyFlattener flat(page, QRect(0, 0, 1667, 834), 600);
        QPainter p(&flat);
        p.scale(12.5, 12.5);  // 1200 dpi over 96
        p.fillRect(0, 0, 133, 67, Qt::white);
        p.fillRect(10, 10, 40, 40, Qt::red);
        p.setClipRect(30, 0, 100, 67);
        p.fillRect(20, 20, 60, 20, QColor(0, 0, 255, 128));
        p.fillRect(20, 2, 20, 5, Qt::green);
        p.setClipping(false);
        p.setPen(Qt::black);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(12);  // in the window's pixels, as a widget's font
        p.setFont(font);
        p.drawText(QPointF(10, 62), QStringLiteral("HARUMOA"));
    }
    EXPECT_EQ(Translucency(pdf), QStringList());
    const std::optional<QString> text = Output(QStringLiteral("pdftotext"), {pdf, "-"});
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QLatin1String("HARUMOA"))) << ToUtf8(*text);
    const std::optional<QString> images = Output(QStringLiteral("pdfimages"), {"-list", pdf});
    ASSERT_TRUE(images.has_value());
    EXPECT_EQ(images->trimmed().split(QLatin1Char('\n')).size(), 3)
        << "one image, the translucent fill, under the two header lines:\n"
        << ToUtf8(*images);

    const QImage page = Rendered(pdf, 96);
    ASSERT_FALSE(page.isNull());
    const auto expect = [&](QPoint at, QColor colour, const char* where) {
        EXPECT_LE(ChannelDistance(page.pixel(at), colour.rgb()), 3)
            << where << ": " << ToUtf8(QColor(page.pixel(at)).name());
    };
    expect({15, 25}, Qt::red, "red, left of the clip");
    expect({25, 25}, Qt::red, "red under the fill, outside the clip");
    expect({40, 30}, QColor(127, 0, 128), "blue over red");
    expect({60, 30}, QColor(127, 127, 255), "blue over white");
    expect({60, 45}, Qt::white, "below the fill");
    expect({25, 4}, Qt::white, "an opaque fill, outside the clip");
    expect({35, 4}, Qt::green, "an opaque fill, inside the clip");
}

// A default printer named by the user that takes no job (the server has no
// such queue, or there is no server to ask): the job failed, and the caller
// hears so (the printing itself shows nothing). Printing leaves this thread's
// libcups settings as they were.
TEST_F(PrintCommand, RefusedJobIsReported) {
    const QByteArray destination = qgetenv("LPDEST");
    qputenv("LPDEST", "harumoa-no-such-queue");
    const auto restore = qScopeGuard([&destination] {
        if (destination.isNull()) {
            qunsetenv("LPDEST");
        } else {
            qputenv("LPDEST", destination);
        }
    });
    const PrintServer before = PrintServer::OfThisThread();
    const PrintJob job = JobOfTheWindow(*window_.centralWidget());

    EXPECT_EQ(PrintOnDefaultPrinter(before, job), PrintOutcome::kFailed);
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

// Whether the test runs where the name service never answers and the hosts
// file knows a few names of the test's own (tests/qt/silent-name-service.sh).
bool NameServiceIsSilent() {
    return qEnvironmentVariable("HARUMOA_TEST_NAME_SERVICE") == QLatin1String("silent");
}
constexpr char kNeedsSilentNameService[] =
    "needs a name service that never answers: CTest runs it so, as "
    "qt.print.silent-name-service (tests/qt/silent-name-service.sh)";

// Whether a lookup of `name` still has no answer after `wait`. The lookup
// goes on by itself after that.
bool LookupHangs(const char* name, std::chrono::milliseconds wait) {
    const auto answered = std::make_shared<std::atomic<bool>>(false);
    std::thread([answered, name] {
        addrinfo* found = nullptr;
        if (getaddrinfo(name, "631", nullptr, &found) == 0) freeaddrinfo(found);
        *answered = true;
    }).detach();
    std::this_thread::sleep_for(wait);
    return !*answered;
}

// A print server that takes every connection and never says a word; libcups
// on this thread is pointed at it. The server was found, so its silence is a
// failed print, not a missing printer.
class SilentPrintServer : public MainWindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.listen(address()));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* connection = server_.nextPendingConnection()) {
                connection->setParent(&server_);
                took(*connection);
            }
        });
        const QByteArray address = name() + ':' + QByteArray::number(server_.serverPort());
        cupsSetServer(address.constData());
        MainWindowTest::SetUp();
    }
    void TearDown() override { cupsSetServer(nullptr); }

    // Where the server listens, and what libcups is told it is called.
    virtual QHostAddress address() const { return QHostAddress::LocalHost; }
    virtual QByteArray name() const { return "127.0.0.1"; }
    // What the server does with a connection it took: nothing.
    virtual void took(QTcpSocket&) {}

    // A job gives up at its deadline; a little more, and the answer is late.
    static constexpr int kAnswerWithin =
        std::chrono::milliseconds(kPrintJobTime).count() + 5000;  // milliseconds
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

// The prints asked for while the first waits fail with it: the server has
// shown it is silent, and one message says so for all three.
TEST_F(SilentPrintServer, PrintsAskedForMeanwhileFailWithTheFirstInOneMessage) {
    for (int i = 0; i < 3; ++i) widget<QAction>("mnuFilePrint").trigger();

    EXPECT_TRUE(boxes_.seen().empty());
    ASSERT_TRUE(AwaitBoxes(boxes_, 1, kAnswerWithin));
    EXPECT_EQ(boxes_.seen().front().text, QString::fromUtf16(kFailed));
    EXPECT_FALSE(AwaitBoxes(boxes_, 2, kAnswerWithin)) << "another message for the same server";
}

// A server known by name is asked by that name, as encryption and virtual
// hosts need: the name goes to libcups with the addresses looked up for it.
// (libcups calls any server on a loopback address localhost, so this one has
// an address of its own.)
class SilentPrintServerByName : public SilentPrintServer {
  protected:
    void SetUp() override {
        if (!NameServiceIsSilent()) GTEST_SKIP() << kNeedsSilentNameService;
        SilentPrintServer::SetUp();
    }
    QHostAddress address() const override { return QHostAddress(QStringLiteral("192.0.2.1")); }
    QByteArray name() const override { return "harumoa-print-server.test"; }
    void took(QTcpSocket& connection) override {
        QObject::connect(&connection, &QTcpSocket::readyRead, &connection,
                         [this, &connection] { received_ += connection.readAll(); });
    }

    QByteArray received_;
};

TEST_F(SilentPrintServerByName, HearsItsNameAsTheRequestsHost) {
    PrintQueue queue;
    queue.print(JobOfTheWindow(*window_.centralWidget()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return received_.contains("\r\n\r\n"); }, 5000))
        << "no request came: " << received_.toStdString();
    queue.abandon();
    const QByteArray port = QByteArray::number(server_.serverPort());
    EXPECT_TRUE(received_.contains("\r\nHost: " + name() + ':' + port + "\r\n"))
        << received_.toStdString();
}

// A print server that takes every connection and then sends one byte every
// two seconds, never a whole answer: each byte would start libcups's own wait
// afresh. The job's one deadline still ends it, as a failed print.
class TricklingPrintServer : public SilentPrintServer {
  protected:
    void took(QTcpSocket& connection) override {
        auto* trickle = new QTimer(&connection);
        QObject::connect(trickle, &QTimer::timeout, &connection,
                         [&connection] { connection.write("H"); });
        trickle->start(2000);
    }
};

TEST_F(TricklingPrintServer, TheJobsDeadlineEndsItAsAFailedPrint) {
    QElapsedTimer clock;
    clock.start();
    widget<QAction>("mnuFilePrint").trigger();

    ASSERT_TRUE(AwaitBoxes(boxes_, 1, 20'000)) << "no answer 20 s after the print";
    RecordProperty("answer_after_ms", static_cast<int>(clock.elapsed()));
    EXPECT_GE(clock.elapsed(), 5'000) << "gave up before the server had a fair chance";
    EXPECT_EQ(boxes_.seen().front().text, QStringLiteral("印刷できませんでした"));
}

// Encryption required of a server that takes the connection and says
// nothing: the negotiation is bound by the job's deadline too, and the
// printer that was there but never answered is a failed print, not a missing
// one.
class SilentServerRequiringEncryption : public SilentPrintServer {
  protected:
    void SetUp() override {
        cupsSetEncryption(HTTP_ENCRYPTION_REQUIRED);
        SilentPrintServer::SetUp();
    }
    void TearDown() override {
        SilentPrintServer::TearDown();
        cupsSetEncryption(HTTP_ENCRYPTION_IF_REQUESTED);
    }
};

TEST_F(SilentServerRequiringEncryption, FailsWithinTheJobsDeadline) {
    QElapsedTimer clock;
    clock.start();
    widget<QAction>("mnuFilePrint").trigger();

    ASSERT_TRUE(AwaitBoxes(boxes_, 1, 20'000)) << "no answer 20 s after the print";
    RecordProperty("answer_after_ms", static_cast<int>(clock.elapsed()));
    EXPECT_EQ(boxes_.seen().front().text, QString::fromUtf16(kFailed));
}

// How long a queue takes to go after ten prints of the window's client area
// and `before`, none of them reported. Closing the queue lets the job under
// way run out its deadline but drops the nine behind it; abandoning it ends
// even that one at once.
qint64 QueueClosingTime(QWidget& clientArea, const std::function<void(PrintQueue&)>& before) {
    std::optional<PrintQueue> queue(std::in_place);
    int reported = 0;
    QObject::connect(&*queue, &PrintQueue::finished, [&reported] { ++reported; });
    for (int i = 0; i < 10; ++i) queue->print(JobOfTheWindow(clientArea));
    QTest::qWait(300);  // the first job is under way
    before(*queue);
    QElapsedTimer clock;
    clock.start();
    queue.reset();
    const qint64 took = clock.elapsed();
    QCoreApplication::processEvents();
    EXPECT_EQ(reported, 0);
    return took;
}

const qint64 kClosedWithin = std::chrono::milliseconds(kPrintJobTime).count() + 2'000;
constexpr qint64 kAbandonedWithin = 1'000;

using QueueOnASilentServer = SilentPrintServer;

TEST_F(QueueOnASilentServer, ClosingWaitsForTheJobUnderWayAlone) {
    EXPECT_LT(QueueClosingTime(*window_.centralWidget(), [](PrintQueue&) {}), kClosedWithin);
}

TEST_F(QueueOnASilentServer, AbandonedItEndsAtOnce) {
    EXPECT_LT(QueueClosingTime(*window_.centralWidget(), [](PrintQueue& q) { q.abandon(); }),
              kAbandonedWithin);
}

// Two jobs for the silent server and one for a server that hangs up on
// every connection at once, queued together: once the first has run out its
// deadline, the second fails with it, unreported, while the third is still
// tried, and so is a job asked for after the failure.
TEST_F(QueueOnASilentServer, ATimeOutFailsOnlyTheJobsWaitingForThatServer) {
    QTcpServer hangingUp;
    ASSERT_TRUE(hangingUp.listen(QHostAddress::LocalHost));
    QObject::connect(&hangingUp, &QTcpServer::newConnection, [&hangingUp] {
        while (QTcpSocket* connection = hangingUp.nextPendingConnection()) {
            connection->abort();
            connection->deleteLater();
        }
    });
    const QByteArray silent = "127.0.0.1:" + QByteArray::number(server_.serverPort());
    const QByteArray other = "127.0.0.1:" + QByteArray::number(hangingUp.serverPort());
    std::vector<PrintOutcome> reports;
    PrintQueue queue;
    QObject::connect(&queue, &PrintQueue::finished,
                     [&reports](PrintOutcome outcome) { reports.push_back(outcome); });
    const auto printOn = [&](const QByteArray& server) {
        cupsSetServer(server.constData());
        queue.print(JobOfTheWindow(*window_.centralWidget()));
    };
    printOn(silent);
    printOn(silent);
    printOn(other);
    cupsSetServer(silent.constData());

    ASSERT_TRUE(QTest::qWaitFor([&reports] { return !reports.empty(); }, kAnswerWithin));
    EXPECT_EQ(reports.front(), PrintOutcome::kFailed);
    ASSERT_TRUE(QTest::qWaitFor([&reports] { return reports.size() >= 2; }, 3'000))
        << "no answer soon after for the job on the other server";
    EXPECT_EQ(reports.size(), 2u);
    printOn(silent);
    QTest::qWait(1'000);
    EXPECT_EQ(reports.size(), 2u) << "a print after the failure was not tried";
    queue.abandon();
}

// A print server named by a host name that the name service never answers
// for. The lookup is bound by the job's deadline like the rest of the job:
// the print fails then, as on a server that never answers, and a job that is
// abandoned or closed does not wait for the lookup.
class UnresolvablePrintServer : public MainWindowTest {
  protected:
    static constexpr char kName[] = "printer.example.com";

    void SetUp() override {
        if (!NameServiceIsSilent()) GTEST_SKIP() << kNeedsSilentNameService;
        ASSERT_TRUE(LookupHangs(kName, std::chrono::seconds(1)))
            << "the name service answered for " << kName;
        cupsSetServer((QByteArray(kName) + ":631").constData());
        MainWindowTest::SetUp();
    }
    void TearDown() override { cupsSetServer(nullptr); }
};

TEST_F(UnresolvablePrintServer, PrintFailsAtTheJobsDeadline) {
    QElapsedTimer clock;
    clock.start();
    widget<QAction>("mnuFilePrint").trigger();

    ASSERT_TRUE(AwaitBoxes(boxes_, 1, std::chrono::milliseconds(kPrintJobTime).count() + 5'000))
        << "no answer within the job's deadline";
    RecordProperty("answer_after_ms", static_cast<int>(clock.elapsed()));
    EXPECT_GE(clock.elapsed(), 5'000) << "gave up before the name service had a fair chance";
    EXPECT_EQ(boxes_.seen().front().text, QStringLiteral("印刷できませんでした"));
}

TEST_F(UnresolvablePrintServer, ClosingOrAbandoningTheQueueDoesNotWaitForTheLookup) {
    const struct {
        const char* name;
        std::function<void(PrintQueue&)> before;
        qint64 within;
    } cases[] = {
        {"closed", [](PrintQueue&) {}, kClosedWithin},
        {"abandoned", [](PrintQueue& queue) { queue.abandon(); }, kAbandonedWithin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(QueueClosingTime(*window_.centralWidget(), c.before), c.within);
    }
}

}  // namespace
}  // namespace harumoa::testing
