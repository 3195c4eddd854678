// The help as the main window opens it: the two commands open the real help
// file in the one help window; a file that is not there or not usable is
// answered as missing.

#include "platform/helpviewer/help.h"

#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/helpviewer/helpfolder.h"
#include "platform/helpviewer/helpwindow.h"
#include "platform/helpviewer/pagelimits.h"
#include "tests/help/standarderror.h"

using namespace harumoa;

namespace {

// A bare file name, without a folder: the help looks it up in its own folders, and a name with a
// folder part is refused, as nameWithAFolderPartIsRefused checks.
constexpr std::string_view kHelpFile = "harumoa.hlp";
constexpr std::string_view kTitle = "ハルモア v2.1c ヘルプ";

// Goes by object name among the top-level widgets, and Qt lists hidden ones there too. A help
// window closed with Esc is therefore still counted, which secondCommandReusesTheOneWindow relies
// on to tell a reused window from a second one.
QList<QWidget*> HelpWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(help_part::kWindow)) {
            windows << widget;
        }
    }
    return windows;
}

// A null window, an unknown name and a part of another widget type all give null, so a test can
// fetch all its parts first and check them in one QVERIFY.
template <typename Part>
Part* PartOf(QWidget* window, const char* name) {
    return window != nullptr ? window->findChild<Part*>(QLatin1String(name)) : nullptr;
}

// Japanese text reaches a box through the input method, not as key presses.
void Commit(QWidget* box, const QString& text) {
    // The committed text goes in at the cursor and is added to what the box holds: 繰 followed by り
    // makes 繰り. sendEvent returns after the box has handled the event, and the tests read the
    // narrowed list straight after without waiting.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// Keeps the model's order, because the tests compare the order of the keywords as well as which
// ones are listed.
QStringList Rows(const QAbstractItemModel* model) {
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        rows << model->index(row, 0).data().toString();
    }
    return rows;
}

// A page and anchor as written in the help project: "fields.html#kuri-date".
QString Topic(const QUrl& url) {
    const QString page = url.fileName();
    return url.hasFragment() ? page + QLatin1Char('#') + url.fragment() : page;
}

// The help engine's collection file, as this process holds it open; empty
// when it holds none.
QString OpenCollection() {
    // On Linux this folder holds one symbolic link for each descriptor the process has open.
    // QDir::System keeps in the listing the links that do not lead to an ordinary file or folder;
    // the name test below passes over them.
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::Files | QDir::System)) {
        const QFileInfo target(descriptor.symLinkTarget());
        // Both the file's name and the start of its folder's name must match, so another file that
        // happens to be open is not mistaken for the collection.
        if (target.fileName() == QLatin1String("harumoa.qhc") &&
            target.dir().dirName().startsWith(QLatin1String("harumoa-help-"))) {
            return target.filePath();
        }
    }
    return {};
}

// Where each keyword written with 繰 is meant to lead, in the index's
// spelling and in the banks' (繰上).
const std::map<QString, QString> kPrepaymentTopics = {
    {QStringLiteral("繰り上げ額"), QStringLiteral("fields.html#kuri-amount")},
    {QStringLiteral("繰り上げ後"), QStringLiteral("results.html#columns")},
    {QStringLiteral("繰り上げ返済"), QStringLiteral("patterns.html")},
    {QStringLiteral("繰り上げ返済手数料"), QStringLiteral("bank.html#fees")},
    {QStringLiteral("繰り上げ予定"), QStringLiteral("fields.html#kuri-date")},
    {QStringLiteral("繰上"), QStringLiteral("patterns.html")},
    {QStringLiteral("繰上げ返済"), QStringLiteral("patterns.html")},
    {QStringLiteral("繰上返済"), QStringLiteral("patterns.html")},
    {QStringLiteral("一部繰り上げ返済"), QStringLiteral("patterns.html")},
    {QStringLiteral("一部繰上返済"), QStringLiteral("patterns.html")},
    {QStringLiteral("全額繰り上げ返済"), QStringLiteral("results.html#negative")},
};

// What a written key should leave of the whole index, `every` in its own
// order: the keywords that begin with it, then, for a key of two characters
// or more, those that hold it further in.
QStringList BeginningsThenInside(const QStringList& every, const QString& key) {
    // One pass fills both lists, so each keeps the order of `every`. With the key 返済, 返済期間 goes to
    // the first list and 繰り上げ返済 to the second, and comes out behind it even where `every` has it
    // in front. A keyword that begins with the key is not listed again for holding it.
    QStringList beginnings;
    QStringList inside;
    for (const QString& keyword : every) {
        if (keyword.startsWith(key)) {
            beginnings << keyword;
        } else if (key.size() >= 2 && keyword.contains(key)) {
            inside << keyword;
        }
    }
    return beginnings + inside;
}

}  // namespace

// Takes the place of the desktop's own handling of links. QDesktopServices calls the handler's
// slot by its name, "open", with the URL, so the slot must keep that name and its one QUrl
// parameter.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

// Qt Test runs each private slot as a test of its own; a slot whose name ends in _data supplies
// the rows for the test of the same name, and cleanup runs after every test and every row. The
// helpers stand under plain `private` so that they are not run as tests.
class HelpCallTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();

    void contentsCommandShowsTheContentsPage();
    void contentsTreeOpensItsEntries();
    void keywordSearchFocusesTheBoxAndNarrowsAsYouType();
    void enterOpensTheFirstMatchingKeyword_data();
    void enterOpensTheFirstMatchingKeyword();
    void keywordsAreFoundByTheirReading_data();
    void keywordsAreFoundByTheirReading();
    void keywordsStandInTheOrderOfTheirReadings();
    void patternsPageShowsItsChartAtHalfItsPixels();
    void doubleClickOpensAKeyword();
    void partialKeyInTheDataStartsTheSearch();
    void secondCommandReusesTheOneWindow();
    void linksMoveWithinTheHelpAndBackAndForward();
    void linksOutOfTheHelpAreNotFollowed();
    void resourcesOutsideTheHelpAreNotLoaded();
    void pagesOverTheLimitsShowANotice_data();
    void pagesOverTheLimitsShowANotice();
    void aPageJustInsideTheLimitsIsShown();
    void styleSheetOverTheLimitsIsLeftOut();
    void pictureOverTheLimitsIsNotDrawn();
    void helpFileBesideTheProgramIsFound();
    void unusableHelpFileIsMissing_data();
    void unusableHelpFileIsMissing();
    void nameWithAFolderPartIsRefused_data();
    void nameWithAFolderPartIsRefused();
    void collectionIsKeptInTheTemporaryFolder_data();
    void collectionIsKeptInTheTemporaryFolder();
    void closingTheProgramsWindowEndsItWithTheHelpOpen();

  private:
    // The first three helpers return null on failure, because QVERIFY cannot be used in a function
    // that returns a value; the calling test checks for it.
    QWidget* OpenOnlyWindow(HelpCommand command, std::string_view partialKey = {});
    QTextBrowser* CraftedPage(const char* page);
    QListView* KeywordList(QWidget* window);
    void ExpectRefused(std::string_view name);
};

// Each test has to begin without a help window, since OpenOnlyWindow accepts exactly one. The
// check here puts a window that outlives CloseHelp down to the test that left it, not to the next
// one.
void HelpCallTest::cleanup() {
    CloseHelp();
    QVERIFY(HelpWindows().isEmpty());
}

// Opens the real help file and hands back its window once it is active. The wait matters because
// keyboard focus belongs to the active window, and several tests look at focus or send keys next.
QWidget* HelpCallTest::OpenOnlyWindow(HelpCommand command, std::string_view partialKey) {
    const HelpOutcome outcome = OpenHelp(kHelpFile, command, kTitle, partialKey);
    const QList<QWidget*> windows = HelpWindows();
    if (outcome != HelpOutcome::kShown || windows.size() != 1 ||
        !QTest::qWaitForWindowActive(windows.first())) {
        return nullptr;
    }
    return windows.first();
}

// The keyword list once the index has arrived from the engine.
QListView* HelpCallTest::KeywordList(QWidget* window) {
    auto* list = PartOf<QListView>(window, help_part::kKeywordList);
    // The wait polls the row count until the index is there and gives up after Qt's default
    // timeout. A null window passes through PartOf as a null list, so callers may hand over the
    // result of OpenOnlyWindow unchecked. Should the help ever have fewer than 30 keywords, this
    // would wait in vain and return null.
    if (list == nullptr || !QTest::qWaitFor([list] { return list->model()->rowCount() >= 30; })) {
        return nullptr;
    }
    return list;
}

void HelpCallTest::contentsCommandShowsTheContentsPage() {
    QWidget* window = OpenOnlyWindow(HelpCommand::kContents);
    QVERIFY(window != nullptr);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    auto* navigation = PartOf<QTabWidget>(window, help_part::kNavigation);
    auto* tree = PartOf<QTreeView>(window, help_part::kContentsTree);
    QVERIFY(browser && navigation && tree);

    // The page is compared without waiting, so it must already be set when OpenHelp returns; the
    // tree and the keyword index may come later and are waited for.
    QCOMPARE(Topic(browser->source()), QStringLiteral("index.html"));
    QCOMPARE(browser->documentTitle(), QStringLiteral("目次"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("ハルモア ヘルプ 目次")));
    // The tree itself is the tab's page here, while the search box lies inside its tab, so the
    // test for the search tab compares with the box's parent instead.
    QCOMPARE(navigation->currentWidget(), tree);

    // The tree arrives from the engine's worker; its one root is the contents
    // page, opened out to show every page, and marked as the page shown.
    QTRY_COMPARE(tree->model()->rowCount(), 1);
    const QModelIndex root = tree->model()->index(0, 0);
    QCOMPARE(root.data().toString(), QStringLiteral("目次"));
    QTRY_VERIFY(tree->isExpanded(root));
    QStringList pages;
    // Collects the titles one level below the root. They are then looked up one by one, so the
    // help may gain pages or change their order without failing this test.
    for (int row = 0; row < tree->model()->rowCount(root); ++row) {
        pages << tree->model()->index(row, 0, root).data().toString();
    }
    for (const char* page :
         {"はじめに", "入力項目", "二つのシミュレーションのパターン", "計算結果の見方",
          "メッセージ一覧", "計算方法", "銀行の返済予定表との違い", "印刷", "バージョン情報"}) {
        QVERIFY2(pages.contains(QString::fromUtf8(page)), page);
    }
    QTRY_COMPARE(tree->currentIndex(), root);
}

void HelpCallTest::contentsTreeOpensItsEntries() {
    QWidget* window = OpenOnlyWindow(HelpCommand::kContents);
    QVERIFY(window != nullptr);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    auto* tree = PartOf<QTreeView>(window, help_part::kContentsTree);
    QVERIFY(browser && tree);
    // Both conditions stand in one expression, so the root is asked for only when there is one.
    // The tree has to be open before the click below, because a row under a closed root has no
    // place on the screen to click.
    QTRY_VERIFY(tree->model()->rowCount() == 1 && tree->isExpanded(tree->model()->index(0, 0)));

    const QModelIndex root = tree->model()->index(0, 0);
    // By default match stops at the first hit and takes any title that begins with the text, so a
    // size of 1 means found, not unique. It starts at the root's first child and searches that
    // level.
    const QModelIndexList found = tree->model()->match(
        tree->model()->index(0, 0, root), Qt::DisplayRole, QStringLiteral("メッセージ一覧"));
    QCOMPARE(found.size(), 1);
    // visualRect is given in the viewport's coordinates, so the click goes to the viewport and not
    // to the tree. One single click must be enough to open the page.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(found.first()).center());
    QCOMPARE(Topic(browser->source()), QStringLiteral("messages.html"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("ヘルプファイルが見つかりません")));
    QVERIFY(window->windowTitle().endsWith(QStringLiteral("メッセージ一覧")));
}

void HelpCallTest::keywordSearchFocusesTheBoxAndNarrowsAsYouType() {
    QWidget* window = OpenOnlyWindow(HelpCommand::kKeywordSearch);
    QVERIFY(window != nullptr);
    auto* box = PartOf<QLineEdit>(window, help_part::kSearchBox);
    auto* list = PartOf<QListView>(window, help_part::kKeywordList);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    QVERIFY(box && list && browser);
    // Focus arrives through the event loop once the window is active, so it is waited for and not
    // read once.
    QTRY_COMPARE(QApplication::focusWidget(), box);

    QTRY_VERIFY(list->model()->rowCount() >= 30);
    // The whole index in its own order, taken before anything is typed. The lists expected further
    // down are worked out from it, so it has to be complete at this point.
    const QStringList every = Rows(list->model());
    QCOMPARE(list->currentIndex().row(), 0);

    // One character finds only the keywords that begin with it: 一部繰上返済
    // holds 繰 further in and stays out.
    Commit(box, QStringLiteral("繰"));
    const QStringList shown = Rows(list->model());
    QCOMPARE(shown, BeginningsThenInside(every, QStringLiteral("繰")));
    QVERIFY(shown.size() < every.size());
    QVERIFY(every.contains(QStringLiteral("一部繰上返済")));
    QVERIFY(!shown.contains(QStringLiteral("一部繰上返済")));
    // Each keyword shown must be in the map: this catches a stray match, and it also keeps the
    // at() further down from throwing on an unknown keyword.
    for (const QString& keyword : shown) {
        QVERIFY2(kPrepaymentTopics.count(keyword) == 1, qPrintable(keyword));
    }
    QVERIFY(shown.contains(QStringLiteral("繰り上げ返済")));
    QCOMPARE(list->currentIndex().row(), 0);

    // Down in the box moves through the list; Enter opens what is chosen.
    QTest::keyClick(box, Qt::Key_Down);
    // The key goes to the box, yet the choice in the list moves from row 0 to row 1, so the user
    // can pick a keyword without leaving the box.
    QCOMPARE(list->currentIndex().row(), 1);
    const QString chosen = list->currentIndex().data().toString();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(Topic(browser->source()), kPrepaymentTopics.at(chosen));
    QVERIFY(!browser->toPlainText().isEmpty());

    // Typing on chooses the first match again, even when the keyword chosen
    // before still matches; from the second character on, the keywords that
    // hold the key further in follow those that begin with it.
    QTest::keyClick(box, Qt::Key_Down);
    // Noted before the key grows. The check that it is still listed afterwards is what gives the
    // check for row 0 its meaning: the choice jumps back although the old one would still have
    // been possible.
    const QString chosenBefore = list->currentIndex().data().toString();
    Commit(box, QStringLiteral("り"));
    QCOMPARE(box->text(), QStringLiteral("繰り"));
    const QStringList prepayment = Rows(list->model());
    QCOMPARE(prepayment, BeginningsThenInside(every, QStringLiteral("繰り")));
    QVERIFY(prepayment.contains(chosenBefore));
    // 一部 is read いちぶ and so stands before くりあげ in the index, but it holds 繰り only further in. Its
    // place behind 繰り上げ予定 shows that beginnings come before the order of readings.
    QVERIFY(prepayment.indexOf(QStringLiteral("一部繰り上げ返済")) >
            prepayment.indexOf(QStringLiteral("繰り上げ予定")));
    QCOMPARE(list->currentIndex().row(), 0);

    // 返済 begins some keywords and stands inside others: 繰り上げ返済 is
    // found, after every keyword that begins with 返済, though its reading
    // comes first in the index.
    box->clear();
    // The box was cleared first because Commit adds to the text already there; otherwise the key
    // would be 繰り返済.
    Commit(box, QStringLiteral("返済"));
    const QStringList repayment = Rows(list->model());
    QCOMPARE(repayment, BeginningsThenInside(every, QStringLiteral("返済")));
    QVERIFY(every.indexOf(QStringLiteral("繰り上げ返済")) <
            every.indexOf(QStringLiteral("返済期間")));
    QVERIFY(repayment.indexOf(QStringLiteral("繰り上げ返済")) >
            repayment.indexOf(QStringLiteral("返済期間")));
    // The choice must be the first row of the reordered list, not the keyword that comes first in
    // the index.
    QCOMPARE(list->currentIndex().data().toString(), repayment.first());
    QVERIFY(repayment.first().startsWith(QStringLiteral("返済")));

    // Nothing matches: the list empties and Enter leaves the page alone.
    const QUrl shownPage = browser->source();
    // The box still holds 返済, so the key becomes 返済ん, which no keyword contains in writing or in
    // reading.
    Commit(box, QStringLiteral("ん"));
    QCOMPARE(list->model()->rowCount(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(browser->source(), shownPage);
}

// Each row gives what is typed, the keyword that must be chosen for it and the page that Enter
// must then open. The later rows type a form that differs from the keyword in width or case, so
// the search has to fold both before it compares.
void HelpCallTest::enterOpensTheFirstMatchingKeyword_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("topic");
    QTest::newRow("kanji prefix") << "繰り上げ予"
                                  << "繰り上げ予定"
                                  << "fields.html#kuri-date";
    QTest::newRow("whole keyword") << "借入額"
                                   << "借入額"
                                   << "fields.html#debt";
    QTest::newRow("half-width katakana") << "ｸﾘｱ"
                                         << "クリア"
                                         << "commands.html#clear";
    // In half width, ﾎ and its voiced mark ﾞ are two characters, while ボ in the keyword is one.
    // They must be joined before comparing, or ﾎﾞｰﾅｽ返 would not be the beginning of ボーナス返済額.
    QTest::newRow("half-width voiced mark") << "ﾎﾞｰﾅｽ返"
                                            << "ボーナス返済額"
                                            << "results.html#rows";
    QTest::newRow("lower case") << "f1"
                                << "F1キー"
                                << "commands.html#f1";
    QTest::newRow("full-width digit") << "６か月"
                                      << "6か月単位の短縮"
                                      << "bank.html#six-months";
}

void HelpCallTest::enterOpensTheFirstMatchingKeyword() {
    QFETCH(QString, typed);
    QFETCH(QString, keyword);
    QFETCH(QString, topic);
    QWidget* window = OpenOnlyWindow(HelpCommand::kKeywordSearch);
    QVERIFY(window != nullptr);
    auto* box = PartOf<QLineEdit>(window, help_part::kSearchBox);
    auto* list = PartOf<QListView>(window, help_part::kKeywordList);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    QVERIFY(box && list && browser);
    QTRY_VERIFY(list->model()->rowCount() >= 30);

    // The keyword is checked before Enter is pressed, so a failure tells a wrong match from a
    // right match that leads to the wrong page.
    Commit(box, typed);
    QCOMPARE(list->currentIndex().data().toString(), keyword);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(Topic(browser->source()), topic);
}

void HelpCallTest::keywordsAreFoundByTheirReading_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("topic");
    // Read くりあげ, in the index's spelling and in the banks'; after them the
    // keywords that hold くりあげ further in.
    const QStringList prepayment{QStringLiteral("繰上"),
                                 QStringLiteral("繰り上げ額"),
                                 QStringLiteral("繰り上げ後"),
                                 QStringLiteral("繰り上げ返済"),
                                 QStringLiteral("繰上げ返済"),
                                 QStringLiteral("繰上返済"),
                                 QStringLiteral("繰り上げ返済手数料"),
                                 QStringLiteral("繰り上げ予定")};
    const QStringList prepaymentInside{QStringLiteral("一部繰り上げ返済"),
                                       QStringLiteral("一部繰上返済"),
                                       QStringLiteral("全額繰り上げ返済")};
    const QStringList calculation{QStringLiteral("計算"), QStringLiteral("計算結果"),
                                  QStringLiteral("計算方法"), QStringLiteral("計算例"),
                                  QStringLiteral("最初の計算")};
    // くりあ (クリア) is the start of くりあげ, so it comes first.
    QTest::newRow("reading of 繰り上げ")
        << "くり" << QStringList{QStringLiteral("クリア")} + prepayment + prepaymentInside
        << "commands.html#clear";
    QTest::newRow("reading past クリア")
        << "くりあげ" << prepayment + prepaymentInside << "patterns.html";
    QTest::newRow("reading of 計算") << "けいさん" << calculation << "commands.html#calculate";
    QTest::newRow("reading in katakana") << "ケイサン" << calculation << "commands.html#calculate";
    QTest::newRow("reading in half-width katakana")
        << "ｹｲｻﾝ" << calculation << "commands.html#calculate";
    QTest::newRow("reading in the middle of a word")
        << "へんさい"
        << QStringList{QStringLiteral("返済額軽減型"),
                       QStringLiteral("返済期間"),
                       QStringLiteral("返済期間を過ぎています"),
                       QStringLiteral("返済済みの回数"),
                       QStringLiteral("返済日"),
                       QStringLiteral("一部繰り上げ返済"),
                       QStringLiteral("一部繰上返済"),
                       QStringLiteral("元利均等返済"),
                       QStringLiteral("銀行の返済予定表"),
                       QStringLiteral("繰り上げ返済"),
                       QStringLiteral("繰上げ返済"),
                       QStringLiteral("繰上返済"),
                       QStringLiteral("繰り上げ返済手数料"),
                       QStringLiteral("全額繰り上げ返済"),
                       QStringLiteral("残り返済期間"),
                       QStringLiteral("残り返済期間を短縮！"),
                       QStringLiteral("残り返済合計"),
                       QStringLiteral("半年以上返済していない"),
                       QStringLiteral("ボーナス返済額"),
                       QStringLiteral("毎回の返済額を軽減！"),
                       QStringLiteral("毎月返済額")}
        << "patterns.html#reduce";
    QTest::newRow("reading of a Latin keyword")
        << "えふ" << QStringList{QStringLiteral("F1キー")} << "commands.html#f1";
    // The words a borrower types that the index holds only further in.
    QTest::newRow("written inside")
        << "残高"
        << QStringList{QStringLiteral("残高"), QStringLiteral("年末残高"),
                       QStringLiteral("ローン残高")}
        << "fields.html#debt";
    QTest::newRow("read inside") << "おとく"
                                 << QStringList{QStringLiteral("お得"),
                                                QStringLiteral("利息分いくらお得？")}
                                 << "results.html#profit";
    QTest::newRow("the banks' spelling")
        << "繰上"
        << QStringList{QStringLiteral("繰上"), QStringLiteral("繰上げ返済"),
                       QStringLiteral("繰上返済"), QStringLiteral("一部繰上返済")}
        << "patterns.html";
    QTest::newRow("only inside") << "短縮"
                                 << QStringList{QStringLiteral("期間短縮型"),
                                                QStringLiteral("残り返済期間を短縮！"),
                                                QStringLiteral("6か月単位の短縮")}
                                 << "patterns.html#shorten";
}

void HelpCallTest::keywordsAreFoundByTheirReading() {
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QFETCH(QString, topic);
    QWidget* window = OpenOnlyWindow(HelpCommand::kKeywordSearch);
    QListView* list = KeywordList(window);
    QVERIFY(list != nullptr);
    auto* box = PartOf<QLineEdit>(window, help_part::kSearchBox);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    QVERIFY(box && browser);

    Commit(box, typed);
    // The list and the chosen row are checked before Enter, so that a wrong page cannot be the
    // first sign of a wrong list.
    QCOMPARE(Rows(list->model()), listed);
    QCOMPARE(list->currentIndex().row(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(Topic(browser->source()), topic);
}

void HelpCallTest::keywordsStandInTheOrderOfTheirReadings() {
    QListView* list = KeywordList(OpenOnlyWindow(HelpCommand::kKeywordSearch));
    QVERIFY(list != nullptr);

    // By sound, kanji, kana and Latin keywords alike: F1キー (えふわんきー)
    // before エラー before Enterキー (えんたーきー); 住宅 (じゅう…) before
    // 終了 (しゅうり…), the voiced mark deciding only between equals.
    const QStringList expected{QStringLiteral("印刷"),
                               QStringLiteral("うちボーナス分"),
                               QStringLiteral("F1キー"),
                               QStringLiteral("エラー"),
                               QStringLiteral("Enterキー"),
                               QStringLiteral("借入額"),
                               QStringLiteral("期間"),
                               QStringLiteral("クリア"),
                               QStringLiteral("繰り上げ額"),
                               QStringLiteral("計算"),
                               QStringLiteral("現状"),
                               QStringLiteral("差分"),
                               QStringLiteral("住宅ローン控除"),
                               QStringLiteral("終了"),
                               QStringLiteral("Tabキー"),
                               QStringLiteral("目次"),
                               QStringLiteral("戻る")};
    // The real list is cut down to the expected keywords but keeps its own order, so the
    // comparison checks both that each is there once and how they stand to each other. Keywords
    // not named here may be added to the help without touching this test.
    QStringList sampled;
    for (const QString& keyword : Rows(list->model())) {
        if (expected.contains(keyword)) sampled << keyword;
    }
    QCOMPARE(sampled, expected);

    // Under one sound the list keeps that order too.
    auto* box = PartOf<QLineEdit>(list->window(), help_part::kSearchBox);
    QVERIFY(box);
    // A single kana matches the beginnings of readings only, which run けいか, けいさん, けいやく, けた. 計算
    // stands before 計算結果 because the shorter reading is the start of the longer one.
    Commit(box, QStringLiteral("け"));
    QCOMPARE(
        Rows(list->model()),
        (QStringList{QStringLiteral("経過利息"), QStringLiteral("計算"), QStringLiteral("計算結果"),
                     QStringLiteral("計算方法"), QStringLiteral("計算例"),
                     QStringLiteral("契約年月"), QStringLiteral("桁数")}));
}

void HelpCallTest::patternsPageShowsItsChartAtHalfItsPixels() {
    QListView* list = KeywordList(OpenOnlyWindow(HelpCommand::kKeywordSearch));
    QVERIFY(list != nullptr);
    QWidget* window = list->window();
    // The size matters for the last check: grabbing the viewport yields only what lies within it,
    // so the window must be large enough to have a good part of the chart in view.
    window->resize(1000, 800);
    auto* box = PartOf<QLineEdit>(window, help_part::kSearchBox);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    QVERIFY(box && browser);
    Commit(box, QStringLiteral("ぐらふ"));
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("グラフ"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(Topic(browser->source()), QStringLiteral("patterns.html#chart"));

    // The picture comes out of the help file, drawn for a 2x screen.
    QTextDocument* document = browser->document();
    // A document may hold a picture as the bytes it was loaded from or as a decoded image, so both
    // forms are accepted and brought to a QImage before the size is compared.
    const QVariant loaded = document->resource(QTextDocument::ImageResource,
                                               QUrl(QStringLiteral("patterns-chart.png")));
    const QImage chart = loaded.userType() == QMetaType::QByteArray
                             ? QImage::fromData(loaded.toByteArray())
                             : loaded.value<QImage>();
    QCOMPARE(chart.size(), QSize(1200, 800));

    // The page lays it out at half that: its paragraph is as tall as the
    // picture shown, not as the picture's pixels.
    QTextBlock shownIn;
    // A picture in a QTextDocument is a piece of text whose format names the image. The walk goes
    // through the fragments of every paragraph until the one that names the chart is known.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
            if (image.isValid() && image.name() == QLatin1String("patterns-chart.png")) {
                shownIn = block;
            }
        }
    }
    QVERIFY(shownIn.isValid());
    const QRectF shown = document->documentLayout()->blockBoundingRect(shownIn);
    // 800 pixels at half size are 400; the margin of 40 leaves room for the line's own spacing.
    // Laid out at its full pixels, the paragraph would be at least 800 tall and fail.
    QVERIFY2(shown.height() >= 400 && shown.height() < 440,
             qPrintable(QString::number(shown.height())));

    // And draws it: the shortened line's orange, which nothing else on the
    // page has, is on the screen.
    const QImage screen = browser->viewport()->grab().toImage();
    // The height alone would be right for an empty frame of the same size too, so the colours
    // actually painted are counted.
    int orange = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            // Scaling a thin line blends its edges with the background, so each channel may be off
            // by up to 15: red from 182 to 212, green from 75 to 105, blue from 2 to 32.
            if (std::abs(c.red() - 0xc5) < 16 && std::abs(c.green() - 0x5a) < 16 &&
                std::abs(c.blue() - 0x11) < 16) {
                ++orange;
            }
        }
    }
    // A line across the chart covers far more than 200 pixels, while a few blended pixels
    // elsewhere that happen to come near this orange stay below it.
    QVERIFY2(orange > 200, qPrintable(QString::number(orange)));
}

void HelpCallTest::doubleClickOpensAKeyword() {
    QWidget* window = OpenOnlyWindow(HelpCommand::kKeywordSearch);
    QVERIFY(window != nullptr);
    auto* list = PartOf<QListView>(window, help_part::kKeywordList);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    QVERIFY(list && browser);
    QTRY_VERIFY(list->model()->rowCount() >= 30);

    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                       QStringLiteral("住宅ローン控除"));
    QCOMPARE(found.size(), 1);
    // The list is scrolled before the position is taken, because visualRect of a row out of view
    // lies outside the viewport and the click would miss it.
    list->scrollTo(found.first());
    const QPoint where = list->visualRect(found.first()).center();
    // A real double click is a click and then the double-click event.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
    // The first click may choose the keyword but must not open it, so the page is still the one
    // the window opened with.
    QCOMPARE(Topic(browser->source()), QStringLiteral("index.html"));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
    QCOMPARE(Topic(browser->source()), QStringLiteral("bank.html#tax"));
}

void HelpCallTest::partialKeyInTheDataStartsTheSearch() {
    // The key is handed over as UTF-8, as the source file is written, and has to reach the box as
    // the same Japanese text.
    QWidget* window = OpenOnlyWindow(HelpCommand::kKeywordSearch, "印刷");
    QVERIFY(window != nullptr);
    auto* box = PartOf<QLineEdit>(window, help_part::kSearchBox);
    auto* list = PartOf<QListView>(window, help_part::kKeywordList);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    QVERIFY(box && list && browser);
    // The box is filled by the time the command returns, but the index may still be on its way.
    // The choice is therefore waited for: the key has to be applied to the list when it arrives,
    // not just when someone types.
    QCOMPARE(box->text(), QStringLiteral("印刷"));
    QTRY_COMPARE(list->currentIndex().data().toString(), QStringLiteral("印刷"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(Topic(browser->source()), QStringLiteral("print.html"));
}

void HelpCallTest::secondCommandReusesTheOneWindow() {
    QWidget mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));

    // A QPointer turns null when its widget is deleted. The checks after each further command thus
    // show that this very window lived on and was not replaced by a new one.
    const QPointer<QWidget> window = OpenOnlyWindow(HelpCommand::kContents);
    QVERIFY(window != nullptr);
    QVERIFY(!window->isModal());
    auto* navigation = PartOf<QTabWidget>(window, help_part::kNavigation);
    auto* box = PartOf<QLineEdit>(window, help_part::kSearchBox);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    QVERIFY(navigation && box && browser);

    // The main window stays usable beside the help.
    mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    QCOMPARE(OpenHelp(kHelpFile, HelpCommand::kKeywordSearch, kTitle), HelpOutcome::kShown);
    QVERIFY(window != nullptr);
    // Compares with the pointer held from the first command, so neither a second window nor a new
    // one in its place would pass.
    QCOMPARE(HelpWindows(), QList<QWidget*>{window.data()});
    QTRY_VERIFY(window->isActiveWindow());
    // The search tab is the widget around the box. The command must change the tab of a window
    // that was open on the contents.
    QCOMPARE(navigation->currentWidget(), box->parentWidget());
    QTRY_COMPARE(QApplication::focusWidget(), box);

    // Esc closes it; the next command brings the same window back.
    QTest::keyClick(box, Qt::Key_Escape);
    // Esc hides the window and does not delete it, so the QPointer and HelpWindows go on finding
    // it.
    QVERIFY(!window->isVisible());
    QCOMPARE(OpenHelp(kHelpFile, HelpCommand::kContents, kTitle), HelpOutcome::kShown);
    QVERIFY(window != nullptr);
    QCOMPARE(HelpWindows(), QList<QWidget*>{window.data()});
    QVERIFY(window->isVisible());
    QCOMPARE(navigation->currentWidget(), PartOf<QTreeView>(window, help_part::kContentsTree));
    QCOMPARE(Topic(browser->source()), QStringLiteral("index.html"));
}

void HelpCallTest::linksMoveWithinTheHelpAndBackAndForward() {
    QWidget* window = OpenOnlyWindow(HelpCommand::kContents);
    QVERIFY(window != nullptr);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    QVERIFY(browser);
    browser->setFocus();

    // Tab picks the page's first link, Enter follows it.
    QTest::keyClick(browser, Qt::Key_Tab);
    // Tab selects the link in the browser's text cursor, and the format there gives the address as
    // the page writes it: relative, without the scheme and folder of the full URL.
    const QString link = browser->textCursor().charFormat().anchorHref();
    QCOMPARE(link, QStringLiteral("start.html"));
    QTest::keyClick(browser, Qt::Key_Return);
    QCOMPARE(Topic(browser->source()), QStringLiteral("start.html"));
    QCOMPARE(browser->documentTitle(), QStringLiteral("はじめに"));

    // A link to an anchor of another page lands on it.
    browser->setFocus();
    QString anchorLink;
    // The limit of 40 ends the loop on a page that has no link to an anchor; the comparison after
    // it then fails instead of the test hanging.
    for (int tab = 0; tab < 40 && !anchorLink.contains(QLatin1Char('#')); ++tab) {
        QTest::keyClick(browser, Qt::Key_Tab);
        anchorLink = browser->textCursor().charFormat().anchorHref();
    }
    QCOMPARE(anchorLink, QStringLiteral("fields.html#debt"));
    QTest::keyClick(browser, Qt::Key_Return);
    QCOMPARE(Topic(browser->source()), QStringLiteral("fields.html#debt"));

    // The history at this point is index.html, start.html, fields.html#debt. Back twice leads to
    // the contents page, and Forward once returns to start.html, so all three places must have
    // been recorded.
    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(Topic(browser->source()), QStringLiteral("start.html"));
    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(Topic(browser->source()), QStringLiteral("index.html"));
    QTest::keyClick(window, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(Topic(browser->source()), QStringLiteral("start.html"));
    // Pressed while start.html is shown, so reaching index.html here is the work of the Home key
    // and not left over from the steps before.
    QTest::keyClick(window, Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(Topic(browser->source()), QStringLiteral("index.html"));
}

void HelpCallTest::linksOutOfTheHelpAreNotFollowed() {
    UrlRecorder webBrowser;
    for (const char* scheme : {"http", "https", "mailto", "file"}) {
        // The handlers serve the whole process. With them set, an address passed on to the desktop
        // ends up in the recorder, so it can be counted and no real browser or mail program is
        // started.
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &webBrowser, "open");
    }
    QWidget* window = OpenOnlyWindow(HelpCommand::kContents);
    QVERIFY(window != nullptr);
    auto* browser = PartOf<QTextBrowser>(window, help_part::kBrowser);
    auto* status = PartOf<QLabel>(window, help_part::kStatus);
    QVERIFY(browser && status);

    for (const char* outside :
         {"https://example.org/", "mailto:help@example.org", "file:///etc/passwd"}) {
        // Replaces the page with one that holds a single link, so one Tab is sure to land on it.
        // It also wipes what the round before left behind.
        browser->setHtml(
            QStringLiteral("<p><a href=\"%1\">外のページ</a></p>").arg(QLatin1String(outside)));
        browser->setFocus();
        QTest::keyClick(browser, Qt::Key_Tab);
        QCOMPARE(browser->textCursor().charFormat().anchorHref(), QLatin1String(outside));
        QTest::keyClick(browser, Qt::Key_Return);
        // The text is still the page with the link, so the browser has not moved to the address;
        // the status line must name it so that the user sees where the link leads.
        QCOMPARE(browser->toPlainText(), QStringLiteral("外のページ"));
        QVERIFY2(status->text().contains(QLatin1String(outside)), outside);
    }
    QVERIFY(webBrowser.opened.isEmpty());
    // The recorder is a local object, and the handlers are taken back before it goes out of scope
    // and before other tests run.
    for (const char* scheme : {"http", "https", "mailto", "file"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

void HelpCallTest::resourcesOutsideTheHelpAreNotLoaded() {
    // The page names these by file URL and by absolute path; were either read,
    // the image would show and the style sheet would colour the page.
    const QDir outside(QStringLiteral(HARUMOA_TEST_OUTSIDE_DIR));
    // mkpath with "." creates the folder itself with any parents it needs, and succeeds when it is
    // there already.
    QVERIFY(outside.mkpath(QStringLiteral(".")));
    // The picture is valid and entirely red, so if it were loaded, both the resource checks and
    // the search for red pixels would notice it.
    QImage image(123, 77, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString imageFile = outside.filePath(QStringLiteral("outside.png"));
    QVERIFY(image.save(imageFile));
    QFile css(outside.filePath(QStringLiteral("outside.css")));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("body { background-color: red; }\n");
    css.close();

    QCOMPARE(OpenHelp("outside.hlp", HelpCommand::kContents, kTitle), HelpOutcome::kShown);
    QCOMPARE(HelpWindows().size(), 1);
    auto* browser = PartOf<QTextBrowser>(HelpWindows().first(), help_part::kBrowser);
    QVERIFY(browser);
    // Makes sure the page itself is shown; an empty window would have no red in it either and the
    // checks below would pass for the wrong reason.
    QVERIFY(browser->toPlainText().contains(QStringLiteral("外のファイルを読もうとするページ")));

    QTextDocument* document = browser->document();
    const QString path = QFileInfo(imageFile).absoluteFilePath();
    for (const QUrl& name :
         {QUrl::fromLocalFile(path), QUrl(path), QUrl(QStringLiteral("file:") + path)}) {
        const QVariant loaded = document->resource(QTextDocument::ImageResource, name);
        // A loaded picture could come back as an image, a pixmap or raw bytes, and a conversion to
        // the wrong one gives an empty value. All three must be empty before the file counts as
        // not loaded.
        QVERIFY2(loaded.value<QImage>().isNull() && loaded.value<QPixmap>().isNull() &&
                     loaded.toByteArray().isEmpty(),
                 qPrintable(name.toString()));
    }
    const QString cssPath = QFileInfo(css).absoluteFilePath();
    for (const QUrl& name : {QUrl::fromLocalFile(cssPath), QUrl(cssPath)}) {
        QVERIFY2(document->resource(QTextDocument::StyleSheetResource, name).toString().isEmpty(),
                 qPrintable(name.toString()));
    }
    // Nothing on the page is red: neither the image nor the style sheet got in.
    const QImage shown = browser->viewport()->grab().toImage();
    // Every third pixel in both directions is enough: the picture of 123 x 77 would still be met
    // about 41 x 25 times, at a ninth of the work.
    for (int y = 0; y < shown.height(); y += 3) {
        for (int x = 0; x < shown.width(); x += 3) {
            QVERIFY2(shown.pixelColor(x, y) != QColor(Qt::red),
                     qPrintable(QStringLiteral("red at %1,%2").arg(x).arg(y)));
        }
    }
}

// The browser of the crafted help file's window, showing `page` of it.
QTextBrowser* HelpCallTest::CraftedPage(const char* page) {
    // Opens the window on the contents page first and then moves on. OpenHelp must answer kShown
    // even though this file's contents page is itself one that gets the notice.
    if (OpenHelp("crafted.hlp", HelpCommand::kContents, kTitle) != HelpOutcome::kShown ||
        HelpWindows().size() != 1) {
        return nullptr;
    }
    auto* browser = PartOf<QTextBrowser>(HelpWindows().first(), help_part::kBrowser);
    if (browser != nullptr) {
        browser->setSource(
            QUrl(QStringLiteral("qthelp://org.example.crafted/help/") + QLatin1String(page)));
    }
    return browser;
}

// How many pixels of the browser's page are of `colour`.
int PixelsOf(QTextBrowser* browser, QColor colour) {
    const QImage shown = browser->viewport()->grab().toImage();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        // Adds one for each pixel of exactly this colour; blended pixels at an edge are not
        // counted, so the tests use plain full colours and large areas.
        for (int x = 0; x < shown.width(); ++x) count += shown.pixelColor(x, y) == colour;
    }
    return count;
}

void HelpCallTest::pagesOverTheLimitsShowANotice_data() {
    // Each would hold the window for minutes (the one word, the lists and the
    // tables) or seconds (elements and rules by the thousand) once in the
    // view, and the program would answer nothing meanwhile, not even a signal.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("reason");
    QTest::newRow("tables 24 deep (the contents page)") << "index.html"
                                                        << "入れ子が深すぎる";
    QTest::newRow("lists 6,000 deep") << "deep-lists.html"
                                      << "入れ子が深すぎる";
    QTest::newRow("one word of 4 MiB") << "huge.html"
                                       << "大きすぎる";
    QTest::newRow("4 MiB stored as 100 bytes") << "liar.html"
                                               << "大きすぎる";
    QTest::newRow("5,000 elements") << "elements.html"
                                    << "要素が多すぎる";
    QTest::newRow("1,000 style rules") << "rules.html"
                                       << "スタイルの規則が多すぎる";
    // Qt's layout would never end these, or take minutes for the spans.
    QTest::newRow("a table padded by 100,000,000 pixels")
        << "padded.html"
        << QStringLiteral(
               "長さの指定が大きすぎる（文字の大きさ、行の高さ、字間はそれぞれ %1 "
               "ピクセル、幅の割合は 100%、セルの結合は %2 マス（列数×行数）、ほかの"
               "長さはページ全体で %3 ピクセルまで）")
               .arg(qlonglong(page_limits::kTextLength))
               .arg(qlonglong(page_limits::kSpan))
               .arg(qlonglong(page_limits::kLengths));
    QTest::newRow("a cell padded by 2^25 pixels") << "padded-style.html"
                                                  << "長さの指定が大きすぎる";
    QTest::newRow("lines 1,000,000 times the font") << "tall-lines.html"
                                                    << "長さの指定が大きすぎる";
    QTest::newRow("600 cells of 64 x 64") << "spans.html"
                                          << "長さの指定が大きすぎる";
}

void HelpCallTest::pagesOverTheLimitsShowANotice() {
    QFETCH(QString, page);
    QFETCH(QString, reason);
    QTextBrowser* browser = CraftedPage(qPrintable(page));
    QVERIFY(browser != nullptr);
    // The browser keeps the address that was asked for while it shows the notice in place of the
    // page.
    QCOMPARE(browser->source().fileName(), page);
    const QString shown = browser->toPlainText();
    // Only the first 200 characters go into the failure message, since the text could be megabytes
    // long if the page were shown after all.
    QVERIFY2(shown.contains(QStringLiteral("このページは表示できません")) && shown.contains(reason),
             qPrintable(shown.left(200)));
    QVERIFY(HelpWindows().first()->windowTitle().endsWith(QStringLiteral("表示できないページ")));
}

void HelpCallTest::aPageJustInsideTheLimitsIsShown() {
    // 32 deep with tables 4 deep, 2,000 elements, 128 style rules, 64 KiB.
    QTextBrowser* browser = CraftedPage("at-the-limits.html");
    QVERIFY(browser != nullptr);
    const QString shown = browser->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("限界ちょうどのページ")), qPrintable(shown.left(200)));
    QVERIFY(!shown.contains(QStringLiteral("このページは表示できません")));
}

void HelpCallTest::styleSheetOverTheLimitsIsLeftOut() {
    // A page within the limits links a sheet of 200 rules, whose red body
    // would show were it taken; a small sheet's blue body shows.
    QTextBrowser* browser = CraftedPage("linked-rules.html");
    QVERIFY(browser != nullptr);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("リンクされた規則")));
    QCOMPARE(PixelsOf(browser, QColor(0xff, 0, 0)), 0);

    browser->setSource(QUrl(QStringLiteral("qthelp://org.example.crafted/help/linked-sheet.html")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("小さなスタイルシート")));
    QVERIFY(PixelsOf(browser, QColor(0, 0, 0xff)) > 1000);

    // A sheet that pads every cell by 100,000,000 pixels: Qt would never end
    // the page's layout.
    browser->setSource(
        QUrl(QStringLiteral("qthelp://org.example.crafted/help/linked-lengths.html")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("リンクされた長さ")));
    QCOMPARE(PixelsOf(browser, QColor(0xff, 0, 0)), 0);
}

void HelpCallTest::pictureOverTheLimitsIsNotDrawn() {
    // Of a green picture of 200 x 100 and a red one of 3,000 x 3,000 pixels,
    // more than a 4K screen's, only the green one is decoded and drawn.
    QTextBrowser* browser = CraftedPage("pictures.html");
    QVERIFY(browser != nullptr);
    QTextDocument* document = browser->document();
    QCOMPARE(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("small.png")))
                 .value<QImage>()
                 .size(),
             QSize(200, 100));
    // 3,000 x 3,000 is 9,000,000 pixels, while a 4K screen of 3840 x 2160 has 8,294,400. The null
    // image shows that the picture was not even decoded.
    QVERIFY(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("large.png")))
                .value<QImage>()
                .isNull());
    // The green picture covers 200 x 100, or 20,000 pixels, so 1,000 leaves ample room for part of
    // it being out of view.
    QVERIFY(PixelsOf(browser, QColor(0, 0xff, 0)) > 1000);
    QCOMPARE(PixelsOf(browser, QColor(0xff, 0, 0)), 0);
}

void HelpCallTest::helpFileBesideTheProgramIsFound() {
    // The installed layout: <prefix>/bin/program and <prefix>/share/harumoa,
    // and no other folder, not even the build tree's.
    const QString ownFolder = QStringLiteral(HARUMOA_TEST_OWN_HELP_DIR);
    QStringList folders;
    for (const QString& folder : HelpFolders()) {
        folders << QFileInfo(folder).canonicalFilePath();
    }
    QCOMPARE(folders, QStringList{QFileInfo(ownFolder).canonicalFilePath()});

    const QString installed = QDir(ownFolder).filePath(QStringLiteral("installed.hlp"));
    QFile::remove(installed);
    QVERIFY(QFile::copy(QStringLiteral(HARUMOA_TEST_REAL_HELP_FILE), installed));
    const HelpOutcome outcome = OpenHelp("installed.hlp", HelpCommand::kContents, kTitle);
    QFile::remove(installed);
    QCOMPARE(outcome, HelpOutcome::kShown);
    QCOMPARE(HelpWindows().size(), 1);
    auto* browser = PartOf<QTextBrowser>(HelpWindows().first(), help_part::kBrowser);
    QVERIFY(browser);
    QCOMPARE(Topic(browser->source()), QStringLiteral("index.html"));
}

// A failing check in here returns from this function only, so the caller still runs on and can put
// back what it changed.
void HelpCallTest::ExpectRefused(std::string_view name) {
    QCOMPARE(OpenHelp(name, HelpCommand::kContents, kTitle), HelpOutcome::kFileMissing);
    QVERIFY(HelpWindows().isEmpty());
}

void HelpCallTest::unusableHelpFileIsMissing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inCurrentFolder");
    QTest::newRow("no such file") << "nothere.hlp" << false;
    QTest::newRow("not a help file") << "broken.hlp" << false;
    QTest::newRow("only in the current folder") << "elsewhere.hlp" << true;
}

void HelpCallTest::unusableHelpFileIsMissing() {
    QFETCH(QString, name);
    QFETCH(bool, inCurrentFolder);
    // broken.hlp does lie in a help folder, so FindHelpFile finds it and it is OpenHelp that turns
    // it down; the other two are not found at all. Both ways must end in the same answer.
    const bool inHelpFolder = name == QLatin1String("broken.hlp");
    QCOMPARE(FindHelpFile(name.toStdString()).has_value(), inHelpFolder);
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    if (inCurrentFolder) {
        // A copy of the real help file, good in every respect but its place, so a refusal can only
        // come from where it lies.
        QVERIFY(QFile::copy(QStringLiteral(HARUMOA_TEST_REAL_HELP_FILE), current.filePath(name)));
        QVERIFY(QDir::setCurrent(current.path()));
    }
    ExpectRefused(name.toStdString());
    // Put back before `current` is destroyed at the end of the function and takes its folder with
    // it; the tests that follow would otherwise run in a folder that is gone.
    QDir::setCurrent(previous);
}

void HelpCallTest::nameWithAFolderPartIsRefused_data() {
    // The names ending in harumoa.hlp without a backslash would reach the
    // real help file if taken as paths; the test makes sure of that first.
    QTest::addColumn<QString>("name");
    QTest::newRow("absolute path") << QStringLiteral(HARUMOA_TEST_REAL_HELP_FILE);
    QTest::newRow("this folder") << "./harumoa.hlp";
    QTest::newRow("up and down again") << "../harumoa/harumoa.hlp";
    QTest::newRow("up to the build tree") << "../../../../share/harumoa/harumoa.hlp";
    // On Linux a backslash is an ordinary character in a file name, so this names no folder there,
    // yet it must be refused like the others.
    QTest::newRow("backslash") << "help\\harumoa.hlp";
    QTest::newRow("parent folder") << "..";
    QTest::newRow("no name") << "";
}

void HelpCallTest::nameWithAFolderPartIsRefused() {
    QFETCH(QString, name);
    const QString ownFolder = QStringLiteral(HARUMOA_TEST_OWN_HELP_DIR);
    const QString buildFolder = QFileInfo(QStringLiteral(HARUMOA_TEST_REAL_HELP_FILE)).path();
    if (name.endsWith(QStringLiteral("harumoa.hlp")) && !name.contains(QLatin1Char('\\'))) {
        // Shows that the name does lead to the help file from one of the two folders, so the
        // refusal below is due to its form and not to a file that is not there. QDir::filePath
        // returns an absolute path unchanged, which covers the first row.
        QVERIFY(QFileInfo::exists(QDir(ownFolder).filePath(name)) ||
                QFileInfo::exists(QDir(buildFolder).filePath(name)));
    }
    ExpectRefused(name.toStdString());
}

// A folder below the test's own whose path, with the collection's folder
// and file added, is longer than SQLite opens.
QString LongFolder() {
    return QStringLiteral("long/%1/%2/%3")
        .arg(QString(200, QLatin1Char('d')), QString(200, QLatin1Char('e')),
             QString(60, QLatin1Char('f')));
}

void HelpCallTest::collectionIsKeptInTheTemporaryFolder_data() {
    // TMPDIR as the variable is set: a folder of its own, a folder that is
    // not there, one that may not be written into, or not at all; or one
    // that only looks usable: /proc (which passes root's access check and
    // refuses new folders), a path too long for SQLite, a full file system
    // (what with-full-folder.sh names). The collection must land in the
    // folder named, else in /tmp, and never in the file system's root; a
    // folder tried in vain is named on standard error with what is wrong.
    QTest::addColumn<QString>("tmpdir");
    QTest::addColumn<bool>("unset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("said");  // on standard error; empty for nothing
    QTest::newRow("TMPDIR a folder") << "own" << false << "own"
                                     << "";
    QTest::newRow("TMPDIR missing") << "gone" << false << "/tmp"
                                    << "";
    QTest::newRow("TMPDIR unwritable") << "locked" << false << "/tmp"
                                       << "";
    QTest::newRow("TMPDIR unset") << "" << true << "/tmp"
                                  << "";
    QTest::newRow("TMPDIR /proc") << "/proc" << false << "/tmp"
                                  << "cannot keep its collection in /proc: No such file";
    QTest::newRow("TMPDIR a path too long for SQLite") << LongFolder() << false << "/tmp"
                                                       << "longer than SQLite may open";
    QTest::newRow("TMPDIR a full file system") << "full" << false << "/tmp"
                                               << "KiB free there";
}

void HelpCallTest::collectionIsKeptInTheTemporaryFolder() {
    QFETCH(QString, tmpdir);
    QFETCH(bool, unset);
    QFETCH(QString, expected);
    QFETCH(QString, said);
    if (tmpdir == QLatin1String("locked") && ::geteuid() == 0) {
        QSKIP("root writes into any folder; the temporary folder's own test drops root's rights");
    }
    if (tmpdir == QLatin1String("/proc") && ::geteuid() != 0) {
        QSKIP("only root passes /proc's access check; anyone else never tries it");
    }
    if (tmpdir == QLatin1String("full")) {
        tmpdir = qEnvironmentVariable("HARUMOA_TEST_FULL_FOLDER");
        if (tmpdir.isEmpty()) QSKIP("needs a full file system (with-full-folder.sh)");
    }
    QTemporaryDir folders;
    QVERIFY(folders.isValid());
    const QDir made(folders.path());
    QVERIFY(made.mkdir(QStringLiteral("own")) && made.mkdir(QStringLiteral("locked")) &&
            made.mkpath(LongFolder()));
    QVERIFY(QFile::setPermissions(made.filePath(QStringLiteral("locked")),
                                  QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray previous = qgetenv("TMPDIR");
    const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
    if (unset) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", made.filePath(tmpdir).toLocal8Bit());
    }
    testing::StandardErrorCapture standardError;
    const HelpOutcome outcome = OpenHelp(kHelpFile, HelpCommand::kContents, kTitle);
    const QString written = QString::fromStdString(standardError.text());
    const QString collection = OpenCollection();
    if (wasSet) {
        qputenv("TMPDIR", previous);
    } else {
        qunsetenv("TMPDIR");
    }
    QCOMPARE(outcome, HelpOutcome::kShown);
    QVERIFY(!collection.isEmpty());
    const QString folder = QFileInfo(collection).dir().path();
    const QString wanted =
        expected.startsWith(QLatin1Char('/')) ? expected : made.filePath(expected);
    QCOMPARE(QFileInfo(folder).dir().canonicalPath(), QFileInfo(wanted).canonicalFilePath());
    if (said.isEmpty()) {
        QVERIFY2(!written.contains(QStringLiteral("cannot keep its collection")),
                 qPrintable(written));
    } else {
        QVERIFY2(
            written.contains(QStringLiteral("harumoa: the help cannot keep its collection in ") +
                             QDir::cleanPath(made.filePath(tmpdir))) &&
                written.contains(said),
            qPrintable(written));
    }

    // Closing the help takes the collection's folder with it.
    CloseHelp();
    QVERIFY(!QFileInfo::exists(folder));
}

void HelpCallTest::closingTheProgramsWindowEndsItWithTheHelpOpen() {
    // The program has one window of its own: closing it must end the program
    // even while the help window is still open beside it.
    QWidget program;
    program.show();
    QWidget* help = OpenOnlyWindow(HelpCommand::kContents);
    QVERIFY(help != nullptr && help->isVisible());
    // With a delay of zero the close waits for the event loop, so it happens inside exec() as it
    // would for a user. Closed before that, the window could not end a loop that has not started.
    QTimer::singleShot(0, &program, &QWidget::close);
    // If closing the window does not end the program, this ends it after five seconds with 1, and
    // the comparison with 0 fails instead of the test hanging for good.
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    connect(&stillRunning, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    stillRunning.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    // Checked ahead of cleanup, which calls CloseHelp itself: the help window must be gone through
    // the end of the program alone.
    QVERIFY(HelpWindows().isEmpty());
}

// Supplies a main() that creates the QApplication and runs the tests. The moc file is included
// after it because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(HelpCallTest)
#include "help_test.moc"
