// Saving articles and automatic filing, over a real delivered database.
#include "harvest/HarvestDb.h"
#include "harvest/SaveNews.h"
#include "harvest/DatePattern.h"
#include "download/RecordingProgressView.h"
#include "support/RecordingPrompter.h"

#include "harvest/QStringPrint.h"

namespace {

// Each test starts with one category whose key is listPage and with the "yyyymmdd" date pattern
// registered. found() then fills the three dictionaries that SaveNews reads, all keyed by the
// article address.
class SavingTest : public HarvestDbTest {
protected:
    void SetUp() override
    {
        HarvestDbTest::SetUp();
        // The dated test addresses carry today's date in this pattern, and the first test expects
        // its four addresses without a date to go unsaved.
        gbl::dateFormatDict.add("yyyymmdd", "yyyymmdd");
        categoryId = addCategory(listPage, "Site", "News", true);
    }

    // An article found on listPage, with a page text.
    void found(const QString& url, const QString& title, const QString& page = "<html>page</html>")
    {
        // The category dictionary maps an article to its list page, not to a category id. The id
        // is found from that page when saving, which is why an unknown list page ends in an error
        // prompt.
        dictNewsCategory.add(url, listPage);
        dictNewsDesc.add(url, title);
        dictNewsPage.add(url, page);
    }

    // Each call reads the clock again, so the addresses and the expected NewsDate use the date at
    // the moment of the call.
    QString today() const { return formatDatePattern(QDateTime::currentDateTime(), "yyyymmdd"); }

    const QString listPage = "http://s.test/o'neil/list.htm"; // the key holds an apostrophe
    int categoryId = 0;
    TextDictionary dictNewsCategory, dictNewsDesc;
    PageDictionary dictNewsPage;
    RecordingProgressView view;
};

TEST_F(SavingTest, ReportCountsOnlySavedArticles)
{
    RecordingPrompter prompter;
    // Articles 0 to 3 have no date in their address and articles 4 to 9 are dated today, so 6 of
    // the 10 are saved.
    for (int i = 0; i < 10; ++i)
        found(i < 4 ? QString("http://s.test/undated/%1.htm").arg(i) : QString("http://s.test/%1/%2.htm").arg(today()).arg(i),
              QString("title %1").arg(i));
    SaveNews(dictNewsCategory, dictNewsDesc, dictNewsPage, cn, view);
    EXPECT_EQ(newsCount(), 6);
    // The first report still counts 0 saved and the last one sums up 10 found and 6 saved. The
    // test expects 7 reports in all and a last percent of 60.
    EXPECT_EQ(view.reportTexts.first(), QString::fromUtf8("总共下载10条新闻，成功保存了0条！"));
    EXPECT_EQ(view.reportTexts.last(), QString::fromUtf8("总共找到10条新闻，成功保存6条！"));
    EXPECT_EQ(view.reportTexts.size(), 7);
    EXPECT_EQ(view.percentValues.first(), 0);
    EXPECT_EQ(view.percentValues.last(), 60);
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Ordered by newsID, the first row is article 4, the first one with a dated address.
    Recordset rs = cn.execute("select * from news order by newsID");
    EXPECT_EQ(rs.field("category_ID").value().toInt(), categoryId); // found through the quoted key
    EXPECT_EQ(rs.field("URL").value().toString(), QString("http://s.test/%1/4.htm").arg(today()));
    EXPECT_EQ(rs.field("NewsTitle").value().toString(), "title 4");
    // The article date comes from the address alone, so its time is midnight.
    EXPECT_EQ(rs.field("NewsDate").value().toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_LE(qAbs(rs.field("DownloadDate").value().toDateTime().secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(rs.field("NewsContent").value().toString(), "<html>page</html>");
    // With no favourite rows the article is filed under "<Default>" and is not marked favourite.
    EXPECT_EQ(rs.field("favoratecategory").value().toString(), "<Default>");
    EXPECT_FALSE(rs.field("isFavorate").value().toBool());
    EXPECT_TRUE(rs.field("isNew").value().toBool());
    EXPECT_FALSE(rs.field("isDeleted").value().toBool());
}

// The date of an article comes from a window of at most ten years, whatever FetchDays says.
TEST_F(SavingTest, AHugeFetchWindowDatesArticlesWithinTenYears)
{
    // 3000000 days is far beyond ten years. The boundary is that 3649 days back is kept and 3650
    // days back is dropped.
    settings::write("FetchDays", "3000000");
    const QDateTime now = QDateTime::currentDateTime();
    const auto dated = [&](int back) { return "http://s.test/" + formatDatePattern(now.addDays(-back), "yyyymmdd") + "/a.htm"; };
    found(dated(3649), "last day of the window");
    found(dated(3650), "a day before it");
    SaveNews(dictNewsCategory, dictNewsDesc, dictNewsPage, cn, view);
    EXPECT_EQ(newsCount(), 1);
    EXPECT_EQ(cn.execute("select URL from news").field(0).value().toString(), dated(3649));
}

TEST_F(SavingTest, ArticleWhoseCategoryVanishedIsReportedAndSkipped)
{
    RecordingPrompter prompter;
    found(QString("http://s.test/%1/a.htm").arg(today()), "a");
    // This article's list page is not a category, so its save fails with a prompt. The articles
    // before and after it are still saved: 3 found, 2 saved.
    dictNewsCategory.add(QString("http://gone.test/%1/b.htm").arg(today()), "http://gone.test/list.htm");
    dictNewsDesc.add(QString("http://gone.test/%1/b.htm").arg(today()), "b");
    dictNewsPage.add(QString("http://gone.test/%1/b.htm").arg(today()), "page");
    found(QString("http://s.test/%1/c.htm").arg(today()), "c");
    SaveNews(dictNewsCategory, dictNewsDesc, dictNewsPage, cn, view);
    EXPECT_EQ(newsCount(), 2);
    // ASSERT stops the test here, so messages[0] is read only when there is exactly one message.
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("Error raise in PROC: SaveOneNews"));
    EXPECT_EQ(view.reportTexts.last(), QString::fromUtf8("总共找到3条新闻，成功保存2条！"));
}

TEST_F(SavingTest, FavouriteByFirstMatchingRowTitleBeforeContent)
{
    RecordingPrompter prompter;
    // Rows are tried in the order they are added. The second argument holds title keywords, the
    // third content keywords, and false turns automatic filing off for that row.
    addFavourite("Half edited", QVariant(), QVariant());           // no keywords at all
    // Two title keywords separated by blanks, each matched without regard to case.
    addFavourite("Ball games", QString::fromUtf8("足球  NBA"), "tennis");
    addFavourite("Tennis", "tennis", QVariant());
    addFavourite("Manual only", "cup", "cup", false);               // not auto-filing
    addFavourite("It's mine", "mine", QVariant());

    struct Case { const char* title; const char* page; const char* expected; };
    const Case cases[] = {
        {"tonight nba finals", "", "Ball games"},                   // case ignored
        {"中国足球", "", "Ball games"},
        {"tennis open", "", "Tennis"},                               // row 2 misses (its content keyword is not in the page)
        {"open", "<p>TENNIS</p>", "Ball games"},                     // row 2 by its content keyword
        {"world cup", "cup", "<Default>"},
        {"all mine", "", "It's mine"},
        {"nothing", "nothing", "<Default>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindWhichFavorateCategory(QString::fromUtf8(c.title), c.page), c.expected) << c.title;
    EXPECT_TRUE(prompter.messages.isEmpty()); // keyword columns without a value are no error
}

TEST_F(SavingTest, TitleKeywordOfALaterRowLosesToContentOfAnEarlierRow)
{
    // First can match only through its content keyword and Second only through its title. With
    // page "the final" both match and the earlier row wins; with page "x" only Second matches.
    addFavourite("First", "zzz", "final");
    addFavourite("Second", "cup", QVariant());
    EXPECT_EQ(FindWhichFavorateCategory("cup", "the final"), "First");
    EXPECT_EQ(FindWhichFavorateCategory("cup", "x"), "Second");
}

TEST_F(SavingTest, FavouriteArticleIsMarkedAndNoAutoRowsGiveDefault)
{
    // Without any favourite rows nothing can match, so the result is "<Default>".
    EXPECT_EQ(FindWhichFavorateCategory("anything", "anything"), "<Default>");
    addFavourite("Cups", "cup", QVariant());
    // SaveNews files by the same rules: the title "world cup" matches the Cups row, which also
    // sets isFavorate.
    found(QString("http://s.test/%1/cup.htm").arg(today()), "world cup");
    SaveNews(dictNewsCategory, dictNewsDesc, dictNewsPage, cn, view);
    Recordset rs = cn.execute("select favoratecategory, isFavorate from news");
    EXPECT_EQ(rs.field(0).value().toString(), "Cups");
    EXPECT_TRUE(rs.field(1).value().toBool());
}

} // namespace
