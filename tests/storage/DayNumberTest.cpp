// clng() of a date as the purge uses it: the nearest whole day number on the time line, a moment
// exactly at noon going to the even day number, before 1899-12-30 as after it.
#include "support/NewsDbFixture.h"

#include "platform/DateSerial.h"

namespace {

struct DayCase {
    QDateTime moment;
    int day;
};

const DayCase dayCases[] = {
    {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
    {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0},  // halfway between 0 and 1: even
    {QDateTime(QDate(1899, 12, 31), QTime(12, 0)), 2},  // halfway between 1 and 2: even
    {QDateTime(QDate(2024, 3, 1), QTime(11, 59)), 45352},
    {QDateTime(QDate(2024, 3, 1), QTime(12, 0)), 45352}, // 45352.5: even
    {QDateTime(QDate(2024, 3, 2), QTime(12, 0)), 45354}, // 45353.5: even
    {QDateTime(QDate(2024, 3, 1), QTime(12, 1)), 45353},
    {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1},
    {QDateTime(QDate(1899, 12, 29), QTime(12, 0)), 0},   // halfway between -1 and 0: even
    {QDateTime(QDate(1899, 12, 29), QTime(18, 0)), 0},   // six hours before day 0
    {QDateTime(QDate(1899, 12, 28), QTime(12, 0)), -2},  // halfway between -2 and -1: even
    {QDateTime(QDate(1899, 12, 28), QTime(13, 0)), -1},
    {QDateTime(QDate(1899, 12, 27), QTime(12, 0)), -2},  // halfway between -3 and -2: even
};

TEST(DayNumber, IsTheNearestWholeDayWithNoonGoingToTheEvenDay)
{
    for (const DayCase& c : dayCases)
        EXPECT_EQ(jet::dayNumber(toDateSerial(c.moment)), c.day) << c.moment.toString().toStdString();
}

TEST_F(NewsDbTest, SqlClngOfADateIsItsNearestWholeDayNumber)
{
    Command clng(cn, "select clng(?)");
    clng.appendParameter("moment", QDateTime());
    for (const DayCase& c : dayCases) {
        clng.setParameterValue("moment", c.moment);
        EXPECT_EQ(clng.execute().field(0).value().toInt(), c.day) << c.moment.toString().toStdString();
    }
}

// The purge at exactly noon: whether the day numbers differ by more than 10 depends on which
// of the two days is even.
TEST_F(NewsDbTest, PurgeAtNoonFollowsTheEvenDayRule)
{
    struct Case { QDateTime deleted; QDateTime exit; bool kept; };
    const Case cases[] = {
        // deleted 2024-03-01 09:00 (day 45352)
        {QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QDateTime(QDate(2024, 3, 11), QTime(12, 0)), true},  // 45362.5 → 45362
        {QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QDateTime(QDate(2024, 3, 12), QTime(12, 0)), false}, // 45363.5 → 45364
        // deleted 2024-03-02 12:00 (45353.5 → 45354)
        {QDateTime(QDate(2024, 3, 2), QTime(12, 0)), QDateTime(QDate(2024, 3, 12), QTime(12, 0)), true}, // 45364 - 45354 = 10
        {QDateTime(QDate(2024, 3, 2), QTime(12, 0)), QDateTime(QDate(2024, 3, 12), QTime(12, 1)), true},
        {QDateTime(QDate(2024, 3, 2), QTime(12, 0)), QDateTime(QDate(2024, 3, 13), QTime(11, 0)), true},
        {QDateTime(QDate(2024, 3, 2), QTime(12, 0)), QDateTime(QDate(2024, 3, 13), QTime(12, 1)), false},
        // deleted 2024-03-01 12:00 (45352.5 → 45352)
        {QDateTime(QDate(2024, 3, 1), QTime(12, 0)), QDateTime(QDate(2024, 3, 11), QTime(12, 1)), false},
    };
    for (const Case& c : cases) {
        const int id = add({.title = "x"});
        jet::setClock([t = c.deleted] { return t; });
        cn.execute(QStringLiteral("update news set isdeleted=1 ,datedeleted=now() where newsID in (%1)").arg(id));
        jet::setClock([t = c.exit] { return t; });
        cn.execute(QString::fromUtf16(newsdb::purgeStatement));
        EXPECT_EQ(scalar(QStringLiteral("select count(1) from news where newsID=%1").arg(id)).toInt() == 1, c.kept)
            << "deleted " << c.deleted.toString().toStdString() << ", exit " << c.exit.toString().toStdString();
    }
}

} // namespace
