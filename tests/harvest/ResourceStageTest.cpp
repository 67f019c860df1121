// The resource stage: which addresses a page names, and what a harvest keeps of them. End to
// end against the demo news world (every article's style sheet, logo, background and photo are
// stored, shared ones once, and the purge leaves no orphan), and against the test server for
// the limits (content types, 4 MiB per resource, 16 MiB per article) and the sharing of one
// logo by 100 articles.
#include "download/DownloadScheduler.h"
#include "download/RecordingProgressView.h"
#include "harvest/HarvestDb.h"
#include "harvest/HarvestMainWindow.h"
#include "harvest/MainDownProc.h"
#include "harvest/PageResources.h"
#include "harvest/ResourceStage.h"
#include "storage/ArticleResources.h"
#include "support/NewsWorld.h"
#include "support/RecordingPrompter.h"
#include "support/TestHttpServer.h"

#include "harvest/QStringPrint.h"

namespace {

// One page text and the absolute resource addresses pageResourceUrls must return for it, in order.
struct ReferenceCase {
    const char* name;
    QString html;
    QStringList expected;
};

// Every case resolves against the article's address. For example, "../../img/logo.gif" from
// /news/2024/a.htm climbs out of 2024 and news to /img/logo.gif.
TEST(PageResources, ResolvesEveryKindOfReferenceOnce)
{
    const QString page = "http://s.cn/news/2024/a.htm";
    const QList<ReferenceCase> cases = {
        {"directory-relative", "<img src=\"p1.png\">", {"http://s.cn/news/2024/p1.png"}},
        {"dot segments", "<IMG SRC='../../img/logo.gif'>", {"http://s.cn/img/logo.gif"}},
        {"root-relative, unquoted", "<img border=0 src=/i/a.jpg alt=x>", {"http://s.cn/i/a.jpg"}},
        {"absolute, other host, entity", "<img src=\"http://cdn.cn/a.jpg?x=1&amp;y=2\">", {"http://cdn.cn/a.jpg?x=1&y=2"}},
        {"fragment dropped, default port dropped", "<img src=\"http://s.cn:80/a.png#top\">", {"http://s.cn/a.png"}},
        {"style sheet link", "<link rel=\"Stylesheet\" type=\"text/css\" href=\"/css/a.css\">", {"http://s.cn/css/a.css"}},
        {"other links are not resources", "<link rel=\"icon\" href=\"/f.ico\"><a href=\"b.htm\">b</a>", {}},
        {"style block pictures", "<style>/* url(no.png) */ body { background: url( 'bg.png' ) }</style>", {"http://s.cn/news/2024/bg.png"}},
        {"scripts and comments are not read", "<script>document.write('<img src=\"c.gif\">');</script><!-- <img src=\"d.gif\"> -->"
                                              "<img src=\"e.gif\">", {"http://s.cn/news/2024/e.gif"}},
        {"other schemes and empty sources skipped", "<img src=\"data:image/png;base64,AA\"><img src=\"\"><img src=\"javascript:x()\">", {}},
        {"the same address once", "<img src=\"p.png\"><img src=\"./p.png\"><img src=\"/news/2024/p.png\">", {"http://s.cn/news/2024/p.png"}},
        {"unclosed tag", "<img src=\"p.png\"", {}},
    };
    for (const ReferenceCase& c : cases)
        EXPECT_EQ(pageResourceUrls(c.html, page), c.expected) << c.name;
}

TEST(PageResources, StyleSheetPicturesResolveAgainstTheSheet)
{
    // Sheet pictures resolve against the sheet's own address, so ../img/bg.png from /css/site.css
    // becomes /img/bg.png. The commented url is skipped, and URL() in capitals is read.
    EXPECT_EQ(styleSheetUrls("a { background: url(../img/bg.png) } /* url(x.png) */ b { background: URL(\"/r.gif\") }",
                             "http://s.cn/css/site.css"),
              QStringList({"http://s.cn/img/bg.png", "http://s.cn/r.gif"}));
}

TEST(PageResources, KeepsOnlyPicturesAndStyleSheets)
{
    // Image types and text/css are kept whatever their case and parameters; an empty type is not.
    const QList<std::pair<QByteArray, bool>> cases = {
        {"image/png", true}, {"IMAGE/JPEG", true}, {"text/css; charset=utf-8", true}, {"text/html", false},
        {"application/javascript", false}, {"", false}, {"text/csv", false}};
    for (const auto& [type, kept] : cases)
        EXPECT_EQ(isKeptContentType(type), kept) << type.constData();
}

// Ignores every call, so StartDownNews can run without a user interface.
class NoMainWindow : public HarvestMainWindow {
public:
    void setDownloadEnabled(bool) override { }
    void setStopEnabled(bool) override { }
    void setProgressBarVisible(bool) override { }
    void ShowNewCount() override { }
};

class ResourceStage : public HarvestDbTest {
protected:
    void SetUp() override
    {
        HarvestDbTest::SetUp();
        settings::write("ErrReDown", "0");
    }

    int count(const QString& sql) { return scalar(sql).toInt(); }
    // Counts resources no article link uses; after a purge there must be none.
    int orphanResources()
    {
        return count("select count(1) from resource r where not exists "
                     "(select 1 from newsresource l where l.resourceID = r.resourceID)");
    }
    // Counts links whose article no longer exists.
    int orphanLinks()
    {
        return count("select count(1) from newsresource l where not exists (select 1 from news n where n.newsID = l.newsID)");
    }
    QStringList storedUrls()
    {
        QStringList urls;
        for (Recordset rs = cn.execute("select URL from resource order by URL"); !rs.isEOF(); rs.moveNext())
            urls << rs.field(0).value().toString();
        return urls;
    }

    // One harvest of the news world's yunduan soccer category.
    void harvestNewsWorld(const NewsWorld& world)
    {
        gbl::dateFormatDict.clear();
        gbl::dateFormatDict.add("yyyymmdd", "");
        if (count("select count(1) from category") == 0)
            addCategory(world.address() + "site/yunduan/soccer/", "云端体育", "国际足球", true);
        RecordingProgressView view;
        DownloadScheduler scheduler(view);
        NoMainWindow mainWindow;
        StartDownNews(scheduler, view, mainWindow);
        stageTexts = view.stageTexts;
        lastReport = view.reportTexts.value(view.reportTexts.size() - 1);
    }

    RecordingPrompter prompter;
    QStringList stageTexts;
    QString lastReport;
};

TEST_F(ResourceStage, HarvestOfTheNewsWorldKeepsEachArticlesPicturesAndStyleOnce)
{
    NewsWorld world;
    harvestNewsWorld(world);
    const int articles = newsCount();
    ASSERT_GT(articles, 5);
    EXPECT_TRUE(stageTexts.contains(QString::fromUtf8("正在下载新闻图片 ...")));
    // The pictures leave the summary of saved articles on the report line.
    EXPECT_EQ(lastReport, QString::fromUtf8("总共找到%1条新闻，成功保存%1条！").arg(articles));
    // Each article: style sheet, logo, its photo and the style sheet's background.
    EXPECT_EQ(count("select count(1) from newsresource"), 4 * articles);
    // articles + 3: one photo per article plus the shared style sheet, logo and background, each
    // stored once.
    EXPECT_EQ(count("select count(1) from resource"), articles + 3);
    const QString site = world.address() + "site/yunduan/";
    for (const QString shared : {"css/article.css", "img/logo.png", "img/bg.png"})
        EXPECT_EQ(count("select count(1) from newsresource l join resource r on r.resourceID = l.resourceID "
                        "where r.URL = '" + site + shared + "'"), articles) << shared.toStdString();
    // Each photo must be stored as image/png with the given bytes at offset 2 of its body.
    EXPECT_EQ(count("select count(1) from resource where URL like '%/p%.png' and ContentType = 'image/png' "
                    "and hex(substr(Body, 2, 3)) = '504E47'"), articles);

    // A second harvest finds nothing new and fetches nothing.
    harvestNewsWorld(world);
    // The second harvest adds no resource.
    EXPECT_EQ(count("select count(1) from resource"), articles + 3);

    // The purge takes the links and the photos of the purged articles; the shared ones stay
    // while an article uses them, and go with the last one.
    cn.execute("update news set isdeleted=1, datedeleted=now()-20 where newsID in (select newsID from news order by newsID limit 3)");
    cn.execute(QString::fromUtf16(newsdb::purgeStatement));
    // The three purged photos go, and the three shared resources stay because other articles still
    // use them.
    EXPECT_EQ(count("select count(1) from resource"), articles - 3 + 3);
    EXPECT_EQ(orphanResources(), 0);
    EXPECT_EQ(orphanLinks(), 0);
    // Once every article is marked deleted, the purge empties both resource tables.
    cn.execute("update news set isdeleted=1, datedeleted=now()-20");
    cn.execute(QString::fromUtf16(newsdb::purgeStatement));
    EXPECT_EQ(count("select count(1) from resource"), 0);
    EXPECT_EQ(count("select count(1) from newsresource"), 0);
}

TEST_F(ResourceStage, SaveImagesZeroHarvestsWithoutPictures)
{
    NewsWorld world;
    // With SaveImages 0 the harvest still saves articles but skips the picture stage entirely.
    settings::write("SaveImages", "0");
    harvestNewsWorld(world);
    EXPECT_GT(newsCount(), 5);
    EXPECT_EQ(count("select count(1) from resource"), 0);
    EXPECT_FALSE(stageTexts.contains(QString::fromUtf8("正在下载新闻图片 ...")));
}

class ResourceLimits : public ResourceStage {
protected:
    // Saves one article per page (address → HTML) and runs the stage over them.
    RecordingProgressView runStage(const QList<std::pair<QString, QString>>& pages)
    {
        PageDictionary dictNewsPage;
        TextDictionary dictNewsDesc;
        for (const auto& [url, html] : pages) {
            Article a;
            a.url = url;
            a.content = html;
            add(a);
            dictNewsPage.add(url, html);
            dictNewsDesc.add(url, "t");
        }
        RecordingProgressView view;
        DownloadScheduler scheduler(view);
        SaveNewsResources(scheduler, dictNewsPage, dictNewsDesc);
        return view;
    }

    TestHttpServer server;
};

TEST_F(ResourceLimits, HundredArticlesSharingOneLogoStoreItOnceAndFetchItOnce)
{
    QList<std::pair<QString, QString>> pages;
    for (int i = 0; i < 100; ++i)
        pages.append({server.url(QString("/news/%1.htm").arg(i)), "<img src=\"/logo.png?type=image/png&raw=1&text=LOGO\">"});
    runStage(pages);
    EXPECT_EQ(storedUrls(), QStringList({server.url("/logo.png?type=image/png&raw=1&text=LOGO")}));
    EXPECT_EQ(count("select count(1) from newsresource"), 100);
    EXPECT_EQ(count("select length(Body) from resource"), 4);
    EXPECT_EQ(server.hits("/logo.png?type=image/png&raw=1&text=LOGO"), 1);
}

TEST_F(ResourceLimits, KeepsPicturesAndStyleSheetsWithinTheirLimits)
{
    const qsizetype mib = 1 << 20;
    // Each big picture is 3.5 MiB, under the per-resource limit, and four of them take 14 MiB of
    // the article's 16 MiB. huge.png is one byte over maxResourceBytes.
    const QString big = QString("&size=%1").arg(3 * mib + mib / 2); // 3.5 MiB
    const QString page = server.url("/news/a.htm");
    // The style sheet's body holds a percent-encoded background rule, so the stage must read the
    // fetched sheet and fetch its bg.png as well.
    const QString html =
        "<link rel=stylesheet href=\"/s.css?type=text/css&raw=1&text=b%7Bbackground:url(bg.png%3Ftype%3Dimage/gif%26raw%3D1)%7D\">"
        "<img src=\"/ok.png?type=image/png&raw=1\">"
        "<img src=\"/page.htm?raw=1\">"
        "<img src=\"/gone.png?type=image/png&status=404\">"
        "<img src=\"/huge.png?type=image/png&raw=1&size=" + QString::number(maxResourceBytes + 1) + "\">"
        "<img src=\"/b1.png?type=image/png&raw=1" + big + "\"><img src=\"/b2.png?type=image/png&raw=1" + big + "\">"
        "<img src=\"/b3.png?type=image/png&raw=1" + big + "\"><img src=\"/b4.png?type=image/png&raw=1" + big + "\">"
        "<img src=\"/b5.png?type=image/png&raw=1" + big + "\">";
    runStage({{page, html}});
    const QStringList stored = storedUrls();
    for (const QString kept : {"/s.css?", "/bg.png?", "/ok.png?", "/b1.png?", "/b2.png?", "/b3.png?", "/b4.png?"})
        EXPECT_TRUE(stored.filter(kept).size() == 1) << kept.toStdString();
    // Not a picture, missing, above 4 MiB, or beyond 16 MiB for the article (b5 would make 17.5 MiB).
    for (const QString dropped : {"/page.htm", "/gone.png", "/huge.png", "/b5.png"})
        EXPECT_TRUE(stored.filter(dropped).isEmpty()) << dropped.toStdString();
}

} // namespace
