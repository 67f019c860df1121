// The date pattern language that writes a day the way article addresses do.
#include "harvest/DatePattern.h"

#include "harvest/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

struct PatternCase {
    const char* name;
    const char* pattern;
    const char* expected;
};

// 2003-05-02 was a Friday; 2004-01-04 a Sunday (week 2, since 1 January 2004 was a Thursday).
const QDateTime kMay2 = QDateTime(QDate(2003, 5, 2), QTime(14, 3, 9));

class DatePatternCases : public ::testing::TestWithParam<PatternCase> {};

TEST_P(DatePatternCases, WritesTheDay)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(formatDatePattern(kMay2, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.name;
}

// Tokens ignore letter case. "yyy" is "yy" followed by the day of the year (31+28+31+30+2 = 122).
// "w" counts from Sunday = 1, so Friday is 6. A long run splits greedily into the widest tokens:
// ten y give yyyy, yyyy, yy = "2003200303", seven m give mmmm, mmm = "MayMay", and five h give hh,
// hh, h.
INSTANTIATE_TEST_SUITE_P(
    Tokens, DatePatternCases,
    ::testing::Values(PatternCase{"compact", "yyyymmdd", "20030502"},
                      PatternCase{"dashes", "yyyy-mm-dd", "2003-05-02"},
                      PatternCase{"no leading zeros", "yyyy-m-d", "2003-5-2"},
                      PatternCase{"two-digit year", "yymmdd", "030502"},
                      PatternCase{"slash is the date separator", "yyyy/mm/dd", "2003/05/02"},
                      PatternCase{"upper-case tokens", "YYYY-MM-DD", "2003-05-02"},
                      PatternCase{"other characters copied", "xp_yyyy.mm.dd-", "xp_2003.05.02-"},
                      PatternCase{"backslash copies a token letter", "\\d\\m yyyy", "dm 2003"},
                      PatternCase{"quoted text copied", "\"day\"dd", "day02"},
                      PatternCase{"unclosed quote runs to the end", "dd\"ymd", "02ymd"},
                      PatternCase{"three y are yy and day of year", "yyy", "03122"},
                      PatternCase{"weekday, Sunday first", "w", "6"},
                      PatternCase{"week of year", "ww", "18"},
                      PatternCase{"quarter", "q", "2"},
                      PatternCase{"time tokens", "hh:nn:ss h", "14:03:09 14"},
                      PatternCase{"names", "ddd mmm mmmm dddd", "Fri May May Friday"},
                      PatternCase{"a long run is its widest tokens in turn", "yyyyyyyyyy", "2003200303"},
                      PatternCase{"a run of month letters", "mmmmmmm", "MayMay"},
                      PatternCase{"a run of hour letters", "hhhhh", "141414"},
                      PatternCase{"a run of mixed case", "YyYyMmMm", "2003May"},
                      PatternCase{"a run of other letters copied as written", "xXxX", "xXxX"}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::to_string(info.index); });

TEST(DatePattern, WeekOfYearCountsTheWeekOfJanuaryFirstAsOne)
{
    // Weeks begin on Sunday, and the week holding 1 January is week 1: Saturday 3 January 2004 is
    // still week 1 and Sunday the 4th starts week 2.
    EXPECT_EQ(formatDatePattern(QDateTime(QDate(2004, 1, 3), QTime()), "ww"), "1");  // Saturday
    EXPECT_EQ(formatDatePattern(QDateTime(QDate(2004, 1, 4), QTime()), "ww"), "2");  // Sunday
}

TEST(DatePattern, EmptyPatternGivesGeneralDateAndTimeWhichNoAddressHolds)
{
    // The general form writes the time only when it is not midnight. Because it holds a space, an
    // empty date pattern can never match an address.
    const QString general = formatDatePattern(kMay2, QString());
    EXPECT_EQ(general, "2003/5/2 14:03:09");
    EXPECT_TRUE(general.contains(' '));
    EXPECT_EQ(formatDatePattern(QDateTime(QDate(2003, 5, 2), QTime(0, 0)), QString()), "2003/5/2");
}

} // namespace
