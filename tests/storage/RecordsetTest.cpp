// Recordsets on the news database as the article list, the viewer and the dialogs use them.
#include "support/NewsDbFixture.h"

#include "platform/DataErrors.h"

namespace {

// Columns are isnew (0), NewsID (1), NewsTitle (2), NewsDate (3) and dateDeleted (4), which
// valueAt indexes by. Deleted rows are left out. Ascending isnew puts unread rows first because
// unread is stored as -1 and read as 0.
const char* const byDateRoot =
    "select isnew,NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0  order by isnew , newsdate desc ";

// Reads column 2 (NewsTitle) at every 1-based position in the order the recordset currently shows,
// so filters and sorts are reflected. An empty recordset gives an empty list.
QStringList titles(Recordset& rs)
{
    QStringList out;
    for (int p = 1; p <= rs.recordCount(); ++p)
        out << rs.valueAt(p, 2).toString();
    return out;
}

// Returns the AppError number that f throws, or 0 when f returns normally. Exceptions of any other
// type pass through to the test.
int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// Five articles, two of them unread, listed through a keyset cursor with optimistic locking, the
// way the article list opens them.
class ArticleListTest : public NewsDbTest {
protected:
    void SetUp() override
    {
        NewsDbTest::SetUp();
        // Query order: unread first, then newest first.
        ids << add({.title = "NBA 湖人胜", .newsDate = QDate(2024, 3, 1), .isNew = false})
            << add({.title = "中超 开幕", .newsDate = QDate(2024, 3, 3), .isNew = true})
            << add({.title = "nba trade", .newsDate = QDate(2024, 3, 2), .isNew = false})
            << add({.title = "网球 公开赛", .newsDate = QDate(2024, 2, 28), .isNew = true})
            << add({.title = "湖人 新闻", .newsDate = QDate(2024, 2, 27), .isNew = false});
        // Opened after the inserts so the keyset holds all five rows.
        list.open(byDateRoot, cn, CursorType::Keyset, LockType::Optimistic);
    }
    // Ids are kept in insertion order, not list order. ids[2] is "nba trade" (third in the list),
    // ids[1] is "中超 开幕" (first in the list).
    QList<int> ids;
    Recordset list;
};

TEST_F(ArticleListTest, UnreadComeFirstThenNewest)
{
    // Unread 中超 (3/3) comes before 网球 (2/28); then read newest first: nba trade 3/2, NBA 湖人胜 3/1,
    // 湖人 新闻 2/27.
    EXPECT_EQ(titles(list), QStringList({"中超 开幕", "网球 公开赛", "nba trade", "NBA 湖人胜", "湖人 新闻"}));
    // Field lookup ignores case. The current record is the first one, whose unread flag reads back
    // as true, and a null dateDeleted reads as an invalid QVariant.
    EXPECT_EQ(list.field("isnew").value(), QVariant(true));
    EXPECT_EQ(list.field("ISNEW").name(), "isNew"); // the name as the table declares it
    EXPECT_EQ(list.field("dateDeleted").value(), QVariant());
    EXPECT_FALSE(list.isBOF());
    EXPECT_EQ(list.absolutePosition(), 1);
}

TEST_F(ArticleListTest, FilterWithSeveralWordsShowsTitlesHoldingAnyWordThenNoneShowsAll)
{
    // The * wildcard spans any text and matching ignores case, so "nba trade" matches '*NBA*'.
    // Matches keep the query order and the current record goes back to the first match.
    list.setFilter(" newsTitle like '*NBA*' or newsTitle like '*湖人*' ");
    EXPECT_EQ(titles(list), QStringList({"nba trade", "NBA 湖人胜", "湖人 新闻"}));
    EXPECT_EQ(list.absolutePosition(), 1);
    EXPECT_EQ(list.field("NewsTitle").value().toString(), "nba trade");

    EXPECT_EQ(errorNumber([&] { list.setFilter("newsTitle like '*x"); }), int(DataError::BadFilter));
    EXPECT_EQ(list.recordCount(), 3); // a filter that cannot be read leaves the previous one

    // No match leaves the recordset both at BOF and at EOF.
    list.setFilter("newsTitle like '*足球*'");
    EXPECT_EQ(list.recordCount(), 0);
    EXPECT_TRUE(list.isBOF() && list.isEOF());

    // An empty filter string shows every row of the query again.
    list.setFilter(QString());
    EXPECT_EQ(list.recordCount(), 5);
}

TEST_F(ArticleListTest, FilterCriteriaCompareNumbersDatesAndText)
{
    // Traced on the five articles: -1 is unread (2). Dates on or after 3/1 are 3/1, 3/2 and 3/3
    // (3); both date spellings are accepted. Before 3/1 and read leaves only 2/27 (1). The two nba
    // titles are read, so only 开幕 is left (1). '=' ignores case (1). A null dateDeleted never
    // equals a date (0).
    const std::pair<const char*, int> cases[] = {
        {"isnew = -1", 2},
        {"NewsDate >= #3/1/2024#", 3},
        {"NewsDate < #2024-03-01# and isnew=0", 1},
        {"(newsTitle like 'nba*' or newsTitle like '*开幕') and isnew<>0", 1},
        {"newsTitle = 'NBA TRADE'", 1},
        {"dateDeleted = #3/1/2024#", 0},
    };
    for (const auto& [criteria, count] : cases) {
        list.setFilter(criteria);
        EXPECT_EQ(list.recordCount(), count) << criteria;
    }
    // An unknown column in a criterion is reported as ItemNotFound rather than BadFilter.
    EXPECT_EQ(errorNumber([&] { list.setFilter("nosuchfield = 1"); }), int(DataError::ItemNotFound));
}

TEST_F(ArticleListTest, SortCycleAscendingDescendingAndBackToQueryOrder)
{
    list.setSort("NewsTitle ASC");
    // Comparison ignores case, so the two nba titles tie up to the space. The 't' then sorts
    // before '湖', and the Latin titles come before these ideographs.
    EXPECT_EQ(titles(list), QStringList({"nba trade", "NBA 湖人胜", "中超 开幕", "湖人 新闻", "网球 公开赛"}));
    list.setSort("NewsTitle DESC");
    EXPECT_EQ(titles(list).first(), "网球 公开赛");
    list.setSort("NewsDate ASC");
    // Ascending dates: 2/27, 2/28, 3/1, 3/2, 3/3.
    EXPECT_EQ(titles(list), QStringList({"湖人 新闻", "网球 公开赛", "NBA 湖人胜", "nba trade", "中超 开幕"}));
    // sort() returns the criteria exactly as they were set.
    EXPECT_EQ(list.sort(), "NewsDate ASC");
    list.setSort("isnew DESC, NewsDate DESC"); // read (0) before unread (-1)
    // Among read rows, the newest is nba trade (3/2).
    EXPECT_EQ(titles(list).first(), "nba trade");
    // An empty sort returns to the order of the query itself.
    list.setSort(QString());
    EXPECT_EQ(titles(list).first(), "中超 开幕");
    EXPECT_THROW(list.setSort("Nothing ASC"), AppError);
}

TEST_F(ArticleListTest, SortAndFilterTogetherKeepBookmarks)
{
    // Position 3 is "nba trade".
    list.setAbsolutePosition(3);
    const QVariant mark = list.bookmark();
    list.setFilter("newsTitle like '*nba*'");
    list.setSort("NewsTitle DESC");
    // Descending puts 湖 before t, so "NBA 湖人胜" comes first.
    EXPECT_EQ(titles(list), QStringList({"NBA 湖人胜", "nba trade"}));
    // The bookmark still finds its record after the filter and the sort, now at position 2.
    list.setBookmark(mark);
    EXPECT_EQ(list.field("NewsTitle").value().toString(), "nba trade");
    EXPECT_EQ(list.absolutePosition(), 2);
    EXPECT_EQ(list.bookmarkAt(2), mark);
    list.setFilter(QString());
    // 99 is not a bookmark of any row, even with the filter cleared.
    EXPECT_EQ(errorNumber([&] { list.setBookmark(99); }), int(DataError::BadArguments));
}

// positionsOf and hasRecordAt answer what bookmarkAt and recordCount would, in the query's
// order, a filtered and sorted one, and with the current record deleted (which leaves the
// count at once but keeps its place until the next move).
TEST_F(ArticleListTest, PositionsOfBookmarksAndRowsUpToAPosition)
{
    // Bookmarks in the order the list now shows, one per position.
    const auto bookmarks = [&] {
        QList<QVariant> marks;
        for (int p = 1; p <= list.recordCount(); ++p)
            marks << list.bookmarkAt(p);
        return marks;
    };
    // Checks -1 through 7: negatives, zero, every row and past the end of five.
    const auto rowsAgree = [&] {
        for (int p = -1; p <= 7; ++p)
            EXPECT_EQ(list.hasRecordAt(p), p >= 1 && p <= list.recordCount()) << p;
    };
    const QList<QVariant> all = bookmarks();
    // all[3] sits at position 4 and all[0] at position 1. A bookmark that no row holds gives 0.
    EXPECT_EQ(list.positionsOf({all[3], all[0], 99}), std::vector<int>({4, 1, 0}));
    rowsAgree();

    // Three rows match: 网球 公开赛, NBA 湖人胜 and nba trade. Sorted descending, 网球 is shown[0] and nba
    // trade is shown[2].
    list.setFilter("newsTitle like '*nba*' or newsTitle like '*网球*'");
    list.setSort("NewsTitle DESC");
    const QList<QVariant> shown = bookmarks();
    // all[0] is 中超 开幕, which the filter hides, so its position is 0.
    EXPECT_EQ(list.positionsOf({shown[2], all[0], shown[0]}), std::vector<int>({3, 0, 1}));
    rowsAgree();

    // Deletes nba trade, the third shown row.
    list.setAbsolutePosition(3);
    list.deleteRecord();
    rowsAgree();
}

TEST_F(ArticleListTest, FindSearchesForwardFromTheCurrentRecord)
{
    // Starting from position 1, the first match for ids[2] is at position 3.
    list.find(QStringLiteral("newsID=%1").arg(ids[2]));
    EXPECT_EQ(list.absolutePosition(), 3);
    list.find(QStringLiteral("newsID=%1").arg(ids[2])); // the current record itself matches
    EXPECT_EQ(list.absolutePosition(), 3);
    // ids[1] is at position 1, behind the current record, so the search runs off the end.
    list.find(QStringLiteral("newsID=%1").arg(ids[1])); // lies before the current one
    EXPECT_TRUE(list.isEOF());
    EXPECT_EQ(list.absolutePosition(), Recordset::PositionEOF);
    // Restarting from the top, the first 湖人 title in list order is at position 4, ahead of 湖人 新闻
    // at 5.
    list.moveFirst();
    list.find("newsTitle like '*湖人*'");
    EXPECT_EQ(list.field("NewsTitle").value().toString(), "NBA 湖人胜");
}

TEST_F(ArticleListTest, MovingWalksToEofAndPositionsAreChecked)
{
    int seen = 0;
    // One step per row until EOF.
    for (list.moveFirst(); !list.isEOF(); list.moveNext())
        ++seen;
    EXPECT_EQ(seen, 5);
    // At EOF there is no current record, both for moving on and for reading a field.
    EXPECT_EQ(errorNumber([&] { list.moveNext(); }), int(DataError::NoCurrentRecord));
    EXPECT_EQ(errorNumber([&] { list.field("NewsTitle").value(); }), int(DataError::NoCurrentRecord));
    // Positions are 1-based and checked against the count of five.
    EXPECT_EQ(errorNumber([&] { list.setAbsolutePosition(6); }), int(DataError::BadArguments));
    list.setAbsolutePosition(5);
    EXPECT_EQ(list.field("NewsTitle").value().toString(), "湖人 新闻");
}

TEST_F(ArticleListTest, RequeryStaysOnTheCurrentRecordWhereverItMoved)
{
    // The viewer marks the current unread article read; it moves below the unread ones.
    list.setAbsolutePosition(1);
    // Position 1 is 中超 开幕, the newest unread article.
    const int shown = list.field("NewsID").value().toInt();
    cn.execute(QStringLiteral("update news set isnew=0 where newsID=%1").arg(shown));
    list.requery();
    EXPECT_EQ(list.field("NewsID").value().toInt(), shown);
    // Once read, 网球 公开赛 is the only unread row and comes first. 中超 (3/3) is the newest read row,
    // so it is second.
    EXPECT_EQ(list.absolutePosition(), 2);
    list.find(QStringLiteral("newsID=%1").arg(shown));
    EXPECT_EQ(list.field("NewsID").value().toInt(), shown);
}

TEST_F(ArticleListTest, RequeryAfterDeletingTheCurrentRecordKeepsThePositionOrTakesTheLast)
{
    // Matches NBA 湖人胜, nba trade and 湖人 新闻. Sorted ascending: nba trade, NBA 湖人胜, 湖人 新闻.
    list.setFilter("newsTitle like '*湖人*' or newsTitle like '*nba*'");
    list.setSort("NewsTitle ASC");
    // Position 2 is NBA 湖人胜, which the next statement marks deleted.
    list.setAbsolutePosition(2);
    long affected = 0;
    cn.execute(QStringLiteral("update news set isdeleted=1 ,datedeleted=now() where newsID in (%1)")
                   .arg(list.field("NewsID").value().toInt()),
               &affected);
    EXPECT_EQ(affected, 1);
    // Requery runs the query again under the same filter and sort. The deleted row leaves, and
    // position 2 now holds 湖人 新闻.
    list.requery();
    EXPECT_EQ(list.filter(), "newsTitle like '*湖人*' or newsTitle like '*nba*'");
    EXPECT_EQ(titles(list), QStringList({"nba trade", "湖人 新闻"}));
    EXPECT_EQ(list.absolutePosition(), 2);
    EXPECT_EQ(list.field("NewsTitle").value().toString(), "湖人 新闻");

    // ids[2] and ids[4] are the two rows still shown, so nothing matches afterwards.
    cn.execute(QStringLiteral("update news set isdeleted=1 ,datedeleted=now() where newsID in (%1,%2)").arg(ids[2]).arg(ids[4]),
               &affected);
    EXPECT_EQ(affected, 2);
    list.requery();
    EXPECT_TRUE(list.isBOF() && list.isEOF());
}

TEST_F(ArticleListTest, ReadOnlyAndComputedRecordsetsRefuseChanges)
{
    // A recordset returned by the connection's execute is read-only.
    Recordset ro = cn.execute(byDateRoot);
    EXPECT_EQ(errorNumber([&] { ro.field("isnew").setValue(false); }), int(DataError::NotUpdatable));
    Recordset dates;
    // The distinct dates of the five articles are all different, so there are five rows, but rows
    // computed by distinct cannot be added to.
    dates.open("select distinct newsdate from news where isdeleted=0 order by newsdate desc ", cn, CursorType::Dynamic,
               LockType::Optimistic);
    EXPECT_EQ(dates.recordCount(), 5);
    EXPECT_EQ(errorNumber([&] { dates.addNew(); }), int(DataError::NotUpdatable));
}

TEST_F(NewsDbTest, SavingThroughAnEmptyRecordsetWritesOneArticleWithItsPage)
{
    // As a harvest saves an article.
    Recordset rs;
    // The condition 1=0 yields no rows, so the recordset starts at EOF and exists only to add one.
    rs.open("select * from news where 1=0 ", cn, CursorType::Dynamic, LockType::Optimistic);
    EXPECT_TRUE(rs.isEOF());
    rs.addNew();
    rs.field("Category_ID").setValue(QVariant());
    // The quote inside the URL must be stored as it is.
    rs.field("URL").setValue("http://s/2024-03-01/a'b.htm");
    rs.field("NewsTitle").setValue("标题");
    rs.field("NewsDate").setValue(QDate(2024, 3, 1));
    rs.field("DownloadDate").setValue(QDateTime(QDate(2024, 3, 1), QTime(10, 30)));
    rs.field("NewsContent").setValue(QString(20000, QLatin1Char('x')));
    rs.field("favoratecategory").setValue("<Default>");
    rs.field("isFavorate").setValue(false);
    // An integer 1 is accepted for the flag and reads back as true.
    rs.field("isNew").setValue(1);
    rs.update();
    // After update the added record holds its key and the columns' defaults.
    const int id = rs.field("newsID").value().toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(rs.field("isDeleted").value(), QVariant(false)); // the default, read back
    EXPECT_EQ(rs.field("isNew").value(), QVariant(true));

    Recordset stored;
    stored.open(QStringLiteral("select * from news where newsID=%1").arg(id), cn, CursorType::Dynamic, LockType::Optimistic);
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(stored.field("newscontent").value().toString().size(), 20000);
    // A date written alone reads back as a date-time at midnight.
    EXPECT_EQ(stored.field("NewsDate").value().toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_TRUE(stored.field("category_ID").value().isNull());
    // The quote is doubled inside the SQL literal to match the stored URL.
    EXPECT_EQ(scalar("select 1 from news where URL='http://s/2024-03-01/a''b.htm'").toInt(), 1);

    // As the viewer marks it read.
    stored.field("isnew").setValue(false);
    stored.update();
    EXPECT_EQ(scalar(QStringLiteral("select isnew from news where newsID=%1").arg(id)), QVariant(false));
    // The long content is kept in news_content, one row for the one article, and it stays there
    // after the flag is updated.
    EXPECT_EQ(scalar("select count(1) from news_content").toInt(), 1);
}

TEST_F(NewsDbTest, MovingArticlesToAFavouriteUpdatesEveryRowAndRestoresDeletedOnes)
{
    const int a = add({.title = "a"});
    const int b = add({.title = "b"});
    // b is marked deleted, yet the query below has no isdeleted condition, so it still lists b.
    cn.execute(QStringLiteral("update news set isdeleted=1 ,datedeleted=now() where newsID in (%1)").arg(b));
    Recordset rs;
    rs.open(QStringLiteral("select * from news where newsID in (%1,%2)").arg(a).arg(b), cn, CursorType::Dynamic,
            LockType::Optimistic);
    for (; !rs.isEOF(); rs.moveNext()) {
        rs.field("favoratecategory").setValue("体育");
        rs.field("isDeleted").setValue(false);
        rs.field("isFavorate").setValue(true);
        rs.update();
    }
    EXPECT_EQ(scalar("select count(1) from news where isfavorate<>0 and isDeleted=0 and favoratecategory='体育'").toInt(), 2);
    // A true flag is stored as -1.
    EXPECT_EQ(scalar("select count(1) from news where isfavorate=-1").toInt(), 2);
}

TEST_F(NewsDbTest, AnEditIsWrittenWhenMovingOnAndFailsWhenTheRowIsGone)
{
    const int a = add({.title = "a"});
    add({.title = "b"});
    Recordset rs;
    // The recordset holds only the one column, and its first row is a.
    rs.open("select favoratecategory from news ", cn, CursorType::Dynamic, LockType::Optimistic);
    rs.field("favoratecategory").setValue("x");
    rs.moveNext(); // moving on writes the edit
    EXPECT_EQ(scalar(QStringLiteral("select favoratecategory from news where newsID=%1").arg(a)).toString(), "x");
    // Removes every row behind the recordset while the recordset is still on its current row.
    cn.execute("delete from news");
    rs.field("favoratecategory").setValue("y");
    EXPECT_EQ(errorNumber([&] { rs.update(); }), int(DataError::RowNotLocated));
    // Cancelling drops the failed edit. The field again shows the value it held before the edit.
    rs.cancelUpdate();
    EXPECT_EQ(rs.field("favoratecategory").value().toString(), "<Default>");
}

TEST_F(NewsDbTest, DeletingTheCurrentRecordInAWalkGoesOnWithTheNextOne)
{
    // The table already holds <Default>, as the walk below shows.
    for (const char* name : {"A", "B", "C"})
        cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory) values ('%1', 0)").arg(name));
    Recordset rs;
    rs.open("Select * from favoratecategory ", cn, CursorType::Dynamic, LockType::Optimistic);
    QStringList walked;
    for (; !rs.isEOF(); rs.moveNext()) {
        walked << rs.field("favoratecategory").value().toString();
        if (walked.last() == "A") {
            // The deleted row leaves the count at once but stays current until the next move.
            // moveNext then goes to B.
            rs.deleteRecord();
            rs.update();
            EXPECT_EQ(rs.recordCount(), 3);
            // Reading a field of the deleted current record throws.
            EXPECT_THROW(rs.field(0).value(), AppError);
        }
    }
    EXPECT_EQ(walked, QStringList({"<Default>", "A", "B", "C"}));
    EXPECT_EQ(scalar("select count(1) from favoratecategory").toInt(), 3);
}

TEST_F(NewsDbTest, RenameInsideATransactionIsUndoneByRollbackAndKeptByCommit)
{
    add({.title = "a", .favourite = "旧"});
    cn.execute("insert into favoratecategory (favoratecategory) values ('旧')");
    // Opens a transaction and renames the category both in its own table and in each article using
    // it. The caller ends the transaction.
    auto rename = [&](const QString& to) {
        cn.beginTrans();
        for (const char* sql : {"select favoratecategory from favoratecategory ", "select favoratecategory from news "}) {
            Recordset rs;
            rs.open(sql, cn, CursorType::Dynamic, LockType::Optimistic);
            for (; !rs.isEOF(); rs.moveNext())
                if (rs.field("favoratecategory").value().toString() == QStringLiteral("旧")) {
                    rs.field("favoratecategory").setValue(to);
                    rs.update();
                }
        }
    };
    rename("新");
    // Rollback undoes both renames.
    cn.rollbackTrans();
    EXPECT_EQ(scalar("select count(1) from news where favoratecategory='旧'").toInt(), 1);
    rename("新");
    cn.commitTrans();
    EXPECT_EQ(scalar("select count(1) from news where favoratecategory='新'").toInt(), 1);
    EXPECT_EQ(scalar("select count(1) from favoratecategory where favoratecategory='新'").toInt(), 1);
}

TEST_F(NewsDbTest, DateParameterCountsUnreadArticlesOfThatDay)
{
    add({.title = "a", .newsDate = QDate(2024, 3, 1)});
    add({.title = "b", .newsDate = QDate(2024, 3, 1)});
    add({.title = "c", .newsDate = QDate(2024, 3, 1), .isNew = false});
    add({.title = "d", .newsDate = QDate(2024, 3, 2)});
    // Rows a and b are unread on 3/1, c is read, and d is unread on 3/2.
    Command count(cn, "select count(1) from news where isnew<>0 and newsdate=?");
    // The parameter has a name but binds to the '?' by position.
    count.appendParameter("dteDate", QDate(2024, 3, 1));
    EXPECT_EQ(count.execute().field(0).value().toInt(), 2);
    // Parameter names ignore case, and a date-time at midnight matches the date 3/2.
    count.setParameterValue("DTEDATE", QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    EXPECT_EQ(count.execute().field(0).value().toInt(), 1);
    count.setParameterValue("dteDate", QDate(2024, 3, 3));
    EXPECT_EQ(count.execute().field(0).value().toInt(), 0);
    // Setting a name never appended throws.
    EXPECT_THROW(count.setParameterValue("other", 1), AppError);
}

TEST_F(NewsDbTest, RecordsAffectedCountsRowsOfViewsAndTables)
{
    for (int i = 0; i < 3; ++i)
        add({.title = "t", .categoryId = 7});
    long n = 0;
    cn.execute("update news set isfavorate=1 where category_ID=7", &n);
    EXPECT_EQ(n, 3);
    cn.execute("update news set isfavorate=1 where category_ID=8", &n);
    EXPECT_EQ(n, 0);
    // The category table starts empty, so this row is the only one the next two statements touch.
    cn.execute("insert into category (keyURL, web, category) values ('k1','w','c')", &n);
    EXPECT_EQ(n, 1);
    cn.execute("update category set checked=1", &n);
    EXPECT_EQ(n, 1);
    // k1 is not in the list, so its row is deleted.
    cn.execute("delete from category where keyurl not in ('k2')", &n);
    EXPECT_EQ(n, 1);
    cn.execute("delete from news", &n);
    EXPECT_EQ(n, 3);
    // A select reports -1 rows affected.
    cn.execute("select count(1) from news", &n);
    EXPECT_EQ(n, -1);
}

TEST_F(NewsDbTest, StatementErrorsNameTheStatement)
{
    add({.title = "a"});
    try {
        // The statement fails because the column does not exist.
        cn.execute("select nosuch from news");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), int(DataError::StatementFailed));
        // The error text names the statement that failed.
        EXPECT_TRUE(e.description().contains("select nosuch from news"));
    }
    // Two statements in one call are refused.
    EXPECT_THROW(cn.execute("select 1; select 2"), AppError);
    EXPECT_THROW(cn.execute("update news set newsID=99"), AppError);
}

// A list longer than the recordset keeps in memory: 20,000 articles, article i dated i days
// after 2000-01-01, so the by-date list holds them newest first.
class LongListTest : public NewsDbTest {
protected:
    // Article i is dated i days after 2000-01-01, all of them read, so the list is ordered by date
    // alone.
    static constexpr int kArticles = 20000;
    void SetUp() override
    {
        NewsDbTest::SetUp();
        // All inserts run in one transaction, committed before the list opens.
        cn.beginTrans();
        // The one command is reused, with its two parameters set again for each row.
        Command insert(cn, "insert into news (NewsTitle, NewsDate, isNew, favoratecategory) values (?,?,0,'<Default>')");
        insert.appendParameter("t", QVariant());
        insert.appendParameter("d", QVariant());
        for (int i = 0; i < kArticles; ++i) {
            insert.setParameterValue("t", QStringLiteral("t%1").arg(i));
            insert.setParameterValue("d", QDate(2000, 1, 1).addDays(i));
            insert.execute();
        }
        cn.commitTrans();
        list.open(byDateRoot, cn, CursorType::Keyset, LockType::Optimistic);
    }
    // The title at a position of the unfiltered list.
    static QString titleAt(int position) { return QStringLiteral("t%1").arg(kArticles - position); }
    Recordset list;
};

TEST_F(LongListTest, PositionsAnywhereReadTheirRowsAlsoAfterJumpingBack)
{
    // Jumps back and forth across the list, including the end, the middle and neighbouring
    // positions in both directions.
    const int positions[] = {1, 2, kArticles, kArticles / 2, 257, 256, 1, 19999, 300, kArticles};
    for (const int p : positions) {
        EXPECT_EQ(list.valueAt(p, 2).toString(), titleAt(p)) << p;
        EXPECT_EQ(list.valueAt(p, 3).toDate(), QDate(2000, 1, 1).addDays(kArticles - p)) << p;
        // In this unfiltered list each bookmark equals its position.
        EXPECT_EQ(list.bookmarkAt(p), p) << p;
    }
    EXPECT_EQ(list.recordCount(), kArticles);
    list.setBookmark(12345);
    EXPECT_EQ(list.absolutePosition(), 12345);
    EXPECT_EQ(list.field("NewsTitle").value().toString(), titleAt(12345));
    // Position 20001 is past the end.
    EXPECT_THROW(list.valueAt(kArticles + 1, 2), AppError);
}

TEST_F(LongListTest, ChangesMadeAfterOpeningShowOnlyAfterRequery)
{
    list.setAbsolutePosition(3);
    // Matches t5, t50 through t59 and t500 through t5999.
    cn.execute("update news set NewsTitle='x' where NewsTitle like 't5%'");
    // The highest id is the last insert, t19999, which is position 1.
    cn.execute("delete from news where newsID=(select max(newsID) from news)"); // the first row
    EXPECT_EQ(list.recordCount(), kArticles);
    // Position 15000 holds t5000, still showing the title read when the list opened.
    EXPECT_EQ(list.valueAt(kArticles - 5000, 2).toString(), "t5000");
    EXPECT_EQ(list.valueAt(1, 2).toString(), titleAt(1));

    list.requery();
    // Requery drops the deleted row and picks up the new titles.
    EXPECT_EQ(list.recordCount(), kArticles - 1);
    EXPECT_EQ(list.field("NewsTitle").value().toString(), titleAt(3)); // the same record, now second
    EXPECT_EQ(list.absolutePosition(), 2);
    // After the first row goes, position p holds t(19999 - p), so 14999 holds t5000, now x.
    EXPECT_EQ(list.valueAt(kArticles - 5001, 2).toString(), "x");
}

TEST_F(LongListTest, WalkingFilteringAndFindingCoverEveryRow)
{
    int walked = 0;
    for (list.moveFirst(); !list.isEOF(); list.moveNext())
        walked += list.field("NewsTitle").value().toString() == titleAt(walked + 1) ? 1 : 0;
    EXPECT_EQ(walked, kArticles);

    list.setFilter("NewsTitle like '*99*'");
    int expected = 0;
    for (int i = 0; i < kArticles; ++i)
        expected += QString::number(i).contains("99") ? 1 : 0;
    EXPECT_EQ(list.recordCount(), expected);
    list.setFilter("NewsTitle like '*99*'"); // a second filter reads the rows again from the start
    EXPECT_EQ(list.recordCount(), expected);
    // The current record is the first match, t19999.
    EXPECT_EQ(list.field("NewsTitle").value().toString(), "t19999");

    list.setFilter(QString());
    list.find("NewsTitle = 't5'");
    // The search from the current record finds t5 at position 19995.
    EXPECT_EQ(list.absolutePosition(), kArticles - 5);
}

namespace {

// Column 0 is NewsID in every query below.
QList<qint64> idsShown(Recordset& rs)
{
    QList<qint64> ids;
    for (int p = 1; p <= rs.recordCount(); ++p)
        ids << rs.valueAt(p, 0).toLongLong();
    return ids;
}

} // namespace

// Text filters on a list whose rows have a key are tested by the engine where the rows lie; a
// query without a key (rows from a subquery) is tested by the recordset itself. Both must show
// the same records for any criteria, also for characters that are special to the engine's LIKE
// and for letters whose case only the recordset folds.
TEST_F(NewsDbTest, FiltersTestedByTheEngineShowWhatTheRecordsetShows)
{
    // Titles with _, %, backslash, a quote, accented capitals, a line break and an empty string.
    for (const char* title : {"NBA 湖人", "nba_x", "50% off", "a\\b", "it's", "ÉCOLE", "école", "line\nbreak", "",
                              "abc_def", "abcXdef", "Ab"})
        add({.title = QString::fromUtf8(title)});
    // A row whose title is null.
    cn.execute("insert into news (NewsTitle, favoratecategory) values (null, '<Default>')");
    const char* const criteria[] = {
        "NewsTitle like '*nba*'", "NewsTitle like 'NBA*'", "NewsTitle like '*_*'", "NewsTitle like 'abc_def'",
        "NewsTitle like '*%'", "NewsTitle like '50%'", "NewsTitle like '*\\*'", "NewsTitle like '*''*'",
        "NewsTitle like '*école*'", "NewsTitle like '*É*'", "NewsTitle like ''", "NewsTitle like '**'",
        "NewsTitle like 'a*b'", "NewsTitle like '*line*break'", "NewsTitle like 'ab'",
        "(NewsTitle like '*a*' or NewsTitle like '*湖*') and NewsTitle like '*b*'",
        "NewsTitle like '*a*' and NewsID > 3", "NewsTitle = 'ab' or NewsTitle like '*湖人*'"};
    // The lists: plain, with a condition of their own (which must keep its OR to itself), with
    // a limit (which the filter must not change), ordered by a column number.
    const char* const queries[] = {
        "select NewsID, NewsTitle from news order by NewsID",
        "select NewsID, NewsTitle from news where NewsID < 5 or NewsID > 9 order by NewsTitle desc, NewsID",
        "select NewsID, NewsTitle from news order by NewsID desc limit 7",
        "select NewsID, NewsTitle from news where NewsID > 1 order by 2, 1",
    };
    for (const char* query : queries) {
        Recordset keyed;
        keyed.open(query, cn, CursorType::Keyset, LockType::Optimistic);
        Recordset unkeyed;
        // Wrapping the query in a subquery gives rows without a key. This one is opened without a
        // cursor or lock type.
        unkeyed.open(QStringLiteral("select * from (%1)").arg(query), cn);
        for (const char* c : criteria) {
            SCOPED_TRACE(std::string(query) + " / " + c);
            keyed.setFilter(c);
            unkeyed.setFilter(c);
            // Both must list the same ids in the same order.
            EXPECT_EQ(idsShown(keyed), idsShown(unkeyed));
        }
        keyed.setFilter(QString());
        // With the filter cleared, every row of the query is listed once.
        EXPECT_EQ(idsShown(keyed).size(), keyed.recordCount());
    }
}

// Records written back, deleted or added through the recordset after its query ran are tested
// with what they hold now; the others as the query read them.
TEST_F(LongListTest, AFilterSeesTheRecordsChangedThroughTheList)
{
    EXPECT_EQ(list.valueAt(kArticles / 2, 2).toString(), titleAt(kArticles / 2)); // the cursor stands inside
    // Position 1 is t19999, renamed to a title that still matches.
    list.setAbsolutePosition(1);
    list.field("NewsTitle").setValue("now 999");
    list.update();
    list.setAbsolutePosition(3);
    // Position 3 is t19997, renamed so it no longer matches.
    list.field("NewsTitle").setValue("t3 no longer");
    list.update();
    // Position 2, t19998, is deleted. The added record then comes last.
    list.setAbsolutePosition(2);
    list.deleteRecord();
    list.addNew();
    list.field("NewsTitle").setValue("added 999");
    list.update();
    // Changed outside the recordset, so the filter still sees t999 as the query read it.
    cn.execute("update news set NewsTitle='t999 changed elsewhere' where NewsTitle='t999'");

    list.setFilter("NewsTitle like '*999*'");
    QStringList shown;
    for (int p = 1; p <= list.recordCount(); ++p)
        shown << list.valueAt(p, 2).toString();
    QStringList expected = {"now 999"};
    // Positions 4 onward hold t19996 down to t0.
    for (int i = kArticles - 4; i >= 0; --i) // the first three records were changed
        if (QString::number(i).contains("999"))
            expected << QStringLiteral("t%1").arg(i);
    expected << "added 999";
    EXPECT_EQ(shown, expected);
}

TEST_F(ArticleListTest, FindWithAnyNumberOfWordsAndFiltersNestedTooDeep)
{
    QString words;
    // 150001 alternatives in all, and only the last one, 湖人, matches: two rows.
    for (int i = 0; i < 150000; ++i)
        words += QStringLiteral(" newsTitle like '*w%1*' or").arg(i);
    words += QStringLiteral(" newsTitle like '*湖人*'");
    list.setFilter(words);
    EXPECT_EQ(list.recordCount(), 2);

    const QString deep = QString(100, QLatin1Char('(')) + QStringLiteral("isnew=0") + QString(100, QLatin1Char(')'));
    // A hundred nested parentheses are accepted, and three rows are read.
    list.setFilter(deep);
    EXPECT_EQ(list.recordCount(), 3);
    const QString tooDeep = QString(100000, QLatin1Char('(')) + QStringLiteral("isnew=0") + QString(100000, QLatin1Char(')'));
    // A hundred thousand are refused as BadFilter.
    EXPECT_EQ(errorNumber([&] { list.setFilter(tooDeep); }), int(DataError::BadFilter));
}

TEST_F(NewsDbTest, WritesThroughTheNewsViewKeepPagesWithTheirRows)
{
    const int a = add({.title = "a", .content = "page a"});
    const int b = add({.title = "b", .content = "page b"});
    long n = 0;
    // Writes through news: flags, the page, quoted names and a delete. Each counts only the rows
    // it touches.
    const std::pair<QString, long> statements[] = {
        {QStringLiteral("update news set isnew=0, favoratecategory='体育' where newsID=%1").arg(a), 1},
        {QStringLiteral("update news set NewsContent='new page' where newsID=%1").arg(b), 1},
        {QStringLiteral("update \"news\" set \"isDeleted\"=1 where \"newsID\" in (%1,%2)").arg(a).arg(b), 2},
        {QStringLiteral("delete from news where newsID=%1").arg(a), 1},
    };
    for (const auto& [sql, affected] : statements) {
        cn.execute(sql, &n);
        EXPECT_EQ(n, affected) << sql.toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("select NewsContent from news where newsID=%1").arg(b)).toString(), "new page");
    EXPECT_EQ(scalar(QStringLiteral("select isdeleted from news where newsID=%1").arg(b)), QVariant(true));
    // Deleting a removed its page too. Only b's is left.
    EXPECT_EQ(scalar("select count(1) from news_content").toInt(), 1); // a's page went with its row
    // Deleting news_row rows also removes their pages.
    cn.execute("delete from news_row");
    EXPECT_EQ(scalar("select count(1) from news_content").toInt(), 0);
}

TEST_F(NewsDbTest, ADatabaseOfAnEarlierBuildIsUpgradedWhenItOpens)
{
    add({.title = "a"});
    // Drops the trigger, then closes and opens the database again.
    cn.execute("drop trigger news_row_delete");
    cn.close();
    OpenNewsDatabase(cn);
    cn.execute("delete from news_row");
    // After reopening, deleting rows clears their pages again.
    EXPECT_EQ(scalar("select count(1) from news_content").toInt(), 0);
}
