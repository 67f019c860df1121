// Article page processing and the progress percentages.
#include "harvest/FetchNews.h"
#include "download/Percentage.h"

#include "harvest/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// Halves go to the even neighbour: 1/8 = 12.5 gives 12, 5/8 = 62.5 gives 62, 3/8 = 37.5 gives 38,
// 7/40 = 17.5 gives 18 and 1/200 = 0.5 gives 0. Other values round to nearest, so 2/3 gives 67.
TEST(Percentage, RoundsToNearestWithHalvesToEven)
{
    struct Case { long long k, t; int expected; };
    const Case cases[] = {{1, 8, 12}, {1, 40, 2}, {5, 8, 62}, {3, 8, 38}, {1, 3, 33}, {2, 3, 67},
                          {3, 3, 100}, {0, 7, 0}, {6, 10, 60}, {7, 40, 18}, {1, 200, 0}, {3, 200, 2},
                          {23, 40, 58}, {21, 40, 52}, {3, 40, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(percentHalfEven(c.k, c.t), c.expected) << c.k << "/" << c.t;
}

TEST(FetchNews, BodyTagsGetTheContextMenuAttributeInAnyCase)
{
    EXPECT_EQ(FetchNews("<html><BODY bgcolor=red>x</body>", "t"),
              "<html><Body oncontextmenu=\"return false\" bgcolor=red>x</body>");
    // Every body tag with attributes is rewritten, keeping the original spacing after the word.
    EXPECT_EQ(FetchNews("<body  class=a><body id=b>", ""),
              "<Body oncontextmenu=\"return false\"  class=a><Body oncontextmenu=\"return false\" id=b>");
    // A body tag without attributes closes right after the word: no attribute is added.
    EXPECT_EQ(FetchNews("<body>text</body>", ""), "<body>text</body>");
}

TEST(FetchNews, WindowCloseIsRemovedInExactCaseOnly)
{
    EXPECT_EQ(FetchNews("<script>window.close();</script>", ""), "<script>();</script>");
    // Only the exact text window.close is removed, so "window.closed" leaves its trailing d
    // behind.
    EXPECT_EQ(FetchNews("if(window.closed)", ""), "if(d)");
    EXPECT_EQ(FetchNews("Window.Close(); WINDOW.CLOSE()", ""), "Window.Close(); WINDOW.CLOSE()");
}

TEST(FetchNews, LinkTextTakesNoPartInTheResult)
{
    EXPECT_EQ(FetchNews("<p>a</p>", "anything"), FetchNews("<p>a</p>", QString()));
}

} // namespace

#include "download/RecordingProgressView.h"
#include "harvest/AnslyseNewsPage.h"

namespace {

// Each page is replaced in place by its processed text. With three pages the percentages are 1/3 →
// 33, 2/3 → 67 and 3/3 → 100, and the last report line carries the count 3 twice.
TEST(AnslyseNewsPageAndFetchUseful, ProcessesPagesInPlaceAndShowsEachStep)
{
    TextDictionary pages, desc;
    for (const char* url : {"u1", "u2", "u3"}) {
        pages.add(url, QString("<body class=%1>window.close</body>").arg(url));
        desc.add(url, "t");
    }
    RecordingProgressView view;
    AnslyseNewsPageAndFetchUseful(pages, desc, view);
    EXPECT_EQ(pages.keys(), QStringList({"u1", "u2", "u3"}));
    EXPECT_EQ(pages.item("u2"), "<Body oncontextmenu=\"return false\" class=u2></body>");
    EXPECT_EQ(view.percentTexts, QStringList({"33%", "67%", "100%"}));
    EXPECT_EQ(view.percentValues, QList<int>({33, 67, 100}));
    EXPECT_EQ(view.reportTexts.last(), QString::fromUtf8("总共找到3条新闻，已经分析3条！"));
}

// With no pages nothing is shown, so neither a percentage nor a report text is set.
TEST(AnslyseNewsPageAndFetchUseful, NothingDownloadedLeavesTheLabels)
{
    TextDictionary pages, desc;
    RecordingProgressView view;
    AnslyseNewsPageAndFetchUseful(pages, desc, view);
    EXPECT_TRUE(view.percentTexts.isEmpty());
    EXPECT_TRUE(view.reportTexts.isEmpty());
}

} // namespace
