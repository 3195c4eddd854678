#pragma once
// The one help window: navigation on the left (the contents tree, and the
// keyword index with its search box), the page on the right, and Back,
// Forward, Contents and Close. It is not modal and is kept for reuse; the
// help call hands it the two commands.

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QTabWidget;
class QTreeView;
class QUrl;

namespace harumoa {

class HelpBrowser;
class HelpContent;
class KeywordFilter;

// Object names of the parts, for whoever drives the window from outside.
namespace help_part {
inline constexpr char kWindow[] = "helpWindow";
inline constexpr char kNavigation[] = "helpNavigation";
inline constexpr char kContentsTree[] = "helpContentsTree";
inline constexpr char kSearchBox[] = "helpSearchBox";
inline constexpr char kKeywordList[] = "helpKeywordList";
inline constexpr char kBrowser[] = "helpBrowser";
inline constexpr char kStatus[] = "helpStatus";
}  // namespace help_part

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // `content` must outlive the window.
    explicit HelpWindow(const HelpContent& content);

    // Heads the window, before the title of the page it shows.
    void setTitle(const QString& title);

    void showContents();
    // A non-empty `partialKey` replaces what the search box holds.
    void showKeywordSearch(const QString& partialKey);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createActions();
    QWidget* createContentsTab();
    QWidget* createKeywordTab();
    void present();

    void openTopic(const QUrl& url);
    void openKeyword(const QModelIndex& keyword);
    void searchTextEdited(const QString& text);
    void keywordsChanged();
    void chooseKeyword(const QModelIndex& keyword);
    void pageChanged(const QUrl& url);
    void outsideLinkRefused(const QUrl& url);
    void showTitle();

    const HelpContent& content_;
    QString title_;

    struct Actions {
        QAction* back = nullptr;
        QAction* forward = nullptr;
        QAction* home = nullptr;
        QAction* close = nullptr;
    } actions_;

    QTabWidget* navigation_ = nullptr;
    QWidget* contentsTab_ = nullptr;
    QWidget* keywordTab_ = nullptr;
    QTreeView* contentsTree_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QListView* keywordList_ = nullptr;
    KeywordFilter* keywords_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace harumoa
