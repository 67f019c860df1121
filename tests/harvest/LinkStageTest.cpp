// The link stage: date list, the dated-and-new test per list page, first page wins.
#include "harvest/DatePattern.h"
#include "harvest/HarvestDb.h"
#include "harvest/MainDownProc.h"
#include "harvest/NewsLinks.h"
#include "support/RecordingPrompter.h"

#include "harvest/QStringPrint.h"

namespace {

// day() formats the current time moved a number of days back with a date pattern. saveUrl inserts
// a news row with that URL under category 1, so the address counts as already saved.
class LinkStageTest : public HarvestDbTest {
protected:
    QString day(int back, const char* pattern = "yyyymmdd")
    {
        return formatDatePattern(QDateTime::currentDateTime().addDays(-back), pattern);
    }
    void saveUrl(const QString& url)
    {
        Recordset rs;
        // The 1=0 condition opens an empty, updatable recordset on news just to add one row.
        rs.open("select * from news where 1=0", cn, CursorType::Dynamic, LockType::Optimistic);
        rs.addNew();
        rs.field("URL").setValue(url);
        rs.field("category_ID").setValue(1);
        rs.update();
    }
};

// With FetchDays 2 and two patterns, the dates come pattern by pattern, each from today backward:
// today and yesterday in yyyymmdd, then today and yesterday in yyyy-m-d.
TEST_F(LinkStageTest, DateListHoldsEveryDayOfTheWindowPerPatternInOrder)
{
    settings::write("FetchDays", "2");
    gbl::dateFormatDict.add("yyyymmdd", "yyyymmdd");
    gbl::dateFormatDict.add("yyyy-m-d", "yyyy-m-d");
    EXPECT_EQ(getDownDateAndFormat(), QStringList({day(0), day(1), day(0, "yyyy-m-d"), day(1, "yyyy-m-d")}));

    gbl::dateFormatDict.clear(); // no navigation text parsed yet: FetchDays empty entries
    EXPECT_EQ(getDownDateAndFormat(), QStringList({"", ""}));
    // Empty date entries match any address, so even an undated link counts as dated.
    EXPECT_TRUE(isDatedLink("http://s.test/any.htm", getDownDateAndFormat()));

    gbl::dateFormatDict.add("", ""); // a navigation text without DateFormat: the general date text
    // An address holding today's date in two forms still fails the dated test when the only
    // pattern is empty.
    EXPECT_FALSE(isDatedLink("http://s.test/" + day(0) + "/" + day(0, "yyyy-mm-dd") + "/a.htm", getDownDateAndFormat()));
}

// A fetch window wider than ten years costs as much as ten years and finds nothing more.
TEST_F(LinkStageTest, FetchDaysAboveTenYearsCountsAsTenYears)
{
    gbl::dateFormatDict.add("yyyymmdd", "yyyymmdd");
    // Every value from 3650 up gives exactly 3650 dates, the last 3649 days back, and
    // fetchDaysSetting reports 3650. The value 12 afterwards is read as it stands.
    for (const char* value : {"3650", "3651", "100000", "3000000"}) {
        settings::write("FetchDays", value);
        const QStringList dates = getDownDateAndFormat();
        ASSERT_EQ(dates.size(), 3650) << value;
        EXPECT_EQ(dates.last(), day(3649)) << value;
        EXPECT_EQ(fetchDaysSetting(), 3650) << value;
    }
    settings::write("FetchDays", "12");
    EXPECT_EQ(fetchDaysSetting(), 12);
}

TEST_F(LinkStageTest, FetchDaysBelowOneIsReportedAndGivesNoDates)
{
    RecordingPrompter prompter;
    gbl::dateFormatDict.add("yyyymmdd", "yyyymmdd");
    // Zero, a negative number and a non-number each give an empty list and one error prompt, three
    // prompts in all.
    for (const char* value : {"0", "-3", "two"}) {
        settings::write("FetchDays", value);
        EXPECT_TRUE(getDownDateAndFormat().isEmpty()) << value;
    }
    ASSERT_EQ(prompter.messages.size(), 3);
    EXPECT_TRUE(prompter.messages[0].text.startsWith("Error raise in PROC: getDownDateAndFormat"));
}

TEST_F(LinkStageTest, KeepsDatedLinksThatAreNotSavedYet)
{
    const QString page = "http://s.test/news/list.htm";
    saveUrl("http://s.test/" + day(0) + "/it's-old.htm"); // saved before: the apostrophe is doubled in the test
    const QString text = "<a href=/" + day(0) + "/a.htm>A</a>"
                         "<a href=\"/" + day(0) + "/it's-old.htm\">Old</a>"
                         "<a href=/channel.htm>Channel</a>"
                         "<a href=\"" + day(0) + "/b.htm\">B</a>"
                         "<a href=\"http://s.test/news/" + day(0) + "/b.htm\">B again</a>"
                         "<a href=/" + day(0) + "/pic.jpg>Pic</a>";
    const QStringList dates{day(0).toUpper()};
    // Of six anchors only a.htm and b.htm remain. it's-old.htm is already saved, channel.htm has
    // no date and pic.jpg is not htm. "B again" resolves to the same address as the relative
    // b.htm, so the first text, B, is kept.
    const auto links = getNewsURLByAnalyseOneMainPage(page, text, dates);
    ASSERT_TRUE(links.has_value());
    EXPECT_EQ(links->keys(), QStringList({"http://s.test/" + day(0) + "/a.htm", "http://s.test/news/" + day(0) + "/b.htm"}));
    EXPECT_EQ(links->items(), QStringList({"A", "B"}));
}

TEST_F(LinkStageTest, ASavedAddressIsNotNewInAnyLetterCase)
{
    saveUrl("http://s.test/News/Old.htm");
    const std::pair<QString, bool> cases[] = {
        {"http://s.test/News/Old.htm", false},
        {"HTTP://S.TEST/NEWS/OLD.HTM", false},
        {"http://s.test/news/old.htm", false},
        {"http://s.test/news/old2.htm", true},
    };
    // Letter case is ignored both ways: upper- and lower-cased forms of the saved address are not
    // new, while a different path is.
    for (const auto& [url, isNew] : cases)
        EXPECT_EQ(isNewPage(url), isNew) << url.toStdString();
}

// A NUL in a link would end the SQL text of the duplicate test: it is dropped from the address.
TEST_F(LinkStageTest, ANulInALinkIsDroppedFromTheAddress)
{
    // "a", NUL, "b.htm" becomes ab.htm and is new. "o", NUL, "ld.htm" becomes the saved old.htm
    // and is dropped, and neither raises a prompt.
    RecordingPrompter prompter;
    saveUrl("http://s.test/" + day(0) + "/old.htm");
    const QString nul(QChar(0));
    const QString text = "<a href=/" + day(0) + "/a" + nul + "b.htm>A</a><a href=/" + day(0) + "/o" + nul + "ld.htm>Old</a>";
    const auto links = getNewsURLByAnalyseOneMainPage("http://s.test/list.htm", text, {day(0)});
    ASSERT_TRUE(links.has_value());
    EXPECT_EQ(links->keys(), QStringList({"http://s.test/" + day(0) + "/ab.htm"}));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(LinkStageTest, LinkOnTwoListPagesBelongsToTheFirst)
{
    settings::write("FetchDays", "1");
    gbl::dateFormatDict.add("yyyymmdd", "yyyymmdd");
    PageDictionary dictMainPage;
    const QString shared = "http://x.test/" + day(0) + "/shared.htm";
    // The b list page is added first and claims the shared link with its text "from b", so a's
    // copy is skipped. a's relative "<today>.htm" resolves under /a/, and category maps each
    // article to the list page that gave it.
    dictMainPage.add("http://x.test/b/list.htm", "<a href=" + shared + ">from b</a>");
    dictMainPage.add("http://x.test/a/list.htm", "<a href=" + shared + ">from a</a><a href=" + day(0) + ".htm>own</a>");
    TextDictionary category, desc;
    getALLNewsURLByAnalyseMainPage(dictMainPage, category, desc);
    EXPECT_EQ(category.keys(), QStringList({shared, "http://x.test/a/" + day(0) + ".htm"}));
    EXPECT_EQ(category.items(), QStringList({"http://x.test/b/list.htm", "http://x.test/a/list.htm"}));
    EXPECT_EQ(desc.items(), QStringList({"from b", "own"}));
}

// With the connection closed every duplicate check fails. The three dated anchors give three
// isNewPage errors and no link is kept, while the undated c.htm is dropped without a check.
TEST_F(LinkStageTest, ClosedConnectionDropsEveryDatedLinkWithAReportEach)
{
    RecordingPrompter prompter;
    cn.close();
    // The third anchor resolves to the address of the first: it is a dated link of its own.
    const auto links = getNewsURLByAnalyseOneMainPage(
        "http://s.test/l.htm",
        "<a href=" + day(0) + "a.htm>a</a><a href=" + day(0) + "b.htm>b</a><a href=http://s.test/" + day(0)
            + "a.htm>a again</a><a href=c.htm>c</a>",
        {day(0)});
    ASSERT_TRUE(links.has_value());
    EXPECT_EQ(links->count(), 0);
    ASSERT_EQ(prompter.messages.size(), 3);
    for (const auto& message : prompter.messages)
        EXPECT_TRUE(message.text.startsWith("Error raise in PROC: isNewPage")) << message.text.toStdString();
}

// Only ticked categories come back, in insertion order. The second row with A's address is
// skipped, so A keeps its first name.
TEST_F(LinkStageTest, TickedCategoriesOnceEachInTableOrder)
{
    RecordingPrompter prompter;
    addCategory("http://s.test/a/", "S", "A", true);
    addCategory("http://s.test/b/", "S", "B", false);
    addCategory("http://s.test/c/", "S", "C", true);
    addCategory("http://s.test/a/", "S", "A twice", true);
    const TextDictionary urls = getMainPageUrl();
    EXPECT_EQ(urls.keys(), QStringList({"http://s.test/a/", "http://s.test/c/"}));
    EXPECT_EQ(urls.items(), QStringList({"A", "C"}));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

} // namespace
