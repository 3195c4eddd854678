#pragma once
// The page view of the help window: a QTextBrowser that takes its pages from
// the help content rather than from files, follows links only inside the help
// and never hands one to a web browser.

#include <QTextBrowser>
#include <QUrl>
#include <functional>

namespace harumoa {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    using PageSource = std::function<QByteArray(const QUrl&)>;
    using PagePolicy = std::function<bool(const QUrl&)>;

    // `isHelpPage` tells the links that stay inside the help from the rest.
    HelpBrowser(PageSource pages, PagePolicy isHelpPage, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

  signals:
    // A link out of the help was activated and left alone.
    void outsideLinkRefused(const QUrl& url);

  private:
    void followLink(const QUrl& link);

    PageSource pages_;
    PagePolicy isHelpPage_;
};

}  // namespace harumoa
