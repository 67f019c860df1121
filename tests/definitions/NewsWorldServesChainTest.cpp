// The demo news world (tools/newsworld) as the definition server and the sites of a real run: a
// delivered database pointed at it takes the whole chain in one refresh, the stored texts give the
// tree's fixed views, three sites with nine categories and the date patterns, every page decodes
// whatever way its charset is declared, and the articles its manifest announces arrive unless the
// manifest marks them as failing.
#include "definitions/DefineServerProbe.h"
#include "definitions/InitalDataStru.h"
#include "definitions/SiteList.h"
#include "definitions/UpdateDefineTexts.h"
#include "download/GetPageText.h"
#include "storage/ShippedDefinitions.h"
#include "support/NewsDbFixture.h"
#include "support/NewsWorld.h"
#include "support/RecordingPrompter.h"

#include "harvest/QStringPrint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

QString fetch(const QString& url)
{
    QString text;
    EXPECT_TRUE(GetPageText(url, 0, text)) << url.toStdString();
    return text;
}

// The shared news database, its pointer text naming the given server.
class ChainTest : public NewsDbTest {
protected:
    // What the command "definitions URL" does: the shipped pointer text, moved to another server.
    void pointAt(const QString& base)
    {
        Recordset rs;
        rs.open(QStringLiteral("select VerNum from BaseInfo"), cn, CursorType::Dynamic, LockType::Optimistic);
        rs.field(QStringLiteral("VerNum")).setValue(shippedDefinitionText(QStringLiteral("VerNum")).replace(demoNewsWorldAddress(), base));
        rs.update();
    }
    QString stored(const char* column)
    {
        return scalar(QStringLiteral("select %1 from BaseInfo").arg(QLatin1String(column))).toString();
    }

    RecordingPrompter prompter;
};

TEST_F(ChainTest, FirstRefreshTakesEveryTextOfTheChainAndASecondChangesNothing)
{
    NewsWorld world;
    pointAt(world.address());
    UpdateDefineTexts();
    const std::pair<const char*, QString> chain[] = {{"VerNum", ""}, {"Ver", "def/catalogue.txt"},
                                                      {"Nav", "def/navigation.txt"}, {"Ad", "def/adverts.txt"}};
    for (const auto& [column, path] : chain)
        EXPECT_EQ(stored(column), fetch(world.address() + path)) << column;

    VersionPointer pointer;
    ASSERT_TRUE(AnalyseVerNumText(stored("VerNum"), pointer));
    EXPECT_GT(pointer.VerNum, 0);
    EXPECT_EQ(pointer.VerSelfUrl, world.address());
    CatalogueInfo catalogue;
    ASSERT_TRUE(AnalyseVerText(stored("Ver"), catalogue));
    EXPECT_EQ(catalogue.VerNum, pointer.VerNum); // equal, or every start would fetch the catalogue again

    const QString before[] = {stored("VerNum"), stored("Ver"), stored("Nav"), stored("Ad")};
    UpdateDefineTexts();
    EXPECT_EQ(stored("VerNum"), before[0]);
    EXPECT_EQ(stored("Ver"), before[1]);
    EXPECT_EQ(stored("Nav"), before[2]);
    EXPECT_EQ(stored("Ad"), before[3]);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(world.stop());
}

TEST_F(ChainTest, StoredNavigationGivesFixedViewsThreeSitesNineCategoriesAndThreePatterns)
{
    NewsWorld world;
    pointAt(world.address());
    UpdateDefineTexts();
    const SiteList sites = getWebDataFromDB(cn);
    QStringList names;
    int categories = 0;
    for (const clsWebData& site : sites) {
        names << site.WebName;
        categories += site.ClassDict.count();
        for (const QString& key : site.ClassDict.keys())
            EXPECT_TRUE(key.startsWith(world.address() + "site/")) << key.toStdString();
    }
    EXPECT_EQ(names, QStringList({"按日期查看", "我的最爱", "云端体育", "华夏球讯", "南方体坛", "回收站"}));
    EXPECT_EQ(categories, 9);
    EXPECT_EQ(gbl::dateFormatDict.keys(), QStringList({"yyyymmdd", "yyyy-mm\\/dd", "yy_m_d"}));
}

TEST_F(ChainTest, AdvertTextNamesPagesThatTheWorldServes)
{
    NewsWorld world;
    pointAt(world.address());
    UpdateDefineTexts();
    AdvertInfo ad;
    ASSERT_TRUE(AnalyseAdText(stored("Ad"), ad));
    EXPECT_EQ(ad.AdU1.size(), 3);
    EXPECT_EQ(ad.AdU2.size(), 2);
    EXPECT_GT(ad.Height1, 0);
    EXPECT_GT(ad.TMInterval2, 0);
    EXPECT_TRUE(ad.AdOffline1.contains("<html>"));
    for (const QString& page : ad.AdU1 + ad.AdU2 + QStringList{ad.MyNewsURL})
        EXPECT_FALSE(fetch(page).isEmpty());
    // The probe at the place the program asks for it, moved to this server. The server forgives
    // a doubled slash, so the path is checked on its own.
    const QString probe = probeAddress();
    EXPECT_EQ(QUrl(probe).path(), QStringLiteral("/probe.htm")) << probe.toStdString();
    EXPECT_TRUE(fetch(QString(probe).replace(demoNewsWorldAddress(), world.address())).contains("online"));
}

TEST_F(ChainTest, UnreachableServerLeavesTheShippedTextsWhichShowTheFixedViews)
{
    QString deadBase;
    {
        NewsWorld world;
        deadBase = world.address();
    }
    pointAt(deadBase);
    const QString pointer = stored("VerNum");
    UpdateDefineTexts();
    EXPECT_EQ(stored("VerNum"), pointer);
    EXPECT_EQ(stored("Ver"), shippedDefinitionText("Ver"));
    EXPECT_EQ(stored("Nav"), shippedDefinitionText("Nav"));
    EXPECT_EQ(stored("Ad"), shippedDefinitionText("Ad"));
    QStringList names;
    for (const clsWebData& site : getWebDataFromDB(cn))
        names << site.WebName;
    EXPECT_EQ(names, QStringList({"按日期查看", "我的最爱", "回收站"}));
}

TEST(NewsWorldPages, ListPagesDecodeWhetherTheCharsetIsInTheHeaderTheMetaOrBoth)
{
    NewsWorld world;
    long version = 0;
    QStringList patterns;
    SiteList sites;
    ASSERT_TRUE(AnalyseNavText(fetch(world.address() + "def/navigation.txt"), version, patterns, sites));
    int pages = 0;
    for (const clsWebData& site : sites)
        for (const QString& key : site.ClassDict.keys()) {
            const QString title = "<title>" + site.ClassDict.item(key) + "_" + site.WebName + "</title>";
            EXPECT_TRUE(fetch(key).contains(title)) << key.toStdString();
            ++pages;
        }
    EXPECT_EQ(pages, 9);
    gbl::dateFormatDict.clear();
}

// Every article of today that the manifest lists (dot segments, "HTTP://" and an apostrophe are
// among them) arrives through the program's fetcher exactly when the manifest does not mark it
// as failing.
TEST(NewsWorldPages, ManifestArticlesArriveUnlessMarkedFailing)
{
    NewsWorld world({"--fail-rate", "0.25", "--seed", "5"});
    const QJsonObject manifest = QJsonDocument::fromJson(fetch(world.address() + "manifest.json").toUtf8()).object();
    const QString today = manifest["today"].toString();
    int arrived = 0, failed = 0;
    bool apostrophe = false, dotSegment = false, capitalScheme = false;
    for (const QJsonValue category : manifest["categories"].toArray())
        for (const QJsonValue article : category["articles"].toArray()) {
            if (article["date"].toString() != today)
                continue;
            const QString url = article["url"].toString();
            apostrophe = apostrophe || url.contains('\'');
            dotSegment = dotSegment || url.contains("/./") || url.contains("/../");
            capitalScheme = capitalScheme || url.startsWith("HTTP://");
            QString text;
            const bool ok = GetPageText(url, 0, text);
            EXPECT_EQ(ok, !article["fails"].toBool()) << url.toStdString();
            if (ok) {
                EXPECT_GT(text.size(), 1500) << url.toStdString();
            }
            (ok ? arrived : failed)++;
        }
    EXPECT_TRUE(apostrophe);
    EXPECT_TRUE(dotSegment);
    EXPECT_TRUE(capitalScheme);
    EXPECT_GT(failed, 0);
    EXPECT_GT(arrived, 3 * failed / 2);
}

} // namespace
