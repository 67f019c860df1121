// The article date read from the address and the keyword tests of automatic filing.
#include "harvest/ArticleFiling.h"
#include "harvest/DatePattern.h"

#include "harvest/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// A fixed "now" keeps the addresses that day() builds and the expected dates the same on every
// run.
const QDateTime kNow(QDate(2024, 5, 12), QTime(9, 30));

// Writes the day a number of days before kNow, e.g. day(2, "yyyymmdd") gives "20240510".
QString day(int back, const char* pattern) { return formatDatePattern(kNow.addDays(-back), pattern); }

struct DateCase {
    const char* name;
    QString url;
    long fetchDays;
    QStringList patterns;
    std::optional<QDate> expected;
};

TEST(ArticleDate, MostRecentDayWinsThenPatternOrder)
{
    const QStringList compact{"yyyymmdd"};
    // With FetchDays n, today and the n-1 days before it count: yesterday fails with 1 and passes
    // with 2. When an address holds several dates in the window, the latest one wins. The empty
    // pattern writes the general date text, which contains a space and so never matches an
    // address. "mmm" writes "May", so "MAY" does not match.
    const DateCase cases[] = {
        {"today and two days ago, window 5", "http://s/" + day(2, "yyyymmdd") + "/" + day(0, "yyyymmdd") + ".htm",
         5, compact, QDate(2024, 5, 12)},
        {"yesterday with FetchDays 1", "http://s/" + day(1, "yyyymmdd") + ".htm", 1, compact, std::nullopt},
        {"yesterday with FetchDays 2", "http://s/" + day(1, "yyyymmdd") + ".htm", 2, compact, QDate(2024, 5, 11)},
        {"second pattern, same day", "http://s/2024-05-12/a.htm", 1, {"yyyymmdd", "yyyy-mm-dd"}, QDate(2024, 5, 12)},
        {"undated", "http://s/channel/a.htm", 3, compact, std::nullopt},
        {"no patterns", "http://s/20240512.htm", 3, {}, std::nullopt},
        {"empty pattern is the general date text", "http://s/20240512.htm", 1, {""}, std::nullopt},
        {"letter case counts", "http://s/12-MAY-2024.htm", 1, {"dd-mmm-yyyy"}, std::nullopt},
        {"exact letter case", "http://s/12-May-2024.htm", 1, {"dd-mmm-yyyy"}, QDate(2024, 5, 12)},
    };
    // kNow is passed in, so the window does not depend on the clock.
    for (const DateCase& c : cases)
        EXPECT_EQ(articleDate(c.url, c.fetchDays, c.patterns, kNow), c.expected) << c.name;
}

TEST(Keywords, SplitAtSpacesIgnoringEmptyEntries)
{
    struct Case { QString column; QStringList expected; };
    // Only spaces split a column: runs of spaces give no empty entries, a blank or empty column
    // gives an empty list, and a tab stays inside its word.
    const Case cases[] = {
        {QString::fromUtf8("足球  NBA"), {QString::fromUtf8("足球"), "NBA"}},
        {"  a b  ", {"a", "b"}},
        {"   ", {}},
        {"", {}},
        {"one", {"one"}},
        {"tab\tkept", {"tab\tkept"}}, // only spaces separate
    };
    for (const Case& c : cases)
        EXPECT_EQ(keywordList(c.column), c.expected) << c.column.toStdString();
}

TEST(Keywords, MatchIgnoresLetterCase)
{
    const QStringList keywords = keywordList(QString::fromUtf8("足球  NBA"));
    // Matching ignores letter case, also outside ASCII ("ÄRGER" matches "ärger"), and an empty
    // keyword list never matches.
    EXPECT_TRUE(KeywordHaystack("tonight: nba finals").containsAny(keywords));
    EXPECT_TRUE(KeywordHaystack(QString::fromUtf8("中国足球队")).containsAny(keywords));
    EXPECT_FALSE(KeywordHaystack("tennis").containsAny(keywords));
    EXPECT_FALSE(KeywordHaystack("anything").containsAny({}));
    EXPECT_TRUE(KeywordHaystack(QString::fromUtf8("STRASSE ÄRGER")).containsAny({QString::fromUtf8("ärger")}));
}

} // namespace
