// The article list: node clicks choosing the list, and the commands on the selected or
// current articles with their confirmations, repositioning and follow-up showing.
#include "ModelFixture.h"

#include "models/ArticleCommands.h"
#include "models/DateNodes.h"
#include "models/GridColumns.h"
#include "storage/Settings.h"

namespace {

const QString nbaKey = QStringLiteral("http://a.test/nba/");
const QString soccerKey = QStringLiteral("http://a.test/soccer/");

} // namespace

class ArticleListTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        storeNavigation({{QStringLiteral("SiteA"), {{QStringLiteral("NBA"), nbaKey}, {QStringLiteral("足球"), soccerKey}}}});
        ASSERT_TRUE(model.tvList.refreshTV(cn));
        cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('湖人')"));
        model.DGList.RefreshFavorateMenu();
    }

    int article(const QString& title, QDate date, bool isNew = true, const QString& key = nbaKey)
    {
        return add({title, date, isNew, categoryId(key)});
    }

    // The titles of the listed rows in the list's current order.
    QStringList listedTitles()
    {
        QStringList titles;
        Recordset& rs = model.DGList.rsNewsList;
        for (int p = 1; p <= rs.recordCount(); ++p)
            titles << rs.valueAt(p, 2).toString();
        return titles;
    }

    int deletedCount() { return scalar(QStringLiteral("select count(*) from news where isdeleted<>0")).toInt(); }
    void answerConfirmations(MsgAnswer answer) { prompter.answers = {answer, answer, answer}; }
    void selectPositions(const QList<int>& positions)
    {
        model.DGList.selBookmarks.clear();
        for (const int p : positions)
            model.DGList.selBookmarks << model.DGList.rsNewsList.bookmarkAt(p);
    }
};

TEST(IdList, JoinsTheIdsInParentheses)
{
    EXPECT_EQ(idList({7, 9, 12}), QStringLiteral("(7,9,12)"));
    EXPECT_EQ(idList({42}), QStringLiteral("(42)"));
}

TEST_F(ArticleListTest, EachNodeKindListsItsArticlesAndSetsTheMenus)
{
    const QDate d(2024, 3, 15);
    article(QStringLiteral("read old"), d.addDays(-1), false);
    article(QStringLiteral("unread"), d);
    const int fav = add({QStringLiteral("favourite"), d, true, categoryId(nbaKey), QStringLiteral("湖人")});
    const int gone = article(QStringLiteral("deleted"), d, true, soccerKey);
    cn.execute(QStringLiteral("update news set isdeleted=1, datedeleted=now() where newsid=%1").arg(gone));
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    const long day = long(QDate(1899, 12, 30).daysTo(d));

    struct Case {
        QString key;
        std::optional<QStringList> titles; // none: the grid stays empty
        bool recycleBin;
    };
    const QList<Case> cases{
        {QStringLiteral("按日期查看"), QStringList{"unread", "favourite", "read old"}, false},
        {dateNodeKey(day), QStringList{"unread", "favourite"}, false},
        {QStringLiteral("我的最爱"), std::nullopt, false},
        {QStringLiteral("湖人"), QStringList{"favourite"}, false},
        {QStringLiteral("<Default>"), QStringList{}, false},
        {QStringLiteral("回收站"), QStringList{"deleted"}, true},
        {QStringLiteral("SiteA"), std::nullopt, false},
        {nbaKey, QStringList{"unread", "read old"}, false},
        {soccerKey, QStringList{}, false},
    };
    for (const Case& c : cases) {
        model.DGList.rsNewsList.close();
        const std::optional<NodeClickView> view = model.nodeClick(c.key);
        ASSERT_TRUE(view) << c.key.toStdString();
        EXPECT_EQ(view->deleteEnabled, !c.recycleBin) << c.key.toStdString();
        EXPECT_EQ(view->withdrawEnabled, c.recycleBin);
        EXPECT_EQ(view->query.has_value(), c.titles.has_value()) << c.key.toStdString();
        EXPECT_EQ(model.DGList.rsNewsList.isOpen(), c.titles.has_value());
        if (c.titles) {
            EXPECT_EQ(view->deletedColumnVisible, c.recycleBin);
            EXPECT_EQ(listedTitles(), *c.titles) << c.key.toStdString();
        }
        EXPECT_EQ(model.tvList.node(c.key)->background, nodeColour::cyan);
        int cyan = 0;
        for (const TreeNode& n : model.tvList.nodes())
            cyan += n.background == nodeColour::cyan;
        EXPECT_EQ(cyan, 1);
    }
    EXPECT_FALSE(model.nodeClick(QStringLiteral("no such node")));
    EXPECT_EQ(fav, scalar(QStringLiteral("select newsid from news where favoratecategory='湖人'")).toInt());
}

TEST_F(ArticleListTest, DeletingTheCurrentArticleAsksFirstAndShowsTheRowItLandsOn)
{
    const QDate d(2024, 3, 15);
    for (const char* t : {"a", "b", "c"})
        article(QString::fromUtf8(t), d);
    ASSERT_TRUE(model.nodeClick(nbaKey));
    model.DGList.rsNewsList.setAbsolutePosition(2);
    const QString second = listedTitles().at(1);

    answerConfirmations(MsgAnswer::No);
    model.deleteSelected();
    EXPECT_EQ(deletedCount(), 0);
    ASSERT_EQ(prompter.messages.size(), 1);
    const MessageRequest& ask = prompter.messages[0];
    EXPECT_EQ(ask.title, QStringLiteral("删除确认"));
    EXPECT_EQ(ask.buttons, MsgButtons::YesNo);
    EXPECT_EQ(ask.icon, MsgIcon::Information);
    EXPECT_TRUE(ask.secondIsDefault);
    EXPECT_TRUE(ask.text.endsWith(QStringLiteral("No.1\t<") + second + QStringLiteral("> \r\n")));

    answerConfirmations(MsgAnswer::Yes);
    model.deleteSelected();
    EXPECT_EQ(deletedCount(), 1);
    EXPECT_EQ(listedTitles().size(), 2);
    EXPECT_EQ(model.DGList.rsNewsList.absolutePosition(), 2);
    // The article now at position 2 is shown.
    EXPECT_EQ(model.titleLine, titleLineText(listedTitles().at(1), d));
    EXPECT_FALSE(scalar(QStringLiteral("select datedeleted from news where isdeleted<>0")).isNull());
}

TEST_F(ArticleListTest, DeletingSelectedRowsListsEachTitleAndNeedsNoQuestionWhenSwitchedOff)
{
    const QDate d(2024, 3, 15);
    for (const char* t : {"一", "二", "三", "四"})
        article(QString::fromUtf8(t), d);
    ASSERT_TRUE(model.nodeClick(nbaKey));
    selectPositions({1, 2, 4});
    QStringList selected{listedTitles().at(0), listedTitles().at(1), listedTitles().at(3)};
    answerConfirmations(MsgAnswer::Yes);
    model.deleteSelected();
    ASSERT_EQ(prompter.messages.size(), 1);
    const QString text = prompter.messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("您真的要删除如下新闻吗? \r\n(可以在设置菜单里取消此确认提示。快捷键D)\r\n")));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("No.%1\t<%2> \r\n").arg(i + 1).arg(selected.at(i)))) << i;
    EXPECT_FALSE(text.contains(QStringLiteral("No.4")));
    EXPECT_EQ(deletedCount(), 3);

    settings::write(QStringLiteral("SureToDelete"), QStringLiteral("0"));
    prompter.messages.clear();
    model.DGList.selBookmarks.clear();
    model.deleteSelected();
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(deletedCount(), 4);
    EXPECT_EQ(model.DGList.rsNewsList.recordCount(), 0);
}

TEST_F(ArticleListTest, DeletingTheLastRowsKeepsWhereTheRequeryLeftTheList)
{
    settings::write(QStringLiteral("SureToDelete"), QStringLiteral("0"));
    const QDate d(2024, 3, 15);
    for (const char* t : {"a", "b", "c"})
        article(QString::fromUtf8(t), d);
    ASSERT_TRUE(model.nodeClick(nbaKey));
    selectPositions({2, 3});
    model.DGList.rsNewsList.setAbsolutePosition(3);
    model.deleteSelected();
    EXPECT_EQ(model.DGList.rsNewsList.recordCount(), 1);
    EXPECT_FALSE(model.DGList.rsNewsList.isEOF());
    EXPECT_EQ(model.titleLine, titleLineText(listedTitles().at(0), d));
}

TEST_F(ArticleListTest, DeleteDoesNothingWithoutACurrentRow)
{
    model.deleteSelected(); // never opened
    ASSERT_TRUE(model.nodeClick(nbaKey));
    model.deleteSelected(); // empty list
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(ArticleListTest, RestoringTakesArticlesOutOfTheRecycleBinKeepingTheirDeletionDate)
{
    settings::write(QStringLiteral("SureToDelete"), QStringLiteral("0"));
    const QDate d(2024, 3, 15);
    for (const char* t : {"a", "b", "c"})
        article(QString::fromUtf8(t), d);
    ASSERT_TRUE(model.nodeClick(nbaKey));
    model.DGList.selectAll();
    model.deleteSelected();
    ASSERT_EQ(deletedCount(), 3);

    ASSERT_TRUE(model.nodeClick(QStringLiteral("回收站")));
    model.DGList.rsNewsList.setAbsolutePosition(2);
    model.restoreSelected();
    EXPECT_EQ(deletedCount(), 2);
    EXPECT_EQ(model.DGList.rsNewsList.recordCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from news where isdeleted=0 and datedeleted is not null")).toInt(), 1);

    selectPositions({1, 2});
    model.restoreSelected();
    EXPECT_EQ(deletedCount(), 0);
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Nothing left to restore: reading the current row fails and is reported.
    model.DGList.selBookmarks.clear();
    model.restoreSelected();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Error raise in PROC: mnu_WithDraw_Click")));
}

TEST_F(ArticleListTest, MovingFilesArticlesAndTakesThemOutOfTheRecycleBin)
{
    const QDate d(2024, 3, 15);
    const int a = article(QStringLiteral("a"), d);
    const int b = article(QStringLiteral("b"), d);
    cn.execute(QStringLiteral("update news set isdeleted=1, datedeleted=now() where newsid=%1").arg(b));
    ASSERT_EQ(model.DGList.favorateMenu, (QStringList{"<Default>", "湖人"}));

    ASSERT_TRUE(model.nodeClick(QStringLiteral("回收站")));
    model.DGList.moveSelected(1);
    EXPECT_EQ(scalar(QStringLiteral("select favoratecategory from news where newsid=%1").arg(b)).toString(), QStringLiteral("湖人"));
    EXPECT_FALSE(scalar(QStringLiteral("select isdeleted from news where newsid=%1").arg(b)).toBool());
    EXPECT_EQ(model.DGList.rsNewsList.recordCount(), 0);

    ASSERT_TRUE(model.nodeClick(nbaKey));
    ASSERT_EQ(listedTitles(), QStringList{"a"});
    model.DGList.moveSelected(0);
    EXPECT_TRUE(scalar(QStringLiteral("select isfavorate from news where newsid=%1").arg(a)).toBool());
    EXPECT_EQ(model.DGList.rsNewsList.recordCount(), 0);
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(textOf(QStringLiteral("<Default>")), QStringLiteral("<Default>(1)"));
    EXPECT_EQ(textOf(QStringLiteral("湖人")), QStringLiteral("湖人(1)"));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(ArticleListTest, FindFiltersTitlesOnAnyWord)
{
    const QDate d(2024, 3, 15);
    for (const char* t : {"NBA 常规赛", "湖人 胜", "中超 开幕", "nba 选秀"})
        article(QString::fromUtf8(t), d);
    ASSERT_TRUE(model.nodeClick(nbaKey));

    prompter.inputAnswers = {QStringLiteral("  NBA  湖人 ")};
    model.DGList.find();
    ASSERT_EQ(prompter.inputs.size(), 1);
    EXPECT_TRUE(prompter.inputs[0].startsWith(QStringLiteral("请输入关键字")));
    EXPECT_EQ(model.DGList.rsNewsList.filter(), QStringLiteral(" newsTitle like '*NBA*' or newsTitle like '*湖人*' "));
    EXPECT_EQ(listedTitles().size(), 3);

    struct Case {
        QString answer;
        int rows;      // rows listed afterwards
        bool refused;  // the apostrophe message
    };
    const QList<Case> cases{
        {QStringLiteral("   "), 3, false}, // the current filter stays
        {QStringLiteral("中超"), 1, false},
        {QStringLiteral("it's"), 1, true},
        {QStringLiteral("没有"), 0, false},
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        model.DGList.applyFind(c.answer);
        EXPECT_EQ(model.DGList.rsNewsList.recordCount(), c.rows) << c.answer.toStdString();
        EXPECT_EQ(prompter.messages.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(prompter.messages[0].text, QStringLiteral("不要输入字符\"'\""));
        }
    }
    // Find on an empty list asks nothing; a node click clears the filter.
    prompter.inputs.clear();
    model.DGList.find();
    EXPECT_TRUE(prompter.inputs.isEmpty());
    ASSERT_TRUE(model.nodeClick(nbaKey));
    EXPECT_EQ(listedTitles().size(), 4);
}

TEST_F(ArticleListTest, FindSplitsAtSingleSpacesAndTrimsOnlyBlanks)
{
    article(QStringLiteral("NBA 常规赛"), QDate(2024, 3, 15));
    ASSERT_TRUE(model.nodeClick(nbaKey));
    struct Case {
        QString answer;
        QString filter;
    };
    const QList<Case> cases{
        {QStringLiteral("NBA  湖人"), QStringLiteral(" newsTitle like '*NBA*' or newsTitle like '*湖人*' ")},
        {QStringLiteral(" 湖人 "), QStringLiteral(" newsTitle like '*湖人*' ")},
        // A tab or an ideographic space is no blank: it stays part of its word.
        {QStringLiteral("\t"), QStringLiteral(" newsTitle like '*\t*' ")},
        {QStringLiteral("湖人\u3000 NBA"), QStringLiteral(" newsTitle like '*湖人\u3000*' or newsTitle like '*NBA*' ")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(model.DGList.applyFind(c.answer));
        EXPECT_EQ(model.DGList.rsNewsList.filter(), c.filter) << c.answer.toStdString();
    }
}

TEST_F(ArticleListTest, MovingToAMenuElementThatDoesNotExistIsReported)
{
    const int a = article(QStringLiteral("a"), QDate(2024, 3, 15));
    ASSERT_TRUE(model.nodeClick(nbaKey));
    for (const int k : {-1, 2}) {
        prompter.messages.clear();
        model.DGList.moveSelected(k);
        ASSERT_EQ(prompter.messages.size(), 1) << k;
        EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Error raise in PROC: mnu_Arr_Click")));
    }
    EXPECT_FALSE(scalar(QStringLiteral("select isfavorate from news where newsid=%1").arg(a)).toBool());
}

TEST_F(ArticleListTest, AClickThatEmptiesTheGridDropsItsSelection)
{
    for (const char* t : {"a", "b"})
        article(QString::fromUtf8(t), QDate(2024, 3, 15));
    ASSERT_TRUE(model.nodeClick(nbaKey));
    model.DGList.selectAll();
    ASSERT_EQ(model.DGList.selBookmarks.size(), 2);
    const std::optional<NodeClickView> view = model.nodeClick(QStringLiteral("SiteA"));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->query);
    EXPECT_TRUE(model.DGList.selBookmarks.isEmpty());
    QList<long> ids{99};
    EXPECT_EQ(model.DGList.FindCurrentSelectRows(ids), 0);
    EXPECT_EQ(ids, QList<long>{99});
}

TEST_F(ArticleListTest, HeaderClicksSortAscendingThenDescending)
{
    const QDate d(2024, 3, 15);
    for (const char* t : {"b", "c", "a"})
        article(QString::fromUtf8(t), d);
    ASSERT_TRUE(model.nodeClick(nbaKey));
    model.DGList.sortByColumn(titleColumn);
    EXPECT_EQ(model.DGList.strSortOrder, QStringLiteral("newstitle ASC"));
    EXPECT_EQ(listedTitles(), (QStringList{"a", "b", "c"}));
    model.DGList.sortByColumn(titleColumn);
    EXPECT_EQ(model.DGList.strSortOrder, QStringLiteral("newstitle DESC"));
    EXPECT_EQ(listedTitles(), (QStringList{"c", "b", "a"}));
    model.DGList.sortByColumn(newsIdColumn);
    EXPECT_EQ(model.DGList.strSortOrder, QStringLiteral("NewsID ASC"));

    model.DGList.sortByColumn(9);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Error raise in PROC: DGList_HeadClick")));
    EXPECT_EQ(model.DGList.strSortOrder, QStringLiteral("NewsID ASC"));
}

TEST_F(ArticleListTest, SelectAllSelectsTheRowsTheListShows)
{
    const QDate d(2024, 3, 15);
    for (const char* t : {"NBA 1", "other", "NBA 2"})
        article(QString::fromUtf8(t), d);
    ASSERT_TRUE(model.nodeClick(nbaKey));
    model.DGList.applyFind(QStringLiteral("NBA"));
    model.DGList.selectAll();
    QList<long> ids;
    ASSERT_EQ(model.DGList.FindCurrentSelectRows(ids), 2);
    EXPECT_EQ(articleTitles(ids).size(), 2);
    for (const QString& title : articleTitles(ids))
        EXPECT_TRUE(title.startsWith(QStringLiteral("NBA"))) << title.toStdString();
}
