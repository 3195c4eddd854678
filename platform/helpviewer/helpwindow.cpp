/*
 * Builds the help window, with contents and keyword tabs beside a page browser, and keeps them in
 * step. Choices in the tree, the keyword list and the home action go through openTopic to the
 * browser; its sourceChanged signal then comes back to pageChanged, which refreshes the title, the
 * status line and the tree's selection. The models come from the HelpContent, which is held by
 * reference and must outlive the window, and they may fill after the window is made, so their
 * change signals repeat the selection work.
 */
#include "platform/helpviewer/helpwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/helpviewer/helpbrowser.h"
#include "platform/helpviewer/helpcontent.h"
#include "platform/helpviewer/keywordfilter.h"
#include "platform/qt/composition.h"

namespace harumoa {
namespace {

// The contents entry for `url`: the one that leads there exactly, else the
// shallowest one on the same page (a page's own entry before its anchors').
QModelIndex FindEntry(const QAbstractItemModel& model, const HelpContent& content,
                      const QUrl& url) {
    // Walks the tree breadth first: parents are taken from the front and children appended at the
    // back, so shallower entries are seen first. For p.html#b, an entry for p.html at the top is
    // remembered as the fallback while the search goes on, and a deeper p.html#b still wins.
    const QUrl page = url.adjusted(QUrl::RemoveFragment);
    QModelIndex samePage;
    QList<QModelIndex> parents{QModelIndex()};
    while (!parents.isEmpty()) {
        const QModelIndex parent = parents.takeFirst();
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex entry = model.index(row, 0, parent);
            const QUrl topic = content.topicAt(entry);
            if (topic == url) {
                return entry;
            }
            // The first hit is kept, which the order of the walk makes the shallowest.
            if (!samePage.isValid() && topic.adjusted(QUrl::RemoveFragment) == page) {
                samePage = entry;
            }
            parents.append(entry);
        }
    }
    return samePage;
}

}  // namespace

// The order matters: the browser exists before createActions connects to it, and the status label
// and tree exist before the first page is set, since pageChanged uses them all.
HelpWindow::HelpWindow(const HelpContent& content)
    : QWidget(nullptr, Qt::Window), content_(content) {
    setObjectName(QLatin1String(help_part::kWindow));
    // Closing the main window ends the program, help open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(820, 580);

    browser_ = new HelpBrowser(
        [this](const QUrl& url, std::size_t limit) { return content_.fileData(url, limit); },
        [this](const QUrl& url) { return content_.isHelpPage(url); });
    browser_->setObjectName(QLatin1String(help_part::kBrowser));

    navigation_ = new QTabWidget;
    navigation_->setObjectName(QLatin1String(help_part::kNavigation));
    contentsTab_ = createContentsTab();
    keywordTab_ = createKeywordTab();
    navigation_->addTab(contentsTab_, QStringLiteral("目次(&C)"));
    navigation_->addTab(keywordTab_, QStringLiteral("キーワード(&K)"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(navigation_);
    splitter->addWidget(browser_);
    // The tabs keep stretch factor 0, so extra width goes to the page. The starting sizes, 250 +
    // 570, add up to the window's 820.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 570});

    status_ = new QLabel;
    status_->setObjectName(QLatin1String(help_part::kStatus));

    auto* toolBar = new QToolBar;
    createActions();
    toolBar->addActions({actions_.back, actions_.forward, actions_.home});
    toolBar->addSeparator();
    toolBar->addAction(actions_.close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);

    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::pageChanged);
    connect(browser_, &HelpBrowser::outsideLinkRefused, this, &HelpWindow::outsideLinkRefused);
    // Set after the connections, so that the first page already passes through pageChanged.
    browser_->setSource(content_.contentsPage());
}

void HelpWindow::createActions() {
    actions_.back = new QAction(QStringLiteral("戻る"), this);
    actions_.back->setShortcut(QKeySequence::Back);
    // There is no history yet; the browser's backwardAvailable signal turns the action on and off
    // from here on.
    actions_.back->setEnabled(false);
    connect(actions_.back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, actions_.back, &QAction::setEnabled);

    actions_.forward = new QAction(QStringLiteral("進む"), this);
    actions_.forward->setShortcut(QKeySequence::Forward);
    actions_.forward->setEnabled(false);
    connect(actions_.forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::forwardAvailable, actions_.forward, &QAction::setEnabled);

    actions_.home = new QAction(QStringLiteral("目次"), this);
    actions_.home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    connect(actions_.home, &QAction::triggered, this,
            [this] { openTopic(content_.contentsPage()); });

    actions_.close = new QAction(QStringLiteral("閉じる"), this);
    actions_.close->setShortcut(QKeySequence(Qt::Key_Escape));
    // Closing hides the window without deleting it, as WA_DeleteOnClose is not set; present can
    // bring it back with its page and search text.
    connect(actions_.close, &QAction::triggered, this, &QWidget::close);

    for (QAction* action : {actions_.back, actions_.forward, actions_.home, actions_.close}) {
        action->setToolTip(QStringLiteral("%1 (%2)").arg(
            action->text(), action->shortcut().toString(QKeySequence::NativeText)));
    }
}

QWidget* HelpWindow::createContentsTab() {
    contentsTree_ = new QTreeView;
    contentsTree_->setObjectName(QLatin1String(help_part::kContentsTree));
    contentsTree_->setHeaderHidden(true);
    contentsTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    contentsTree_->setModel(content_.contentsModel());

    QAbstractItemModel* model = content_.contentsModel();
    // The contents may arrive after the first page was set, when the tree had no entry to select.
    // So pageChanged runs again for the current page once entries appear, after the top level has
    // been expanded.
    const auto arrived = [this] {
        contentsTree_->expandToDepth(0);
        pageChanged(browser_->source());
    };
    connect(model, &QAbstractItemModel::modelReset, this, arrived);
    connect(model, &QAbstractItemModel::rowsInserted, this, arrived);
    const auto open = [this](const QModelIndex& entry) { openTopic(content_.topicAt(entry)); };
    // A double click can raise both signals and open the topic twice; the second time merely sets
    // the same page again.
    connect(contentsTree_, &QAbstractItemView::clicked, this, open);
    connect(contentsTree_, &QAbstractItemView::activated, this, open);
    return contentsTree_;
}

QWidget* HelpWindow::createKeywordTab() {
    auto* tab = new QWidget;
    auto* prompt = new QLabel(QStringLiteral("探したい言葉の最初の文字(&W):"));
    searchBox_ = new QLineEdit;
    searchBox_->setObjectName(QLatin1String(help_part::kSearchBox));
    searchBox_->setClearButtonEnabled(true);
    prompt->setBuddy(searchBox_);
    (new CompositionGuard(*this))->watch(*searchBox_);

    keywords_ = new KeywordFilter(content_.keywordReadings(), this);
    keywords_->setSourceModel(content_.keywordModel());
    keywordList_ = new QListView;
    keywordList_->setObjectName(QLatin1String(help_part::kKeywordList));
    keywordList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view take one item's size for all rows instead of measuring a whole index.
    keywordList_->setUniformItemSizes(true);
    keywordList_->setModel(keywords_);

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(prompt);
    layout->addWidget(searchBox_);
    layout->addWidget(keywordList_, 1);

    connect(searchBox_, &QLineEdit::textChanged, this, &HelpWindow::searchTextEdited);
    // Enter opens the list's current entry, which searchTextEdited has already moved to the first
    // match.
    connect(searchBox_, &QLineEdit::returnPressed, this,
            [this] { openKeyword(keywordList_->currentIndex()); });
    connect(keywordList_, &QAbstractItemView::activated, this, &HelpWindow::openKeyword);
    // The index arrives from the engine's worker after the window is made.
    connect(keywords_, &QAbstractItemModel::modelReset, this, &HelpWindow::keywordsChanged);
    connect(keywords_, &QAbstractItemModel::layoutChanged, this, &HelpWindow::keywordsChanged);
    connect(keywords_, &QAbstractItemModel::rowsInserted, this, &HelpWindow::keywordsChanged);
    // Routes the box's key presses through eventFilter, which passes the arrow and page keys to
    // the list.
    searchBox_->installEventFilter(this);
    return tab;
}

void HelpWindow::showContents() {
    navigation_->setCurrentWidget(contentsTab_);
    // Goes back to the contents page even when the window is already open on another one.
    openTopic(content_.contentsPage());
    present();
    contentsTree_->setFocus();
}

void HelpWindow::showKeywordSearch(const QString& partialKey) {
    navigation_->setCurrentWidget(keywordTab_);
    // An empty key leaves the earlier search as it was. Otherwise setText raises textChanged,
    // which filters the list through searchTextEdited.
    if (!partialKey.isEmpty()) {
        searchBox_->setText(partialKey);
    }
    present();
    searchBox_->setFocus();
    // With the text selected, the next key typed replaces it.
    searchBox_->selectAll();
}

void HelpWindow::present() {
    // show() would leave a minimized window minimized, while showNormal() on a maximized one would
    // shrink it, hence the two cases.
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // The arrow and page keys in the search box move through the list, so the
    // hand can stay on the keyboard between typing and choosing.
    if (watched == searchBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown: {
                // sendEvent delivers before it returns, so the event can live on the stack.
                QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text());
                QCoreApplication::sendEvent(keywordList_, &forwarded);
                // Returning true keeps the key from the search box, which would otherwise handle
                // it as well.
                return true;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::openTopic(const QUrl& url) {
    // The page shown already is set again too: that brings its top (or its
    // anchor) back into view, and QTextBrowser adds no history entry for it.
    if (url.isValid() && !url.isEmpty()) {
        browser_->setSource(url);
    }
}

void HelpWindow::openKeyword(const QModelIndex& keyword) {
    // The index is invalid when Enter is pressed with nothing current in the list. A keyword the
    // help doesn't know gives an empty URL, which openTopic ignores.
    if (keyword.isValid()) {
        openTopic(content_.topicForKeyword(keyword.data().toString()));
    }
}

void HelpWindow::searchTextEdited(const QString& text) {
    // As in the classic index, each key typed chooses the first keyword that
    // matches, so Enter opens it straight away.
    keywords_->setPartialKey(text);
    // The filter must be set first, so that row 0 is the first match. With no match the index is
    // invalid and chooseKeyword does nothing.
    chooseKeyword(keywords_->index(0, 0));
}

void HelpWindow::keywordsChanged() {
    const QModelIndex current = keywordList_->currentIndex();
    // Rows can arrive while the user is already choosing, so an entry that is both current and
    // selected is kept; otherwise the first row is taken.
    if (!current.isValid() || !keywordList_->selectionModel()->isSelected(current)) {
        chooseKeyword(keywords_->index(0, 0));
    }
}

void HelpWindow::chooseKeyword(const QModelIndex& keyword) {
    if (keyword.isValid()) {
        keywordList_->setCurrentIndex(keyword);
        keywordList_->scrollTo(keyword);
    }
}

void HelpWindow::pageChanged(const QUrl& url) {
    // A refused link's message belongs to the page it was clicked on, so it goes when the page
    // changes.
    status_->clear();
    showTitle();
    if (QAbstractItemModel* model = contentsTree_->model()) {
        const QModelIndex entry = FindEntry(*model, content_, url);
        // A page without an entry leaves the former selection in place. Setting the current index
        // raises neither clicked nor activated, so this does not open a topic in turn.
        if (entry.isValid()) {
            contentsTree_->setCurrentIndex(entry);
        }
    }
}

void HelpWindow::setTitle(const QString& title) {
    title_ = title;
    // The page may have loaded before the caller gave a title, so the caption is rebuilt from both
    // parts here as well as in pageChanged.
    showTitle();
}

// The window's own title, then the page's.
void HelpWindow::showTitle() {
    const QString page = browser_->documentTitle();
    // A title "Help" and a page "Printing" give "Help - Printing"; a page without a title gives
    // just "Help".
    setWindowTitle(page.isEmpty() ? title_ : title_ + QStringLiteral(" - ") + page);
}

void HelpWindow::outsideLinkRefused(const QUrl& url) {
    // The page stays as it is, and the message remains until pageChanged next clears it.
    // toDisplayString leaves out a password held in the URL.
    status_->setText(
        QStringLiteral("ヘルプの外のページは開きません: %1").arg(url.toDisplayString()));
}

}  // namespace harumoa
