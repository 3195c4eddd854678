#pragma once
// The page view of the help window: a QTextBrowser that takes its pages from
// the help content rather than from files, follows links only inside the help
// and never hands one to a web browser. What a page may load is held to the
// limits of pagelimits.h: a page over them is replaced by a short notice
// before the view sees it, a style sheet or picture over them is left out.

#include <QTextBrowser>
#include <QUrl>
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/helpviewer/stylelengths.h"

namespace harumoa {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    // A file of the help, decompressed up to a limit: empty when there is
    // none, nothing when it is larger (HelpContent::fileData).
    using FileSource = std::function<std::optional<QByteArray>(const QUrl&, std::size_t)>;
    using PagePolicy = std::function<bool(const QUrl&)>;

    // `isHelpPage` tells the links that stay inside the help from the rest.
    HelpBrowser(FileSource files, PagePolicy isHelpPage, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

  signals:
    // A link out of the help was activated and left alone.
    void outsideLinkRefused(const QUrl& url);

  private:
    void followLink(const QUrl& link);
    QString page(const QUrl& url);
    QString styleSheet(const QUrl& url);
    QVariant picture(const QUrl& url);

    FileSource files_;
    PagePolicy isHelpPage_;
    // What the page shown has loaded so far, against the limits.
    struct Spent {
        int styleRules = 0;
        long long pixels = 0;
        int resources = 0;
        Lengths lengths;   // the page's, with the style sheets it linked so far
        int elements = 0;  // of the page
    } spent_;
};

}  // namespace harumoa
