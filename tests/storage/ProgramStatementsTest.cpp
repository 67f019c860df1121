// Every SQL text the program runs, with its values filled in, against a delivered database with
// a few articles, categories and favourites: each statement must run as written through the data
// layer and give the rows, counts or changes the sample data calls for.
#include "support/NewsDbFixture.h"

namespace {

// Each value tells runStatement how to execute a statement and what it returns for comparison with
// the expected value.
enum class Run {
    Scalar,  // executed; the first field of the first row
    Rows,    // opened forward-only, read-only, walked to EOF; the rows seen
    Change,  // executed; the records affected
    Open,    // opened with a dynamic cursor and optimistic locking; the record count
    Add,     // opened like Open, then one record added
    Dated,   // a prepared command with one date parameter "dteDate" (value); the first field
};

// A row of the statement table. The check query is optional; an empty check skips the after-check.
struct Statement {
    QString sql;
    Run run;
    QVariant expected;
    // Open and Add: the field set on every record (Open) or on the new record (Add) and updated.
    QString field = {};
    // For Dated, this is the value bound to dteDate instead of a field value.
    QVariant value = {};
    // A query whose first field shows the statement's effect, and its value.
    QString check = {};
    QVariant checkValue = {};
};

// The sample: now() is 2024-03-05 10:00.
//   category 1 "http://a/nba/" ticked, 2 "http://a/cba/", 3 "http://b/old/" ticked
//   favourites "<Default>" and "湖人" (automatic filing)
//   news 1 cat 1 unread 03-01, URL with a quote      news 2 cat 1 read 03-02
//   news 3 cat 2 unread 03-01 in "湖人"               news 4 cat 3 unread 02-01, deleted 02-10
//   news 5 cat 1 read 03-02, deleted 03-04
const QString quotedUrl = QStringLiteral("http://a/nba/2024-03-01/o'neal.htm");

// Each parameter gets a fresh temporary folder and sample, so changes made by one statement never
// reach another.
class ProgramStatementsTest : public NewsDbTest, public ::testing::WithParamInterface<Statement> {
protected:
    void SetUp() override
    {
        NewsDbTest::SetUp();
        // With now() fixed, the purge statement's gaps are fixed too. News 4 was deleted 24 clng
        // days earlier and goes; news 5 was deleted 1 day earlier and stays, giving 1 change and 4
        // rows left.
        jet::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
        // The delivered file has no categories, so these rows get ids 1, 2 and 3 in insert order.
        cn.execute("insert into category (keyURL, web, category, checked) values ('http://a/nba/', 'SiteA', 'NBA', 1)");
        cn.execute("insert into category (keyURL, web, category, checked) values ('http://a/cba/', 'SiteA', 'CBA', 0)");
        cn.execute("insert into category (keyURL, web, category, checked) values ('http://b/old/', 'SiteB', 'Old', 1)");
        // autocategory 1 is stored as -1, which makes this the favourite with automatic filing.
        cn.execute("insert into favoratecategory (favoratecategory, autocategory, keytitle, keycontent) "
                   "values ('湖人', 1, '湖人 科比', '湖人')");
        // add gives newsIDs 1 to 5 in this order, and deleteAt and the statement table refer to
        // those ids.
        add({.title = "NBA 湖人胜", .newsDate = QDate(2024, 3, 1), .isNew = true, .categoryId = 1, .url = quotedUrl});
        add({.title = "NBA trade", .newsDate = QDate(2024, 3, 2), .isNew = false, .categoryId = 1});
        add({.title = "CBA 开幕", .newsDate = QDate(2024, 3, 1), .isNew = true, .categoryId = 2, .favourite = "湖人"});
        add({.title = "Old news", .newsDate = QDate(2024, 2, 1), .isNew = true, .categoryId = 3});
        add({.title = "Tennis", .newsDate = QDate(2024, 3, 2), .isNew = false, .categoryId = 1});
        // The deletion moment is bound as a parameter rather than taken from now(), so it can lie
        // before the fixed clock.
        deleteAt(4, QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
        deleteAt(5, QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
    }

    void deleteAt(int id, const QDateTime& moment)
    {
        // The id is put into the text, while the moment goes through the single ? parameter.
        Command del(cn, QStringLiteral("update news set isDeleted=1, dateDeleted=? where newsID=%1").arg(id));
        del.appendParameter(QString(), moment);
        del.execute();
    }

    // Runs the statement the way its callers do and returns what the row expects.
    QVariant runStatement(const Statement& s)
    {
        switch (s.run) {
        case Run::Scalar: return scalar(s.sql);
        case Run::Rows: {
            Recordset rs;
            rs.open(s.sql, cn, CursorType::ForwardOnly, LockType::ReadOnly);
            int rows = 0;
            for (; !rs.isEOF(); rs.moveNext())
                ++rows;
            return rows;
        }
        case Run::Change: {
            // -2 is a value no real affected count takes, so a call that never sets the count
            // cannot match an expected count by chance.
            long affected = -2;
            cn.execute(s.sql, &affected);
            // Converting to qlonglong makes sameValue compare the count as a number.
            return qlonglong(affected);
        }
        case Run::Open: {
            Recordset rs;
            rs.open(s.sql, cn, CursorType::Dynamic, LockType::Optimistic);
            // The count is taken before any edit, from the rows the open found.
            const int count = rs.recordCount();
            // An empty field means only the count is wanted. Otherwise every record is edited and
            // updated, which is how all 5 articles become "勇士".
            for (; !s.field.isEmpty() && !rs.isEOF(); rs.moveNext()) {
                rs.field(s.field).setValue(s.value);
                rs.update();
            }
            return count;
        }
        case Run::Dated: {
            Command command(cn, s.sql);
            // The parameter is named dteDate and its value is the row's QDate.
            command.appendParameter(QStringLiteral("dteDate"), s.value);
            return command.execute().field(0).value();
        }
        case Run::Add: {
            Recordset rs;
            rs.open(s.sql, cn, CursorType::Dynamic, LockType::Optimistic);
            // For "where 1=0" the count is 0. The new record then gets just the one field, and its
            // other columns take their defaults.
            const int count = rs.recordCount();
            rs.addNew();
            rs.field(s.field).setValue(s.value);
            rs.update();
            return count;
        }
        }
        // Returns a null QVariant for a Run value that no case handles.
        return {};
    }
};

// GoogleTest uses this to name each parameter by its SQL text in failure output.
void PrintTo(const Statement& s, std::ostream* os) { *os << s.sql.toStdString(); }

// Values compare as numbers when both are numbers, else as text.
bool sameValue(const QVariant& a, const QVariant& b)
{
    bool na = false, nb = false;
    const double da = a.toDouble(&na), db = b.toDouble(&nb);
    // Strings are excluded because QString converts to double whenever it looks numeric.
    if (na && nb && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da == db;
    return a.toString() == b.toString();
}

TEST_P(ProgramStatementsTest, RunsAsWritten)
{
    const Statement& s = GetParam();
    QVariant result;
    // A thrown AppError fails only this row, and the message reports its SQL.
    ASSERT_NO_THROW(result = runStatement(s)) << s.sql.toStdString();
    EXPECT_TRUE(sameValue(result, s.expected))
        << s.sql.toStdString() << "\n gave " << result.toString().toStdString() << ", expected "
        << s.expected.toString().toStdString();
    if (!s.check.isEmpty()) {
        // The check runs afterwards on the same connection, so it sees the statement's changes.
        const QVariant seen = scalar(s.check);
        EXPECT_TRUE(sameValue(seen, s.checkValue))
            << s.sql.toStdString() << "\n then " << s.check.toStdString() << " gave " << seen.toString().toStdString();
    }
}

// The expected values follow the sample. Unread and not deleted leaves news 1 and 3, so that count
// is 2; news 1, 2 and 3 carry two distinct dates, so the date list has 2 rows.
const Statement statements[] = {
    // The news table: duplicate test, category of a saved article, the date list.
    {"select 1 from news where URL='http://a/nba/2024-03-01/o''neal.htm'", Run::Rows, 1},
    {"select 1 from news where URL='http://a/nba/2024-03-01/other.htm'", Run::Rows, 0},
    {"select category_ID from category where keyURL='http://a/cba/'", Run::Scalar, 2},
    {"select distinct newsdate from news where isdeleted=0 order by newsdate desc ", Run::Rows, 2},
    {"select * from news where 1=0 ", Run::Add, 0, "NewsTitle", "新文章", "select count(1) from news where NewsTitle='新文章' and isDeleted=0", 1},

    // Deleting, restoring and filing articles.
    {"update news set isdeleted=1 ,datedeleted=now() where newsID in (1,2)", Run::Change, 2,
     {}, {}, "select count(1) from news where isdeleted=-1 and clng(datedeleted)=clng(now())", 2},
    {"update news set isdeleted=0 where newsid=5", Run::Change, 1, {}, {}, "select isDeleted from news where newsID=5", 0},
    {"update news set isdeleted=0 where newsid in (4,5)", Run::Change, 2, {}, {}, "select count(1) from news where isdeleted<>0", 0},
    {"update news set isfavorate=1 where category_ID=3", Run::Change, 1, {}, {}, "select count(1) from news where newsID=4 and isFavorate=-1", 1},
    {"select newstitle from news where newsid in (1,3)", Run::Rows, 2},
    {"select * from news where newsID in (1,2)", Run::Open, 2, "favoratecategory", "湖人",
     "select count(1) from news where favoratecategory='湖人'", 3},
    {"select * from news where newsID=5", Run::Open, 1, "isDeleted", false, "select isDeleted from news where newsID=5", 0},
    {"select * from news where newsID=3", Run::Open, 1, "isnew", false, "select isNew from news where newsID=3", 0},
    {"delete from news where isdeleted<>0 and clng(now())-clng(datedeleted)>10 ", Run::Change, 1,
     {}, {}, "select count(1) from news", 4},

    // Yes/no columns store -1 for any value other than 0, however it is written.
    {"update news set isnew=true where newsID=2", Run::Change, 1, {}, {}, "select count(1) from news where newsID=2 and isNew=-1", 1},
    {"update news set isnew=false where newsID=1", Run::Change, 1, {}, {}, "select count(1) from news where newsID=1 and isNew=0", 1},
    {"select * from news where newsID=2", Run::Open, 1, "isnew", 5, "select count(1) from news where newsID=2 and isNew=-1", 1},
    {"select * from news where newsID=2", Run::Open, 1, "isnew", "True", "select count(1) from news where newsID=2 and isNew=-1", 1},
    {"select * from news where newsID=1", Run::Open, 1, "isnew", "False", "select count(1) from news where newsID=1 and isNew=0", 1},
    {"select * from news where newsID=1", Run::Open, 1, "isnew", "0", "select count(1) from news where newsID=1 and isNew=0", 1},
    {"select * from news where 1=0 ", Run::Add, 0, "isFavorate", 1, "select count(1) from news where isFavorate=-1", 2},
    {"select * from category where 1=0 ", Run::Add, 0, "checked", 2.5, "select count(1) from category where checked=-1", 3},

    // Categories.
    {"select * from category where keyURL='http://a/new/'", Run::Add, 0, "keyURL", "http://a/new/",
     "select count(1) from category where keyURL='http://a/new/'", 1},
    {"select * from category where keyURL='http://a/nba/'", Run::Open, 1, "category", "NBA 新闻",
     "select category from category where category_ID=1", "NBA 新闻"},
    {"select * from category where checked<>0 ", Run::Rows, 2},
    {"select checked from category where keyurl='http://a/cba/'", Run::Scalar, false},
    {"select checked from category where keyURL='http://a/cba/'", Run::Open, 1, "checked", true,
     "select count(1) from category where category_ID=2 and checked=-1", 1},
    {"select * from category where keyurl not in ('http://a/nba/','http://a/cba/')", Run::Rows, 1},
    {"delete from category where keyurl not in ('http://a/nba/','http://a/cba/')", Run::Change, 1,
     {}, {}, "select count(1) from category", 2},

    // Unread counts of the tree.
    {"select count(1) from news where isnew<>0 and isFavorate<>0 and isDeleted=0 and favoratecategory='湖人'", Run::Scalar, 1},
    {"select count(1) from news where isnew<>0 and isDeleted<>0 ", Run::Scalar, 1},
    {"select count(1) from news where isnew<>0 and isFavorate=0 and isdeleted=0 and category_ID=(select category_ID from category where keyUrl='http://a/nba/')",
     Run::Scalar, 1},
    {"Select count(1) from news where isnew<>0 and isdeleted=0", Run::Scalar, 2},
    {"select count(1) from news where isnew<>0 and newsdate=?", Run::Dated, 2, {}, QDate(2024, 3, 1)},

    // The lists of the grid.
    {"select isnew,NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0  order by isnew , newsdate desc ", Run::Open, 3},
    {"select isnew, NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0 and datepart('yyyy',newsdate)=2024 and datepart('m', newsdate) =3 and datepart('d',newsdate)=1 order by isnew, newsdate desc ",
     Run::Open, 2},
    {"select isnew, NewsID, NewsTitle,NewsDate,dateDeleted from news where isfavorate<>0 and isDeleted=0 and favoratecategory='湖人'  order by isnew, newsdate desc ",
     Run::Open, 1},
    {"select isnew,NewsID, NewsTitle,NewsDate, dateDeleted from news where isdeleted<>0 order by isnew, newsdate, datedeleted desc ", Run::Open, 2},
    {"select isnew,NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0 and isfavorate=0 and category_ID=(select category_ID from category where keyurl='http://a/nba/') order by isnew, newsdate desc",
     Run::Open, 2},

    // Favourite categories.
    {"select distinct FavorateCategory from FavorateCategory order by favoratecategory ", Run::Rows, 2},
    {"select * from favoratecategory where autoCategory<>0 ", Run::Rows, 1},
    {"update favoratecategory set autocategory=0 where favoratecategory='湖人'", Run::Change, 1,
     {}, {}, "select autocategory from favoratecategory where favoratecategory='湖人'", 0},
    {"update favoratecategory set autocategory=1 where favoratecategory='<Default>'", Run::Change, 1,
     {}, {}, "select count(1) from favoratecategory where favoratecategory='<Default>' and autocategory=-1", 1},
    {"select * from favoratecategory where favoratecategory='湖人'", Run::Rows, 1},
    {"update favoratecategory set keycontent='湖人 球' where favoratecategory='湖人'", Run::Change, 1,
     {}, {}, "select keycontent from favoratecategory where favoratecategory='湖人'", "湖人 球"},
    {"update favoratecategory set keytitle='湖人 詹姆斯' where favoratecategory='湖人' ", Run::Change, 1,
     {}, {}, "select keytitle from favoratecategory where favoratecategory='湖人'", "湖人 詹姆斯"},
    {"select favoratecategory from favoratecategory ", Run::Open, 2},
    {"select favoratecategory from news ", Run::Open, 5, "favoratecategory", "勇士",
     "select count(1) from news where favoratecategory='勇士'", 5},
    {"Select * from favoratecategory ", Run::Open, 2},
    {"Select * from favoratecategory", Run::Open, 2},

    // The definition texts.
    {"select ad from baseinfo", Run::Rows, 1},
    {"select Ver, Ad from BaseInfo", Run::Open, 1, "Ad", "<ad/>", "select Ad from BaseInfo", "<ad/>"},
    {"select Nav from BaseInfo", Run::Open, 1, "Nav", "<nav/>", "select Nav from BaseInfo", "<nav/>"},
    {"select Ver, Nav from BaseInfo", Run::Open, 1, "Ver", "<ver/>", "select Ver from BaseInfo", "<ver/>"},
    {"select VerNum, Ver from baseinfo", Run::Open, 1, "VerNum", "<vn/>", "select VerNum from BaseInfo", "<vn/>"},
    {"select VerNum from BaseInfo", Run::Rows, 1},
};

// ValuesIn makes one test instance per element of the statement table.
INSTANTIATE_TEST_SUITE_P(EveryStatement, ProgramStatementsTest, ::testing::ValuesIn(statements));


} // namespace
