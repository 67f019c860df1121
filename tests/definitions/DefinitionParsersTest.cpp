// The parsers of the four definition texts and their failure behaviour.
#include "definitions/InitalDataStru.h"
#include "storage/gblModule.h"
#include "support/RecordingPrompter.h"

#include "harvest/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// Tag names vary in case between opening and closing markers, such as dateformat against
// DATEFORMAT and ws against Ws. They still match, so the parser compares tags without regard to
// case.
const QString kNav = QString::fromUtf8(
    "<NavVerNum>7</NavVerNum>\r\n"
    "<DateFormat>yyyymmdd</DateFormat><dateformat>yyyy-mm-dd</DATEFORMAT>\r\n"
    "<WS><WN>按日期查看</WN></WS>\r\n"
    "<ws><wn> 新浪体育 </wn>"
    "<D><M>NBA</M><U>http://a.test/nba/</U></D>"
    "<d><m>足球</m></d>"                                  // no U: not added
    "<D><U>http://a.test/x/</U></D>"                    // no M: empty display name
    "<D><M>again</M><U>http://a.test/nba/</U></D>"      // duplicate U: message, first stays
    "<D><M>empty</M><U></U></D>"                        // empty U element: its markers are the key
    "</Ws>\r\n"
    "<WS><WN>Site B</WN></WS>\r\n");

TEST(AnalyseNavText, ReadsPatternsVersionAndSitesWithTheirCategories)
{
    // Collects every message the parser shows while it is in scope. The count is checked at the
    // end.
    RecordingPrompter prompter;
    long version = -1;
    QStringList formats;
    SiteList sites;
    ASSERT_TRUE(AnalyseNavText(kNav, version, formats, sites));
    EXPECT_EQ(version, 7);
    EXPECT_EQ(formats, QStringList({"yyyymmdd", "yyyy-mm-dd"}));
    // Parsing also loads the patterns into the global dictionary, each pattern serving as both key
    // and item.
    EXPECT_EQ(gbl::dateFormatDict.keys(), formats);
    EXPECT_EQ(gbl::dateFormatDict.items(), formats);

    // Three sites, in text order. The first has no categories.
    ASSERT_EQ(sites.size(), 3);
    EXPECT_EQ(sites[0].WebName, QString::fromUtf8("按日期查看"));
    EXPECT_EQ(sites[0].ClassDict.count(), 0);
    EXPECT_EQ(sites[1].WebName, QString::fromUtf8(" 新浪体育 ")); // spaces kept
    // Categories keep the order of the text. The empty U element gives its literal markers as the
    // key.
    EXPECT_EQ(sites[1].ClassDict.keys(),
              QStringList({"http://a.test/nba/", "http://a.test/x/", "<U></U>"}));
    EXPECT_EQ(sites[1].ClassDict.items(), QStringList({"NBA", "", "empty"}));
    EXPECT_EQ(sites[2].WebName, "Site B");
    ASSERT_EQ(prompter.messages.size(), 1); // the duplicate category, and the parse went on
    EXPECT_TRUE(prompter.messages[0].text.contains("already associated"));
}

// A value goes into SQL text (a category key, a site name), which a NUL would end.
TEST(AnalyseNavText, NulCharactersAreDroppedFromValues)
{
    // One NUL character, placed inside every kind of value: version, pattern, site name, category
    // name and address.
    const QString nul(QChar(0));
    const QString nav = "<NavVerNum>1" + nul + "</NavVerNum><DateFormat>yyyy" + nul + "mmdd</DateFormat><WS><WN>Si" + nul
        + "te</WN><D><M>N" + nul + "BA</M><U>http://a.test/" + nul + "nba/</U></D></WS>";
    long version = 0;
    QStringList formats;
    SiteList sites;
    ASSERT_TRUE(AnalyseNavText(nav, version, formats, sites));
    // Each value comes back as if the NUL were absent.
    EXPECT_EQ(version, 1);
    EXPECT_EQ(formats, QStringList({"yyyymmdd"}));
    ASSERT_EQ(sites.size(), 1);
    EXPECT_EQ(sites[0].WebName, "Site");
    EXPECT_EQ(sites[0].ClassDict.keys(), QStringList({"http://a.test/nba/"}));
    EXPECT_EQ(sites[0].ClassDict.items(), QStringList({"NBA"}));
}

TEST(AnalyseNavText, WithoutElementsGivesOneEmptySiteAndOneEmptyPattern)
{
    long version = 0;
    QStringList formats;
    SiteList sites;
    // With no DateFormat or WS elements, each list still gets one empty entry instead of none.
    ASSERT_TRUE(AnalyseNavText("<NavVerNum>1</NavVerNum>", version, formats, sites));
    ASSERT_EQ(sites.size(), 1);
    EXPECT_EQ(sites[0].WebName, "");
    EXPECT_EQ(sites[0].ClassDict.count(), 0);
    EXPECT_EQ(gbl::dateFormatDict.keys(), QStringList({""}));
}

// One failing navigation text: name labels the case, and patternsLoaded is what the global pattern
// dictionary holds after the failure.
struct NavFailure {
    const char* name;
    const char* text;
    QStringList patternsLoaded;
};

TEST(AnalyseNavText, FailuresStopSilentlyAndLeaveTheCallersSites)
{
    // Every failure comes after at least one pattern. The repeated pattern stops at its second yy
    // and keeps yy and mm.
    const NavFailure cases[] = {
        {"missing version", "<DateFormat>yyyy</DateFormat><WS><WN>A</WN></WS>", {"yyyy"}},
        {"version not a number", "<NavVerNum>x</NavVerNum><DateFormat>yy</DateFormat><WS><WN>A</WN></WS>", {"yy"}},
        {"repeated pattern", "<NavVerNum>3</NavVerNum><DateFormat>yy</DateFormat><DateFormat>mm</DateFormat>"
                             "<DateFormat>yy</DateFormat><WS><WN>A</WN></WS>", {"yy", "mm"}},
    };
    for (const NavFailure& c : cases) {
        RecordingPrompter prompter;
        // Sentinel values let the checks see that nothing was written to the caller's arguments.
        long version = 99;
        QStringList formats{"kept"};
        SiteList sites(1);
        sites[0].WebName = "caller's";
        EXPECT_FALSE(AnalyseNavText(c.text, version, formats, sites)) << c.name;
        EXPECT_EQ(sites.size(), 1) << c.name;
        EXPECT_EQ(sites[0].WebName, "caller's") << c.name;
        EXPECT_EQ(version, 99) << c.name;
        // Patterns go into the global dictionary as they are read, so a later failure leaves those
        // read before it.
        EXPECT_EQ(gbl::dateFormatDict.keys(), c.patternsLoaded) << c.name;
        // These failures show no message, unlike the duplicate category, which is reported while
        // parsing goes on.
        EXPECT_TRUE(prompter.messages.isEmpty()) << c.name;
    }
}

// AdU1 appears twice under different cases. TMInterval1 and AdU2 are missing, Height2 is an
// explicit 0, and AdOffline1 holds markup.
const QString kAd = QString::fromUtf8(
    "<AdVerNum>4</AdVerNum><AdU1>http://d.test/a1</AdU1><adu1>http://d.test/a2</adu1>"
    "<Height1>80</Height1><AdOffline1><b>off 1</b></AdOffline1>"
    "<TMInterval2>2000</TMInterval2><Height2>0</Height2><AdOffline2>off 2</AdOffline2>"
    "<AdTextStatic> 欢迎 </AdTextStatic><MyNewsURL>http://d.test/start.htm</MyNewsURL>");

TEST(AnalyseAdText, ReadsEveryValueAndKeepsTheCallersValueForMissingNumbers)
{
    RecordingPrompter prompter;
    AdvertInfo ad;
    // Preset values show which fields a missing element leaves alone.
    ad.TMInterval1 = 12345; // no TMInterval1 element: stays
    ad.Height2 = 9;
    ASSERT_TRUE(AnalyseAdText(kAd, ad));
    EXPECT_EQ(ad.AdVerNum, 4);
    // Both spellings of AdU1 are collected, in text order.
    EXPECT_EQ(ad.AdU1, QStringList({"http://d.test/a1", "http://d.test/a2"}));
    EXPECT_EQ(ad.TMInterval1, 12345);
    EXPECT_EQ(ad.Height1, 80);
    // Markup inside the element is kept verbatim.
    EXPECT_EQ(ad.AdOffline1, "<b>off 1</b>");
    EXPECT_EQ(ad.AdU2, QStringList({""})); // no AdU2: one empty address
    EXPECT_EQ(ad.TMInterval2, 2000);
    // The explicit 0 replaces the preset 9. Only an absent element keeps the caller's number.
    EXPECT_EQ(ad.Height2, 0);
    EXPECT_EQ(ad.AdOffline2, "off 2");
    EXPECT_EQ(ad.AdTextStatic, QString::fromUtf8(" 欢迎 "));
    EXPECT_EQ(ad.MyNewsURL, "http://d.test/start.htm");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST(AnalyseVerNumText, ReadsAddressesAndStopListOrStopsWithAMessage)
{
    RecordingPrompter prompter;
    VersionPointer p;
    // Two stop versions, written with S and s, both go into the global stop list.
    ASSERT_TRUE(AnalyseVerNumText("<VerNum>5</VerNum><VerSelfUrl>http://d.test/v.txt</VerSelfUrl>"
                                  "<VerUrl>http://d.test/c.txt</VerUrl><S>1.05</S><s>1.10</s>", p));
    EXPECT_EQ(p.VerNum, 5);
    EXPECT_EQ(p.VerSelfUrl, "http://d.test/v.txt");
    EXPECT_EQ(p.VerUrl, "http://d.test/c.txt");
    // The global text is kept to compare after the failing parse.
    const QString stopsBefore = gbl::strStopVersions;
    EXPECT_TRUE(stopsBefore.contains("1.05") && stopsBefore.contains("1.10"));

    VersionPointer q;
    q.VerSelfUrl = "unchanged";
    // The non-numeric VerNum fails the parse before the S element after it is reached.
    EXPECT_FALSE(AnalyseVerNumText("<VerNum>five</VerNum><VerSelfUrl>x</VerSelfUrl><S>9.99</S>", q));
    EXPECT_EQ(q.VerSelfUrl, "unchanged");
    EXPECT_EQ(gbl::strStopVersions, stopsBefore); // S list not read after the failure
    ASSERT_EQ(prompter.messages.size(), 1);
    // The failure is shown as one message with only an OK button and an empty title.
    EXPECT_EQ(prompter.messages[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(prompter.messages[0].title.isEmpty());
}

TEST(AnalyseVerText, SkipsNumbersThatDoNotConvertAndReadsTheRest)
{
    RecordingPrompter prompter;
    CatalogueInfo c;
    // The preset 42 stays because "seven" does not convert, and the parse still succeeds.
    c.NavNum = 42;
    ASSERT_TRUE(AnalyseVerText("<VerNum>3</VerNum><NavNum>seven</NavNum><NavUrl>http://d.test/n.txt</NavUrl>"
                               "<AdNum>2</AdNum><AdUrl>http://d.test/a.txt</AdUrl>", c));
    EXPECT_EQ(c.VerNum, 3);
    EXPECT_EQ(c.NavNum, 42);
    EXPECT_EQ(c.NavUrl, "http://d.test/n.txt");
    EXPECT_EQ(c.AdNum, 2);
    EXPECT_EQ(c.AdUrl, "http://d.test/a.txt");
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST(GetVerNum, NumberOfTheVerNumElementOrZero)
{
    RecordingPrompter prompter;
    struct Case { const char* text; long expected; };
    // Case-insensitive tags still match. A non-numeric, empty or missing VerNum gives 0. NavVerNum
    // also gives 0, so the tag must match exactly, not as part of another name.
    const Case cases[] = {{"<VerNum>12</VerNum>", 12}, {"<vernum>3</VERNUM>", 3}, {"<VerNum>x</VerNum>", 0},
                          {"", 0}, {"<VerNum></VerNum>", 0}, {"<NavVerNum>4</NavVerNum>", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(getVerNum(c.text), c.expected) << c.text;
    // None of these cases shows a message, even the ones that give 0.
    EXPECT_TRUE(prompter.messages.isEmpty());
}

} // namespace
