// The Jet functions and date serials, directly and as SQL sees them.
#include "support/NewsDbFixture.h"

#include "platform/DateSerial.h"
#include "platform/ErrorStyles.h"

#include <cmath>
#include <limits>

// Each serial is whole days counted from the epoch, plus the time of day as a fraction of 24
// hours. The 18:00 case adds 0.75 to its day count, and the noon cases add 0.5.
TEST(DateSerial, CountsDaysFrom18991230WithTheTimeAsFraction)
{
    struct Case { QDateTime moment; double serial; };
    // For the moment before the epoch, the whole part -1 names the day and .25 is its 06:00. The
    // serial is therefore -1.25, not the -0.75 that plain subtraction would give.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2003, 5, 12), QTime(18, 0)), 37753.75},
        {QDateTime(QDate(2024, 2, 29), QTime(12, 0)), 45351.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25}, // before the epoch the time still counts forward
    };
    // Every case is checked both ways: to a serial within double tolerance, and back to exactly
    // the same QDateTime.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(toDateSerial(c.moment), c.serial) << c.moment.toString().toStdString();
        EXPECT_EQ(fromDateSerial(c.serial), c.moment) << c.serial;
    }
    // A fraction this close to a whole day converts to the next day's midnight, not to a last
    // instant of the day before.
    EXPECT_EQ(fromDateSerial(37753.9999999999), QDateTime(QDate(2003, 5, 13), QTime(0, 0)));
}

// Exact halves go to the even neighbour (1.5 and 2.5 both give 2, -1.5 gives -2). Anything off the
// half goes to the nearer integer, so 37001.50001 gives 37002 and -2.6 gives -3.
TEST(JetFunctions, ClngTakesHalvesToTheEvenNumber)
{
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2},
                                            {37000.5, 37000}, {37001.5, 37002}, {37001.50001, 37002}, {-2.6, -3}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(jet::clng(in), out) << in;
    // 2147483648 is one past the largest int and throws. 2147483647.4 rounds down into range and
    // is accepted.
    EXPECT_THROW(jet::clng(2147483648.0), AppError);
    EXPECT_EQ(jet::clng(2147483647.4), 2147483647);
}

TEST(JetFunctions, DatepartReadsYearMonthDayAndRefusesOtherIntervals)
{
    // 23:59 checks that a late time does not push the day part forward.
    const double serial = toDateSerial(QDateTime(QDate(2003, 5, 12), QTime(23, 59)));
    EXPECT_EQ(jet::datepart("yyyy", serial), 2003);
    EXPECT_EQ(jet::datepart("m", serial), 5);
    // The interval letter matches regardless of case, so "D" reads the day.
    EXPECT_EQ(jet::datepart("D", serial), 12);
    EXPECT_THROW(jet::datepart("q", serial), AppError);
}

TEST_F(NewsDbTest, SqlCallsNowClngAndDatepartAsWritten)
{
    // now() reads this replaceable clock, and the fixture's TearDown puts the default back.
    jet::setClock([] { return QDateTime(QDate(2024, 3, 1), QTime(13, 0)); });
    // 45352 is the day's serial and 13:00 adds 13/24.
    EXPECT_DOUBLE_EQ(scalar("select now()").toDouble(), 45352.0 + 13.0 / 24);
    // 45352.54 has a fraction above .5, so clng rounds it up.
    EXPECT_EQ(scalar("select clng(now())").toInt(), 45353); // past noon: the next day's number
    EXPECT_EQ(scalar("select clng(2.5)").toInt(), 2);
    // A null argument gives null rather than an error.
    EXPECT_TRUE(scalar("select clng(null)").isNull());
    // The three parts combine as year*10000 + month*100 + day, so 2024, 3 and 1 give 20240301.
    EXPECT_EQ(scalar("select datepart('yyyy',now())*10000 + datepart('m', now())*100 + datepart('d',now())").toInt(), 20240301);
    // Text that is not a number is an error, not zero or null.
    EXPECT_THROW(scalar("select clng('abc')"), AppError);
    EXPECT_THROW(scalar("select datepart('w', now())"), AppError);
}

TEST_F(NewsDbTest, DateChildListFiltersWithDatepartOfNewsdate)
{
    add({.title = "a", .newsDate = QDate(2003, 5, 12)});
    add({.title = "b", .newsDate = QDate(2003, 5, 13)});
    add({.title = "c", .newsDate = QDate(2004, 5, 12)});
    Recordset rs;
    rs.open("select isnew, NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0 "
            "and datepart('yyyy',newsdate)=2003 and datepart('m', newsdate) =5 and datepart('d',newsdate)=12"
            " order by isnew, newsdate desc ",
            cn, CursorType::Keyset, LockType::Optimistic);
    // Only "a" matches: "b" differs in its day and "c" in its year.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("NewsTitle").value().toString(), "a");
    // A stored news date comes back as a date-time at midnight.
    EXPECT_EQ(rs.field("newsdate").value().toDateTime(), QDateTime(QDate(2003, 5, 12), QTime(0, 0)));
}

TEST(DateSerial, SerialsOutsideTheYears100To9999NameNoDate)
{
    // The cases include NaN and infinity as well as huge values and serials just one step past
    // either end.
    const double cases[] = {1e300, -1e300, 2958466.0, -657435.5, std::nan(""), std::numeric_limits<double>::infinity()};
    for (const double serial : cases) {
        EXPECT_FALSE(fromDateSerial(serial).isValid()) << serial;
        EXPECT_FALSE(dateOfSerial(serial).isValid()) << serial;
        // Out of range, datepart gives year 0 instead of throwing, which lets SQL filters treat
        // such rows as having no date.
        EXPECT_EQ(jet::datepart("yyyy", serial), 0) << serial;
    }
    // Both ends are inclusive: noon of the last day and 06:00 of the first day still convert.
    EXPECT_EQ(fromDateSerial(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    EXPECT_EQ(dateOfSerial(-657434.25), QDate(100, 1, 1));
}

TEST_F(NewsDbTest, AStoredDateFarOutOfRangeReadsAsNoDate)
{
    const int id = add({.title = "far"});
    // The value is written to news_row directly, storing a serial that no date can have.
    cn.execute(QStringLiteral("update news_row set NewsDate=1e300 where newsID=%1").arg(id));
    Recordset rs;
    rs.open(QStringLiteral("select NewsDate from news where newsID=%1").arg(id), cn, CursorType::Keyset, LockType::Optimistic);
    EXPECT_FALSE(rs.field("NewsDate").value().toDateTime().isValid());
    // That row is the only one whose year reads as 0.
    EXPECT_EQ(scalar(QStringLiteral("select count(1) from news where datepart('yyyy', newsdate)=0")).toInt(), 1);
}
