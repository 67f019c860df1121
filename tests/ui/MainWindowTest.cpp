// The main window driven with mouse and keyboard: node clicks, reading, deleting, restoring,
// filing, finding, sorting, the check marks and the close question.
#include "WindowFixture.h"

#include "models/DateNodes.h"
#include "storage/Settings.h"
#include "ui/common/DragBar.h"
#include "ui/common/WebView.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Counts the days from 1899-12-30 to d; for example 1899-12-31 gives 1 and 1900-01-02 gives 3. The
// count is passed to dateNodeKey to build the key of one date node.
long dayNumber(const QDate& d) { return long(QDate(1899, 12, 30).daysTo(d)); }

} // namespace

// Clicks each node in turn. It checks the grid's row count and which columns show. Only the
// recycle bin turns Delete off and Withdraw on. The clicked node takes the highlight colour, while
// SiteB, never clicked, keeps a white background.
TEST_F(WindowTest, NodeClicksGiveTheirRowsColumnsAndMenuStates)
{
    struct Case {
        QString key;
        int rows;
        bool deletedDateShown, deleteEnabled, withdrawEnabled;
    };
    // The counts follow the fixture. The by-date view lists all 7 articles not deleted, and the
    // recycle bin holds the one deleted article.
    const Case cases[] = {
        {QStringLiteral("按日期查看"), 7, false, true, false},
        {dateNodeKey(dayNumber(dayOne)), 3, false, true, false},
        {QStringLiteral("我的最爱"), 0, false, true, false},
        {QStringLiteral("篮球"), 1, false, true, false},
        {QStringLiteral("回收站"), 1, true, false, true},
        {QStringLiteral("SiteA"), 0, false, true, false},
        {nbaKey, 3, false, true, false},
        {soccerKey, 2, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        clickNode(c.key);
        EXPECT_EQ(grid()->model()->rowCount(), c.rows);
        // Column 2 holds the deleted date and is visible only in the recycle bin case. Column 4
        // stays hidden for every node.
        EXPECT_EQ(!grid()->isColumnHidden(2), c.deletedDateShown);
        EXPECT_TRUE(grid()->isColumnHidden(4));
        EXPECT_EQ(action(QStringLiteral("mnu_Delete"))->isEnabled(), c.deleteEnabled);
        EXPECT_EQ(action(QStringLiteral("mnu_Withdraw"))->isEnabled(), c.withdrawEnabled);
        EXPECT_EQ(nodeIndex(c.key).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
        EXPECT_EQ(nodeIndex(QStringLiteral("SiteB")).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    }
}

// NBA starts with 3 unread articles and SiteA with 5, its NBA 3 plus its soccer 2. Reading the
// three NBA articles brings NBA to a plain label and SiteA to 5 − 3 = 2.
TEST_F(WindowTest, ReadingArticlesLowersTheCountsUntilTheNodeIsPlain)
{
    clickNode(nbaKey);
    EXPECT_EQ(nodeText(nbaKey), QStringLiteral("NBA(3)"));
    EXPECT_EQ(nodeText(QStringLiteral("SiteA")), QStringLiteral("SiteA(5)"));
    for (int read = 1; read <= 3; ++read) {
        clickRow(0); // unread rows come first, so row 0 is always an unread one
        const QString shown = currentTitle();
        // The drag bar above the viewer shows the read article's title and the fixture's article
        // date.
        EXPECT_EQ(window->findChild<DragBar*>(QStringLiteral("picHor"))->text(),
                  QStringLiteral("主题：") + shown + QStringLiteral("    2024年03月01日"));
        // The read row's column 0 marker is cleared, which is why the next unread row sorts to row
        // 0.
        EXPECT_EQ(grid()->model()->index(grid()->currentIndex().row(), 0).data().toString(), QString()) << read;
        // The "(n)" suffix falls with each read: NBA(2), then NBA(1), then plain "NBA" once no
        // unread article is left.
        EXPECT_EQ(nodeText(nbaKey), read < 3 ? QStringLiteral("NBA(%1)").arg(3 - read) : QStringLiteral("NBA"));
        // Refreshing the node counts must not move the grid's current row.
        EXPECT_EQ(shown, currentTitle());
    }
    const QModelIndex nba = nodeIndex(nbaKey);
    EXPECT_FALSE(nba.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(nba.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // SiteA keeps its bold blue look because its soccer category still has 2 unread articles.
    EXPECT_EQ(nodeText(QStringLiteral("SiteA")), QStringLiteral("SiteA(2)"));
    EXPECT_TRUE(nodeIndex(QStringLiteral("SiteA")).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(nodeIndex(QStringLiteral("SiteA")).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    // The database agrees with the tree: no NBA article that is neither favourite nor deleted is
    // still marked new.
    EXPECT_EQ(scalar(QStringLiteral("select count(1) from news where isnew<>0 and category_ID=%1 and isfavorate=0 and isdeleted=0")
                         .arg(categoryOf(nbaKey)))
                  .toInt(),
              0);
}

TEST_F(WindowTest, DeleteAsksAsTheSettingSaysAndActsOnTheAnswer)
{
    struct Case {
        QString sureToDelete;
        QList<MsgAnswer> answers;
        bool asked, deleted;
    };
    // With "1" a question is asked: Yes deletes and No keeps the row. With "0" no question is
    // asked and the row is deleted at once.
    const Case cases[] = {{QStringLiteral("1"), {MsgAnswer::Yes}, true, true},
                          {QStringLiteral("1"), {MsgAnswer::No}, true, false},
                          {QStringLiteral("0"), {}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sureToDelete.toStdString());
        settings::write(QStringLiteral("SureToDelete"), c.sureToDelete);
        clickNode(soccerKey);
        const int before = grid()->model()->rowCount();
        clickRow(0);
        const QString title = currentTitle();
        // Empties the record of earlier questions and queues this case's answer before Delete is
        // pressed, so the count below sees only this key press.
        prompter.messages.clear();
        prompter.answers = c.answers;
        QTest::keyClick(grid(), Qt::Key_Delete);
        ASSERT_EQ(prompter.messages.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(prompter.messages[0].title, QStringLiteral("删除确认"));
            // The second button, the one that keeps the article, is the default.
            EXPECT_TRUE(prompter.messages[0].secondIsDefault);
            // The question lists the article as "No.1", a tab, then the title in angle brackets
            // with a trailing space and CRLF.
            EXPECT_TRUE(prompter.messages[0].text.endsWith(QStringLiteral("No.1\t<") + title + QStringLiteral("> \r\n")));
        }
        EXPECT_EQ(grid()->model()->rowCount(), c.deleted ? before - 1 : before);
        EXPECT_EQ(titles().contains(title), !c.deleted);
        // Undeletes every article except the fixture's deleted one, so the next case starts again
        // from the same soccer rows and the recycle bin still holds one article.
        cn.execute(QStringLiteral("update news set isdeleted=0 where newsid<>%1").arg(deletedId));
    }
}

TEST_F(WindowTest, ThreeSelectedRowsAreListedAndDeletedTogether)
{
    clickNode(QStringLiteral("按日期查看"));
    // Clicking inside the viewport gives the grid focus before multi-row selection is turned on.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(1, 1)); // focus
    // Once this is triggered, the Ctrl-clicks below add rows to the selection instead of replacing
    // it.
    action(QStringLiteral("mnu_MultiRowSel"))->trigger();
    clickRow(0);
    clickRow(1, Qt::ControlModifier);
    clickRow(2, Qt::ControlModifier);
    QStringList chosen;
    // Column 3 holds the titles that the question is expected to quote.
    for (const QModelIndex& row : grid()->selectionModel()->selectedRows(3))
        chosen << row.data().toString();
    ASSERT_EQ(chosen.size(), 3);
    prompter.answers = {MsgAnswer::Yes};
    QTest::keyClick(grid(), Qt::Key_Delete);
    ASSERT_EQ(prompter.messages.size(), 1);
    const QString text = prompter.messages[0].text;
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("No.%1\t<").arg(i))) << i;
    // The numbering stops at the number of selected rows, so no fourth entry may appear.
    EXPECT_FALSE(text.contains(QStringLiteral("No.4")));
    for (const QString& t : chosen)
        EXPECT_TRUE(text.contains(QLatin1Char('<') + t + QStringLiteral("> "))) << t.toStdString();
    // The view drops from 7 to 4 rows. The database now holds 4 deleted articles: these 3 plus the
    // fixture's one.
    EXPECT_EQ(grid()->model()->rowCount(), 4);
    EXPECT_EQ(scalar(QStringLiteral("select count(1) from news where isdeleted<>0")).toInt(), 4);
}

TEST_F(WindowTest, InTheRecycleBinDeleteIsOffAndRestoreBringsTheArticleBack)
{
    clickNode(QStringLiteral("回收站"));
    clickRow(0);
    QTest::keyClick(grid(), Qt::Key_Delete);
    // In the recycle bin, Delete neither asks nor removes anything.
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(grid()->model()->rowCount(), 1);
    action(QStringLiteral("mnu_Withdraw"))->trigger();
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select isdeleted from news where newsid=%1").arg(deletedId)).toInt(), 0);
    clickNode(nbaKey);
    // The restored article returns to its own category, NBA.
    EXPECT_TRUE(titles().contains(QStringLiteral("已删除")));
}

TEST_F(WindowTest, MovingToAFavouriteFilesTheArticleAndTakesItOutOfTheRecycleBin)
{
    // The window holds one mnu_Arr action for each favourite folder, "<Default>" first.
    // elements[1] therefore files the article under "篮球".
    const QList<QAction*> elements = window->findChildren<QAction*>(QStringLiteral("mnu_Arr"));
    QStringList captions;
    for (QAction* a : elements)
        captions << a->text();
    ASSERT_EQ(captions, (QStringList{"<Default>", "篮球"}));
    struct Case {
        QString node;
        QString title;
    };
    // Files an article from an ordinary category and one from the recycle bin. Each leaves the
    // list it was in and appears in the favourite.
    for (const Case& c : {Case{nbaKey, QStringLiteral("勇士夺冠")}, Case{QStringLiteral("回收站"), QStringLiteral("已删除")}}) {
        SCOPED_TRACE(c.node.toStdString());
        clickNode(c.node);
        clickRow(int(titles().indexOf(c.title)));
        elements[1]->trigger();
        EXPECT_FALSE(titles().contains(c.title));
        clickNode(QStringLiteral("篮球"));
        EXPECT_TRUE(titles().contains(c.title));
    }
}

TEST_F(WindowTest, FindFiltersTheTitlesOrRefusesAQuote)
{
    struct Case {
        QString answer;
        QStringList rows;
        bool refused;
    };
    const QStringList all = QStringList{"NBA 湖人取胜", "NBA 火箭失利", "勇士夺冠"};
    // Words split by blanks match any title containing either word. A quote is refused with a
    // message and leaves the list whole. Input made only of blanks filters nothing.
    const Case cases[] = {{QStringLiteral("湖人  勇士"), {"NBA 湖人取胜", "勇士夺冠"}, false},
                          {QStringLiteral("it's"), all, true},
                          {QStringLiteral("   "), all, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        clickNode(nbaKey);
        prompter.messages.clear();
        prompter.inputAnswers = {c.answer};
        action(QStringLiteral("mnu_Find"))->trigger();
        // Both lists are sorted because the find only fixes which titles show, not their order.
        QStringList shown = titles();
        shown.sort();
        QStringList expected = c.rows;
        expected.sort();
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(prompter.texts(), c.refused ? QStringList{QStringLiteral("不要输入字符\"'\"")} : QStringList{});
    }
}

TEST_F(WindowTest, HeaderClicksSortAscendingThenDescending)
{
    clickNode(nbaKey);
    QStringList ascending{"NBA 湖人取胜", "NBA 火箭失利", "勇士夺冠"};
    // The expected order uses QString's operator<, so the grid's sort must order these titles the
    // same way.
    std::sort(ascending.begin(), ascending.end());
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // Clicks 5 pixels inside the header section of the title column. The first click sorts
    // ascending and the second reverses it.
    QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid()->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    EXPECT_EQ(titles(), ascending);
    QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid()->horizontalHeader()->sectionViewportPosition(3) + 5, 5));
    EXPECT_EQ(titles(), descending);
}

// The check box is toggled with the space key on the current node, as the keyboard does.
TEST_F(WindowTest, CheckMarksOnFixedNodesVanishAndSiteTicksReachTheirCategories)
{
    // Sets the current node before the space key, so the key toggles that node's check box.
    const auto toggle = [&](const QString& key) {
        tree()->setFocus();
        tree()->setCurrentIndex(nodeIndex(key));
        QTest::keyClick(tree(), Qt::Key_Space);
    };
    toggle(QStringLiteral("回收站"));
    // The tick shows at first. The tmrCheckBox timer then clears it on the fixed node and stops
    // itself.
    EXPECT_EQ(nodeIndex(QStringLiteral("回收站")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nodeIndex(QStringLiteral("回收站")).data(Qt::CheckStateRole).toInt() == Qt::Unchecked; }));
    EXPECT_FALSE(window->findChild<QTimer*>(QStringLiteral("tmrCheckBox"))->isActive());

    toggle(QStringLiteral("SiteA"));
    // Ticking a site ticks each of its two categories and stores checked in both category rows.
    for (const QString& key : {nbaKey, soccerKey})
        EXPECT_EQ(nodeIndex(key).data(Qt::CheckStateRole).toInt(), Qt::Checked) << key.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(1) from category where checked<>0")).toInt(), 2);
    QTest::qWait(150); // one tick of tmrCheckBox leaves the site ticked
    EXPECT_EQ(nodeIndex(QStringLiteral("SiteA")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(WindowTest, ClosingDuringAHarvestAsksAndNoKeepsTheWindow)
{
    // The downloading flag is set only around the close, so the QueryUnload call below and later
    // tests see no harvest.
    gbl::bolDownloading = true;
    prompter.answers = {MsgAnswer::No};
    window->close();
    gbl::bolDownloading = false;
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("现在正在下载新闻，你如果强行退出，可能会造成系统不稳定，\r\n建议你先结束下载任务. 你现在还要强行退出吗？"));
    // The default is the second button, so pressing Enter does not quit during a harvest.
    EXPECT_TRUE(prompter.messages[0].secondIsDefault);
    EXPECT_TRUE(prompter.messages[0].title.isEmpty());
    // Answering No cancels the close, and the window stays shown.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->QueryUnload()); // no harvest: no question
    EXPECT_EQ(prompter.messages.size(), 1);
}

TEST_F(WindowTest, ControlsCarryTheirNamesAndCaptions)
{
    struct Case {
        QString name, accessible;
    };
    for (const Case& c : {Case{"tvList", "tvList"}, Case{"DGList", "DGList"}, Case{"WB", "WB"}, Case{"picHor", "picHor"},
                          Case{"picAD", "picAD"}, Case{"WbAD", "WbAD"}, Case{"lblText", "lblText"}}) {
        auto* w = window->findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name.toStdString();
        EXPECT_EQ(w->accessibleName(), c.accessible);
    }
    struct MenuCase {
        QString name, text, shortcut;
        bool enabled;
    };
    // An empty shortcut string means the action has no key sequence.
    for (const MenuCase& c : {MenuCase{"mnu_Download", "开始下载(&D)", "", true}, MenuCase{"mnu_Stop", "停止(&S)", "", false},
                              MenuCase{"mnu_Delete", "删除当前纪录(&D)", "Ctrl+D", true},
                              MenuCase{"mnu_Withdraw", "撤销删除(&W)", "", false}, MenuCase{"mnu_All", "选择当前所有行", "Ctrl+A", true},
                              MenuCase{"mnu_Find", "主题查找(&F)", "", true}, MenuCase{"mnu_Help", "帮助(&H)", "", true}}) {
        QAction* a = action(c.name);
        ASSERT_NE(a, nullptr) << c.name.toStdString();
        EXPECT_EQ(a->text(), c.text);
        EXPECT_EQ(a->shortcut().toString(), c.shortcut);
        EXPECT_EQ(a->isEnabled(), c.enabled);
    }
}

TEST_F(WindowTest, TimersStartAsDesignedAndTheClockWritesPanelOne)
{
    struct Case {
        QString name;
        int interval;
        bool active;
    };
    for (const Case& c : {Case{"tmrTimeView", 60000, true}, Case{"tmrPgBar", 10, false}, Case{"tmrAd", 60000, false},
                          Case{"tmrCheckBox", 100, false}}) {
        auto* t = window->findChild<QTimer*>(c.name);
        ASSERT_NE(t, nullptr) << c.name.toStdString();
        if (c.name == QLatin1String("tmrPgBar")) { // started by the window's resize, it stops after one tick
            EXPECT_TRUE(QTest::qWaitFor([&] { return !t->isActive(); }));
        }
        EXPECT_EQ(t->interval(), c.interval) << c.name.toStdString();
        EXPECT_EQ(t->isActive(), c.active) << c.name.toStdString();
    }
    // Panel 1 starts empty. Calling the timer's slot directly writes it without waiting the
    // minute.
    EXPECT_TRUE(window->statusPanelText(1).isEmpty()); // first written a minute after the load
    window->tmrTimeView_Timer();
    // The clock text has the form four-digit year 年, month 月, day 日, then hours:minutes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}年\\d{2}月\\d{2}日 \\d{2}:\\d{2}$")).match(window->statusPanelText(1)).hasMatch())
        << window->statusPanelText(1).toStdString();
}

TEST_F(WindowTest, HelpShowsTheHelpPageUnderAWelcomeLine)
{
    action(QStringLiteral("mnu_Help"))->trigger();
    // Help loads the program's Help.htm file into the viewer, and the drag bar gets a welcome
    // line.
    EXPECT_EQ(window->findChild<WebView*>(QStringLiteral("WB"))->lastAddress(), gbl::programFile(QStringLiteral("Help.htm")));
    EXPECT_FALSE(window->findChild<DragBar*>(QStringLiteral("picHor"))->text().isEmpty());
}

TEST_F(WindowTest, RightButtonOpensTheManageMenuOnAListWithRowsAndKeepsTheSelection)
{
    auto* manage = window->findChild<QMenu*>(QStringLiteral("mnu_Manage"));
    const auto rightClick = [&] {
        // This point lies in the first row whenever the grid has rows. The event loop is then run
        // so the menu can open.
        QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, QPoint(40, 5));
        QCoreApplication::processEvents();
    };
    clickNode(QStringLiteral("SiteA")); // no list
    rightClick();
    EXPECT_FALSE(manage->isVisible());
    clickNode(QStringLiteral("按日期查看"));
    action(QStringLiteral("mnu_MultiRowSel"))->trigger();
    action(QStringLiteral("mnu_All"))->trigger();
    EXPECT_EQ(grid()->selectionModel()->selectedRows().size(), 7);
    rightClick();
    EXPECT_TRUE(manage->isVisible());
    // The right click neither narrows the selection nor loses the model's 7 bookmarks of the
    // selected rows.
    EXPECT_EQ(grid()->selectionModel()->selectedRows().size(), 7);
    EXPECT_EQ(window->model().DGList.selBookmarks.size(), 7);
    // Closes the menu so that it does not stay open after the test.
    manage->hide();
}

TEST_F(WindowTest, LeavingTheGridForTheTreeDropsTheSelectedRows)
{
    // Focus events reach the widgets only when the window is active, and the selection is dropped
    // on a focus change.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    clickNode(QStringLiteral("按日期查看"));
    grid()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(grid()->hasFocus());
    action(QStringLiteral("mnu_MultiRowSel"))->trigger();
    action(QStringLiteral("mnu_All"))->trigger();
    ASSERT_EQ(window->model().DGList.selBookmarks.size(), 7);
    tree()->setFocus(Qt::MouseFocusReason);
    // Moving focus to the tree empties both the bookmarks and the grid's selection.
    EXPECT_TRUE(window->model().DGList.selBookmarks.isEmpty());
    EXPECT_TRUE(grid()->selectionModel()->selectedRows().isEmpty());
}

TEST_F(WindowTest, ProgressAdvertsFollowTheLastProbeAndStopAtTheLastPage)
{
    // Three advert pages, all on the loopback address, for the progress window to step through.
    gbl::adUrls2 = {QStringLiteral("http://127.0.0.1:9/a1"), QStringLiteral("http://127.0.0.1:9/a2"), QStringLiteral("http://127.0.0.1:9/a3")};
    frmThreadState& progress = window->threadState();
    auto* WB = progress.findChild<WebView*>(QStringLiteral("WB"));
    EXPECT_EQ(progress.tmrAd2()->interval(), 60000);
    EXPECT_TRUE(progress.tmrAd2()->isActive());
    auto* tmrCreateThread = progress.scheduler().findChild<QTimer*>(QStringLiteral("tmrCreateThread"));
    ASSERT_NE(tmrCreateThread, nullptr);
    // The scheduler's thread timer stays idle, so only the advert timer acts here.
    EXPECT_FALSE(tmrCreateThread->isActive());
    QStringList shown;
    // Each tick while offline keeps the last address. Each tick while online moves one page
    // forward and then stays on the last. Traced: "" (nothing loaded yet), a1, a1, a2, a3, a3, a3.
    for (const bool online : {false, true, false, true, true, true, true}) {
        gbl::bolOnline = online;
        progress.tmrAd2_Timer();
        shown << WB->lastAddress();
    }
    // Resets the shared globals so the following tests see neither an online state nor advert
    // pages.
    gbl::bolOnline = false;
    gbl::adUrls2.clear();
    EXPECT_EQ(shown, (QStringList{"", "http://127.0.0.1:9/a1", "http://127.0.0.1:9/a1", "http://127.0.0.1:9/a2",
                                  "http://127.0.0.1:9/a3", "http://127.0.0.1:9/a3", "http://127.0.0.1:9/a3"}));
}

TEST_F(WindowTest, ProgressWindowListTakesTheWholeHeightWithoutAdvertStrip)
{
    frmThreadState& progress = window->threadState();
    auto* list = progress.findChild<QWidget*>(QStringLiteral("lvDownURLTask"));
    auto* strip = progress.picAD();
    progress.show();
    progress.resize(600, 400);
    // The resize is applied asynchronously, so the test waits for the height before reading the
    // layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.height() == 400; }));
    // The advert strip sits along the bottom at full width.
    EXPECT_EQ(strip->geometry(), QRect(0, 400 - strip->height(), 600, strip->height()));
    const int withStrip = list->height();
    const int stripHeight = strip->height();
    strip->hide();
    // Hiding the strip gives its height to the task list. Showing it again takes that height back.
    EXPECT_EQ(list->height(), withStrip + stripHeight);
    EXPECT_EQ(progress.findChild<QWidget*>(QStringLiteral("Picture1"))->height(), 400);
    strip->show(); // with its height
    EXPECT_EQ(list->height(), withStrip);
    progress.hide();
}
