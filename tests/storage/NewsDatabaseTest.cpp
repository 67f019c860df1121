// The delivered sports.inf, its connection string and password, yes/no columns and the purge.
#include "support/NewsDbFixture.h"

#include "platform/DataErrors.h"
#include "platform/DatabasePassword.h"
#include "storage/Main.h"
#include "storage/ShippedDefinitions.h"

#include <QFile>

#include <utility>
#include <vector>

#include <sqlite3.h>

namespace {

// The Jet provider prefix; callers append a file path and, when wanted, a password part.
const QString jetSource = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");

// Returns 0 when the open succeeds, otherwise the AppError number. A failed open must leave the
// connection closed.
int openError(const QString& connectionString)
{
    Connection cn;
    try {
        cn.open(connectionString);
    } catch (const AppError& e) {
        EXPECT_FALSE(cn.isOpen());
        return e.number();
    }
    return 0;
}

} // namespace

// The folder and "sports.inf" are joined with repeated slashes collapsed, so "//srv//news//"
// becomes "/srv/news/sports.inf" and "/" becomes "/sports.inf".
TEST(NewsDatabasePath, IsTheProgramFolderWithOneSlashBeforeTheFileName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/sports.inf"},
        {"/opt/velmora", "/opt/velmora/sports.inf"},
        {"/opt/velmora/", "/opt/velmora/sports.inf"},
        {"//srv//news//", "/srv/news/sports.inf"},
    };
    for (const auto& [folder, path] : cases) {
        gbl::setProgramFolder(folder);
        EXPECT_EQ(newsdb::path(), path) << folder;
    }
    gbl::setProgramFolder("/opt/velmora");
    // The expected text is compared exactly, including the casing of each key.
    EXPECT_EQ(newsdb::connectionString(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/velmora/sports.inf;"
                                          "Jet OlEDB:DataBase password=pelkawistrunombafedo;Persist Security Info=true");
}

TEST_F(NewsDbTest, DeliveredFileHoldsTheFourTablesOneBaseInfoRowAndTheDefaultFavourite)
{
    Recordset base = cn.execute("select VerNum, Ver, Nav, Ad from BaseInfo");
    ASSERT_EQ(base.recordCount(), 1);
    for (const char* column : {"VerNum", "Ver", "Nav", "Ad"})
        EXPECT_EQ(base.field(column).value().toString(), shippedDefinitionText(column)) << column;
    Recordset fav = cn.execute("select * from favoratecategory");
    ASSERT_EQ(fav.recordCount(), 1);
    EXPECT_EQ(fav.field("FavorateCategory").value().toString(), "<Default>");
    EXPECT_EQ(fav.field("autoCategory").value(), QVariant(false));
    EXPECT_EQ(scalar("select count(1) from news").toInt(), 0);
    EXPECT_EQ(scalar("select count(1) from category").toInt(), 0);
    const QStringList newsColumns = {"newsID", "category_ID", "URL", "NewsTitle", "NewsDate", "DownloadDate", "NewsContent",
                                     "isNew", "isDeleted", "dateDeleted", "isFavorate", "favoratecategory"};
    // A select that matches no row still yields the column names, in table order, without reading
    // any data.
    Recordset empty = cn.execute("select * from news where 1=0 ");
    QStringList names;
    for (int i = 0; i < empty.fieldCount(); ++i)
        names << empty.field(i).name();
    EXPECT_EQ(names, newsColumns);

    // The connection is closed before the creation attempt, so the refusal comes from the file
    // already existing. Reopening afterwards shows the file was left intact.
    cn.close();
    EXPECT_THROW(createDeliveredDatabase(newsdb::path()), AppError); // never over an existing file
    OpenNewsDatabase(cn);
    EXPECT_EQ(scalar("select count(1) from BaseInfo").toInt(), 1);
}

TEST_F(NewsDbTest, OpeningFailsClearlyForAnotherPasswordAMissingFileOrAFileThatIsNoDatabase)
{
    const QString path = newsdb::path();
    // The password here lacks its last character. Leaving the password part out entirely gives the
    // same NotValidPassword error.
    EXPECT_EQ(openError(jetSource + path + ";Jet OLEDB:Database Password=pelkawistrunombafed"), int(DataError::NotValidPassword));
    EXPECT_EQ(openError(jetSource + path), int(DataError::NotValidPassword));
    // A provider other than Jet fails with ProviderNotFound, even with the right file and
    // password.
    EXPECT_EQ(openError("Provider=SQLOLEDB;Data Source=" + path + ";Jet OLEDB:Database Password=pelkawistrunombafedo"),
              int(DataError::ProviderNotFound));
    EXPECT_EQ(openError(jetSource + dir.filePath("missing.inf")), int(DataError::FileNotFound));
    // An empty file and a file of plain text are both rejected as an unrecognized format, not as a
    // missing file or a wrong password.
    for (const QByteArray& content : {QByteArray(), QByteArray("not a database, just some text of a page")}) {
        QFile other(dir.filePath("other.inf"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
        other.write(content);
        other.close();
        EXPECT_EQ(openError(jetSource + other.fileName()), int(DataError::UnrecognizedFormat)) << content.constData();
    }
    try {
        Connection c;
        c.open(jetSource + path + ";Jet OLEDB:Database Password=wrong");
    } catch (const AppError& e) {
        // The description text is checked as well as the number.
        EXPECT_EQ(e.description(), "Not a valid password.");
    }
}

// Opening a file switches it to write-ahead logging, a change to the file: a file whose password
// does not match, or one this program did not make, is left in the journal mode it had.
TEST(NewsDatabaseOpen, OnlyAMatchingFileOfThisProgramIsSwitchedToWriteAheadLogging)
{
    // Each case builds a bare SQLite file, optionally records a password in it, closes it, opens
    // it through Connection, and then reads the file header.
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* recordedPassword; // null: no password record (a file of another program)
        const char* openedWith;
        bool opens;
        char journalByte; // byte 18 of the header: 1 rollback journal, 2 write-ahead log
    } cases[] = {
        {"another password", "other", "pelkawistrunombafedo", false, 1},
        {"a file of another program", nullptr, "pelkawistrunombafedo", true, 1},
        {"the matching password", "pelkawistrunombafedo", "pelkawistrunombafedo", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".inf");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // A fresh SQLite file stays empty until its first write. Creating a table makes the header
        // exist before Connection opens the file.
        ASSERT_EQ(sqlite3_exec(db, "create table t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
        if (c.recordedPassword)
            recordPassword(db, QString::fromLatin1(c.recordedPassword));
        // The file is closed first, so any change to the header afterwards comes from
        // Connection::open.
        sqlite3_close(db);

        // A file without a password record still opens, while a recorded password that differs is
        // refused.
        EXPECT_EQ(openError(jetSource + path + ";Jet OLEDB:Database Password=" + c.openedWith),
                  c.opens ? 0 : int(DataError::NotValidPassword));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Reading 19 bytes is enough to reach index 18.
        EXPECT_EQ(file.read(19).at(18), c.journalByte);
    }
}

// A NUL inside a statement must not end it early, so that the rest is silently dropped.
TEST_F(NewsDbTest, AStatementHoldingANulIsRefusedNotCutShort)
{
    // Two rows are inserted, so a statement cut at the NUL would delete 'a' and leave a count of
    // 1.
    cn.execute("insert into category (keyURL, web, category, checked) values ('a', 'w', 'c', 0)");
    cn.execute("insert into category (keyURL, web, category, checked) values ('b', 'w', 'c', 0)");
    // Read whole, the tail " and 1=0" makes the delete match nothing. Only a statement cut at the
    // NUL would remove row 'a'.
    const QString cut = QStringLiteral("delete from category where keyurl='a'") + QChar(0) + QStringLiteral(" and 1=0");
    EXPECT_THROW(cn.execute(cut), AppError);
    EXPECT_EQ(cn.execute("select count(*) from category").field(0).value().toInt(), 2);
}

TEST_F(NewsDbTest, ThePasswordIsRecordedAsASaltedHashNotAsText)
{
    // The connection is closed so the file contents settle before they are scanned.
    cn.close();
    for (const QString& file : {newsdb::path(), newsdb::path() + "-wal"}) {
        QFile f(file);
        // The "-wal" file may not exist after closing; a file that cannot be opened is skipped.
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = f.readAll();
            EXPECT_FALSE(bytes.contains("pelkawistrunombafedo"));
            // The password is searched for both as plain text and as the hex of its UTF-8 bytes.
            EXPECT_FALSE(bytes.contains(QString("pelkawistrunombafedo").toUtf8().toHex()));
        }
    }
}

TEST(NewsDatabaseOpen, AFolderWhoseNameHoldsASemicolonStillOpens)
{
    QTemporaryDir dir;
    // A semicolon in the path also separates key=value pairs in the connection string. The test
    // shows such a folder still opens.
    const QString folder = dir.filePath("news;data");
    ASSERT_TRUE(QDir().mkpath(folder));
    gbl::setProgramFolder(folder);
    createDeliveredDatabase(newsdb::path());
    Connection cn;
    OpenNewsDatabase(cn);
    EXPECT_TRUE(cn.isOpen());
}

TEST_F(NewsDbTest, YesNoColumnsHoldMinusOneOrZeroWhateverIsWritten)
{
    const int id = add({.title = "a"});
    // Each pair is a written value and what must be stored: any non-zero value, including 5 and
    // 0.5, becomes -1, while 0 and null become 0.
    const std::pair<const char*, int> writes[] = {{"1", -1}, {"5", -1}, {"0", 0}, {"null", 0}, {"-1", -1}, {"0.5", -1}};
    for (const auto& [value, stored] : writes) {
        // The same value goes to two yes/no columns at once, and the check requires both to hold
        // the stored value.
        cn.execute(QStringLiteral("update news set isnew=%1, isDeleted=%1 where newsID=%2").arg(value).arg(id));
        EXPECT_EQ(scalar(QStringLiteral("select count(1) from news where isnew=%1 and isdeleted=%1").arg(stored)).toInt(), 1) << value;
    }
    cn.execute("insert into category (keyURL, web, category, checked) values ('k', 'w', 'c', 7)");
    EXPECT_EQ(scalar("select count(1) from category where checked=-1").toInt(), 1);
    // A yes/no column reads back as a bool, so the stored -1 appears as true.
    EXPECT_EQ(scalar("select checked from category"), QVariant(true));
    Recordset rs;
    rs.open("select checked from category where keyURL='k'", cn, CursorType::Dynamic, LockType::Optimistic);
    // Writing false through an updatable recordset stores 0, just as SQL updates do.
    rs.field("checked").setValue(false);
    rs.update();
    EXPECT_EQ(scalar("select count(1) from category where checked=0").toInt(), 1);
    cn.execute("update favoratecategory set autocategory=1 where favoratecategory='<Default>'");
    // autocategory follows the same rule, and the test after it shows "<>0" matches the stored -1.
    EXPECT_EQ(scalar("select count(1) from favoratecategory where autocategory=-1").toInt(), 1);
    EXPECT_EQ(scalar("select count(1) from favoratecategory where autoCategory<>0 ").toInt(), 1);
}

TEST_F(NewsDbTest, OrderByIsnewPutsUnreadFirst)
{
    add({.title = "read", .newsDate = QDate(2024, 3, 5), .isNew = false});
    add({.title = "unread", .newsDate = QDate(2024, 3, 1), .isNew = true});
    // Unread is stored as -1 and read as 0, so ascending isnew puts unread first. Here that
    // overrides the later date of the read article.
    Recordset rs = cn.execute("select isnew, NewsTitle from news order by isnew, newsdate desc ");
    EXPECT_EQ(rs.field("NewsTitle").value().toString(), "unread");
    EXPECT_EQ(rs.field("isnew").value(), QVariant(true));
}

class PurgeTest : public NewsDbTest {
protected:
    // Moments are day offsets from a fixed start day at whole hours.
    static QDateTime at(int day, int hour) { return QDateTime(QDate(2024, 3, 1).addDays(day), QTime(hour, 0)); }
    void setNow(const QDateTime& t) { jet::setClock([t] { return t; }); }

    // Deletes the article the way the delete command does, at the given moment.
    void deleteAt(int id, const QDateTime& t)
    {
        setNow(t);
        // now() gives the deletion time from the clock set just before.
        cn.execute(QStringLiteral("update news set isdeleted=1 ,datedeleted=now() where newsID in (%1)").arg(id));
    }

    // Runs the unload steps at the given moment on a shared connection of its own; true when
    // the article is still stored afterwards.
    bool survivesExitAt(int id, const QDateTime& t)
    {
        setNow(t);
        // The shared connection is a fresh heap object. UnloadNewsDatabase runs the purge,
        // releases it and sets the global back to null.
        gbl::cnNews = new Connection;
        OpenNewsDatabase(*gbl::cnNews);
        UnloadNewsDatabase();
        EXPECT_EQ(gbl::cnNews, nullptr);
        // The count is read through the fixture's own connection, which stays open across the
        // unload.
        return scalar(QStringLiteral("select count(1) from news where newsID=%1").arg(id)).toInt() == 1;
    }
};

// The cases fit a purge on clng(now()) - clng(datedeleted) > 10. A 09:00 deletion has clng day 0;
// an exit at 13:00 on day 10 has clng day 11, a gap of 11, so the article goes; at 11:00 the gap
// is 10, so it stays. A 13:00 deletion rounds up to day 1, which moves every boundary one day
// later.
TEST_F(PurgeTest, DeletedBeforeNoonOnDayDGoesFromNoonOfDayDPlus10)
{
    struct Case { int deletedHour; int exitDay; int exitHour; bool kept; };
    const Case cases[] = {
        {9, 10, 11, true}, {9, 10, 13, false}, {9, 9, 23, true},
        {13, 11, 11, true}, {13, 11, 13, false}, {13, 10, 23, true},
    };
    for (const Case& c : cases) {
        // Each case adds a new article, so earlier cases cannot affect the count, which is taken
        // per id.
        const int id = add({.title = "x"});
        deleteAt(id, at(0, c.deletedHour));
        EXPECT_EQ(survivesExitAt(id, at(c.exitDay, c.exitHour)), c.kept)
            << "deleted " << c.deletedHour << ":00, exit day " << c.exitDay << " " << c.exitHour << ":00";
    }
}

TEST_F(PurgeTest, RestoredArticlesAndArticlesNeverDeletedStay)
{
    const int restored = add({.title = "restored"});
    const int kept = add({.title = "kept"});
    deleteAt(restored, at(0, 9));
    // Restoring clears isdeleted but leaves datedeleted set. The purge still skips the row, even
    // 400 days later.
    cn.execute(QStringLiteral("update news set isdeleted=0 where newsid=%1").arg(restored));
    EXPECT_TRUE(survivesExitAt(restored, at(400, 13)));
    EXPECT_TRUE(survivesExitAt(kept, at(400, 13)));
    // Both articles' pages are still stored.
    EXPECT_EQ(scalar("select count(1) from news_content").toInt(), 2);
}

TEST_F(PurgeTest, APurgedArticleTakesItsPageWith)
{
    const int id = add({.title = "x"});
    deleteAt(id, at(0, 9));
    EXPECT_FALSE(survivesExitAt(id, at(20, 9)));
    // Removing the article also removed its row in news_content.
    EXPECT_EQ(scalar("select count(1) from news_content").toInt(), 0);
}

// Statements that compare or sort addresses and names, with the result each must give.
using TextCases = std::vector<std::pair<const char*, QString>>;

class TextCaseTest : public NewsDbTest {
protected:
    // Each query's first field is compared as text with the expected string.
    void expectResults(const TextCases& cases)
    {
        for (const auto& [sql, expected] : cases)
            EXPECT_EQ(scalar(QString::fromLatin1(sql)).toString(), expected) << sql;
    }
    // Distinct names are sorted and then joined with "|", so the joined string shows the order the
    // collation gives.
    const char* favouritesInOrder = "select group_concat(favoratecategory, '|') from (select distinct FavorateCategory "
                                    "from FavorateCategory order by favoratecategory)";
};

TEST_F(TextCaseTest, AddressesAndNamesCompareAndSortWithoutRegardToLetterCase)
{
    add({.favourite = "Lakers", .url = "http://s.test/a.htm"});
    cn.execute("insert into category (category_ID, keyURL, web, category) values (2, 'http://s.test/nba/', 'Site A', 'NBA')");
    for (const char* name : {"zed", "alpha", "Lakers"})
        cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('%1')").arg(name));
    expectResults({
        {"select count(1) from news where URL='HTTP://S.TEST/A.HTM'", "1"},
        {"select count(1) from news where favoratecategory='LAKERS'", "1"},
        {"select category_ID from category where keyURL='http://S.test/NBA/'", "2"},
        {"select count(1) from category where keyurl not in ('HTTP://s.test/nba/')", "0"},
        {"select count(1) from category where web='site a' and category='nba'", "1"},
        {favouritesInOrder, "<Default>|alpha|Lakers|zed"},
    });
    // 'alpha' already exists, so 'ALPHA' is refused as a duplicate.
    EXPECT_THROW(cn.execute("insert into favoratecategory (favoratecategory) values ('ALPHA')"), AppError);
}

// A database of the previous build: the same schema with case-sensitive text columns and
// user_version 0, holding rows; the first open rebuilds it in place and nothing is lost.
class EarlierBuildDbTest : public TextCaseTest {
protected:
    void SetUp() override
    {
        TextCaseTest::SetUp();
        // writable_schema allows sqlite_master to be edited in place. Reopening makes the
        // connection parse the altered schema.
        cn.execute("pragma writable_schema=1");
        cn.execute("update sqlite_master set sql=replace(sql, ' collate nocase', '') where type='table'");
        cn.execute("pragma writable_schema=0");
        // user_version 0 marks the file as one that still needs rebuilding.
        cn.execute("pragma user_version=0");
        cn.close();
        cn.open(newsdb::connectionString());
        // A plain Connection::open leaves the old schema as it is, so the rebuild can only come
        // from OpenNewsDatabase.
        ASSERT_EQ(scalar("select count(1) from sqlite_master where sql like '%collate nocase%'").toInt(), 0);
    }
    // The schema's views, triggers and indexes with their texts, and the planner's rows.
    QString schemaObjects()
    {
        // Views, triggers and indexes are listed with their SQL in name order, followed by the
        // sqlite_stat1 rows. typeof(idx) tells a real null index name apart from the literal
        // "(table)".
        return scalar("select group_concat(type || name || coalesce(sql, ''), '|') from "
                      "(select * from sqlite_master where type<>'table' order by name)").toString()
            + scalar("select group_concat(tbl || coalesce(idx, '(table)') || typeof(idx) || stat, '|') from "
                     "(select * from sqlite_stat1 order by tbl, idx)").toString();
    }
};

TEST_F(EarlierBuildDbTest, IsRebuiltAtItsFirstOpenKeepingRowsIdsAndSchemaObjects)
{
    // Rows as the previous build let them be: one address in two letter cases, two favourite
    // names that differ only in case, a removed category whose id must not come back.
    add({.favourite = "Lakers", .url = "http://s.test/a.htm"});
    // The second article's URL and favourite differ from the first's only in letter case.
    const int second = add({.favourite = "lakers", .url = "http://s.test/A.htm"});
    cn.execute("insert into category (category_ID, keyURL, web, category, checked) values "
               "(2, 'http://s.test/nba/', 'Site A', 'NBA', 1), (9, 'http://s.test/gone/', 'Site A', 'x', 0)");
    // Deleting id 9 leaves the id counter at 9, so the next category must get 10, not reuse 9.
    cn.execute("delete from category where category_ID=9");
    for (const char* name : {"zed", "alpha", "Lakers", "lakers"})
        cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory, keytitle) values ('%1', '%1 words')").arg(name));
    // Taken before the rebuild, to be compared with the same listing after it.
    const QString objects = schemaObjects();

    cn.close();
    // user_version 0 makes this open rebuild the tables; afterwards the version reads 1.
    OpenNewsDatabase(cn);
    expectResults({
        {"pragma integrity_check", "ok"},
        {"pragma user_version", "1"},
        {"select count(1) from news where URL='HTTP://S.TEST/A.HTM'", "2"},
        {"select group_concat(URL || NewsContent, '|') from news", "http://s.test/a.htm<html>page</html>|http://s.test/A.htm<html>page</html>"},
        {"select category_ID from category where keyURL='http://S.test/NBA/' and checked<>0", "2"},
        // The second "lakers" keeps its keywords and its article under a name of its own.
        {"select keytitle from favoratecategory where favoratecategory='LAKERS (2)'", "lakers words"},
        {"select group_concat(newsID || favoratecategory) from news where favoratecategory like 'lakers%'",
         QStringLiteral("%1Lakers,%2lakers (2)").arg(second - 1).arg(second)},
        {favouritesInOrder, "<Default>|alpha|Lakers|lakers (2)|zed"},
    });
    // The rebuild recreates every view, trigger, index and planner row exactly.
    EXPECT_EQ(schemaObjects(), objects);

    // The triggers still work: new ids follow the old counters, yes/no values are normalised,
    // a deleted row takes its page.
    cn.execute("insert into category (keyURL) values ('http://s.test/new/')");
    // The id continues from 9 to 10, as the old counter requires.
    EXPECT_EQ(scalar("select max(category_ID) from category").toInt(), 10);
    const int third = add({.url = "http://s.test/b.htm"});
    EXPECT_EQ(third, second + 1);
    // add writes isNew as 1 through the news view, and news_row holds -1.
    EXPECT_EQ(scalar(QStringLiteral("select count(1) from news_row where newsID=%1 and isNew=-1").arg(third)).toInt(), 1);
    cn.execute("delete from news_row");
    // Deleting from news_row directly still removes the pages.
    EXPECT_EQ(scalar("select count(1) from news_content").toInt(), 0);

    cn.close();
    // With user_version now 1, this open rebuilds nothing and the listing is unchanged.
    OpenNewsDatabase(cn); // a second open changes nothing
    EXPECT_EQ(schemaObjects(), objects);
}
