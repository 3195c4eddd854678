/*
 * Serves the help window's pages, style sheets and pictures from the file source given at
 * construction, and shows a notice in place of a page that is over the limits. A link goes through
 * followLink to setSource, which has QTextBrowser ask loadResource for the page and then for what
 * the page refers to. The page has to come first: loading it resets the running totals in spent_,
 * which its style sheets and pictures then add to.
 */
#include "platform/helpviewer/helpbrowser.h"

#include <QImage>
#include <QTextDocument>
#include <algorithm>
#include <string_view>

#include "platform/helpviewer/helpimages.h"
#include "platform/helpviewer/pagelimits.h"

namespace harumoa {
namespace {

// The view borrows the array's bytes, so it must not outlive the array or be kept across a change
// to it.
std::string_view View(const QByteArray& data) {
    return std::string_view(data.constData(), static_cast<std::size_t>(data.size()));
}

// What the view shows in place of a page over the limits.
QString Notice(PageFault fault) {
    QString why;
    // Shares the size text with kNone only to cover the whole enum: page never asks for a notice
    // without a fault.
    switch (fault) {
        case PageFault::kNone:
        case PageFault::kTooLarge:
            why =
                QStringLiteral("ページが大きすぎる（%1 KiB まで）").arg(page_limits::kBytes / 1024);
            break;
        case PageFault::kTooDeep:
            why = QStringLiteral("要素の入れ子が深すぎる（%1 段、表の中の表は %2 段まで）")
                      .arg(page_limits::kDepth)
                      .arg(page_limits::kTableDepth);
            break;
        case PageFault::kTooManyElements:
            why = QStringLiteral("要素が多すぎる（%1 個まで）").arg(page_limits::kElements);
            break;
        case PageFault::kTooManyStyleRules:
            why = QStringLiteral("スタイルの規則が多すぎる（%1 個まで）")
                      .arg(page_limits::kStyleRules);
            break;
        case PageFault::kTooLong:
            // Each arg call fills the lowest-numbered marker still left, so the calls must stay in
            // the order %1 to %4. The share is a fraction: 2 would be shown as 200%.
            why = QStringLiteral(
                      "長さの指定が大きすぎる（文字の大きさ、行の高さ、字間はそれぞれ %1 "
                      "ピクセル、幅の割合は %2%、セルの結合は %3 マス（列数×行数）、ほかの長さは"
                      "ページ全体で %4 ピクセルまで）")
                      .arg(static_cast<long long>(page_limits::kTextLength))
                      .arg(static_cast<long long>(page_limits::kShare * 100))
                      .arg(static_cast<long long>(page_limits::kSpan))
                      .arg(static_cast<long long>(page_limits::kLengths));
            break;
    }
    return QStringLiteral(
               "<html><head><title>表示できないページ</title></head><body>"
               "<h1>このページは表示できません</h1>"
               "<p>%1ため、表示しません。ヘルプファイルが壊れているか、"
               "書き換えられているおそれがあります。</p></body></html>")
        .arg(why);
}

}  // namespace

HelpBrowser::HelpBrowser(FileSource files, PagePolicy isHelpPage, QWidget* parent)
    : QTextBrowser(parent), files_(std::move(files)), isHelpPage_(std::move(isHelpPage)) {
    // With openLinks on, QTextBrowser would itself try any link and load an
    // outside address as an empty page; every link goes through followLink.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    HelpImages::InstallOn(*document());
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

// Never an empty QVariant: the document would take that as "not found" and
// read a local file of that name itself.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // The policy judges whole addresses, so a relative name is first resolved against the current
    // page.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const bool inside = isHelpPage_(url);
    switch (type) {
        case QTextDocument::HtmlResource:
            return inside ? page(url) : QString();
        case QTextDocument::StyleSheetResource:
            return inside ? styleSheet(url) : QString();
        case QTextDocument::ImageResource:
            return inside ? picture(url) : QVariant(QByteArray());
        default:
            // Markdown and whatever else: the help's pages are HTML, measured
            // as such before the view reads them.
            return QString();
    }
}

QString HelpBrowser::page(const QUrl& url) {
    // Cleared before anything can fail, so a page replaced by a notice leaves no totals from the
    // page before it.
    spent_ = {};
    const std::optional<QByteArray> data = files_(url, page_limits::kBytes);
    if (!data) return Notice(PageFault::kTooLarge);
    const PageMeasure measure = MeasurePage(View(*data));
    if (const PageFault fault = CheckPage(measure); fault != PageFault::kNone) return Notice(fault);
    spent_.styleRules = measure.styleRules;
    spent_.lengths = measure.lengths;
    spent_.elements = measure.elements;
    return QString::fromUtf8(*data);
}

QString HelpBrowser::styleSheet(const QUrl& url) {
    // Counted before the file is read, so one that turns out missing or too large still uses up a
    // place. Pictures share this count.
    if (++spent_.resources > page_limits::kResources) return QString();
    const std::optional<QByteArray> data = files_(url, page_limits::kBytes);
    if (!data) return QString();
    const int rules = StyleRules(View(*data));
    // A sheet is taken whole or not at all, and a refused one adds no rules. With a limit of 40
    // and 30 spent, a sheet of 20 is dropped, yet a later one of 10 still fits.
    if (spent_.styleRules + rules > page_limits::kStyleRules) return QString();
    // Its rules may apply to every element of the page.
    Lengths lengths = spent_.lengths;
    Add(lengths, StyleSheetLengths(View(*data)), std::max(spent_.elements, 1));
    if (!LengthsWithinLimits(lengths)) return QString();
    spent_.styleRules += rules;
    spent_.lengths = lengths;
    return QString::fromUtf8(*data);
}

QVariant HelpBrowser::picture(const QUrl& url) {
    if (++spent_.resources > page_limits::kResources) return QByteArray();
    const std::optional<QByteArray> data = files_(url, page_limits::kPictureBytes);
    if (!data) return QByteArray();
    // The decoder is given only the pixels still left for this page, not the full allowance.
    const QImage image = HelpImages::Decode(*data, page_limits::kPixels - spent_.pixels);
    if (image.isNull()) return QByteArray();
    // Widened before multiplying, since the product could overflow an int. A picture of 200 by 100
    // spends 20000 pixels.
    spent_.pixels += static_cast<long long>(image.width()) * image.height();
    return image;
}

void HelpBrowser::followLink(const QUrl& link) {
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    // A refused link leaves the current page in place; the signal is the only sign of it.
    if (!isHelpPage_(url)) {
        emit outsideLinkRefused(url);
        return;
    }
    setSource(url);
}

}  // namespace harumoa
