// From a delivered database whose pointer text names a local definition server to saved
// articles: the definition chain is fetched and stored, the categories are ticked, one harvest
// over real HTTP saves exactly the expected articles, and a second one saves nothing new.
#include "definitions/InitalDataStru.h"
#include "definitions/SiteList.h"
#include "definitions/UpdateDefineTexts.h"
#include "download/DownloadScheduler.h"
#include "download/RecordingProgressView.h"
#include "harvest/HarvestDb.h"
#include "harvest/HarvestMainWindow.h"
#include "harvest/HarvestWorld.h"
#include "harvest/MainDownProc.h"
#include "support/RecordingPrompter.h"

#include "harvest/QStringPrint.h"

#include <QMap>
#include <QRegularExpression>

namespace {

// Each override stores its argument in call order, so the test can check the exact sequence of
// enable and disable calls. ShowNewCount stores the value of gbl::bolDownloading at the moment of
// the repaint.
class RecordingMainWindow : public HarvestMainWindow {
public:
    void setDownloadEnabled(bool enabled) override { downloadEnabled.append(enabled); }
    void setStopEnabled(bool enabled) override { stopEnabled.append(enabled); }
    void setProgressBarVisible(bool visible) override { barVisible.append(visible); }
    void ShowNewCount() override { countsRepainted.append(gbl::bolDownloading); }

    QList<bool> downloadEnabled, stopEnabled, barVisible, countsRepainted;
};

// One saved news row, joined with the keyURL of the category it was filed under.
struct SavedRow {
    QString keyURL, title, favourite, content;
    QDate newsDate;
    bool isFavorate, isNew;
};

class HarvestEndToEnd : public HarvestDbTest {
protected:
    // The delivered texts, replaced by version-1 texts whose pointer names the local server.
    void deliverPointerTo(const QString& pointerUrl)
    {
        // Overwrites the row the recordset stands on with version-1 texts. UpdateDefineTexts must
        // then follow VerSelfUrl to the local server and replace all four texts with version 2.
        Recordset rs;
        rs.open("select * from BaseInfo", cn, CursorType::Dynamic, LockType::Optimistic);
        rs.field("VerNum").setValue("<VerNum>1</VerNum><VerSelfUrl>" + pointerUrl + "</VerSelfUrl><VerUrl>x</VerUrl>");
        rs.field("Ver").setValue("<VerNum>1</VerNum><NavNum>1</NavNum><AdNum>1</AdNum>");
        // The DateFormat "yyyy" and the site "Old" belong to version 1; the checks after the
        // update show them replaced.
        rs.field("Nav").setValue("<NavVerNum>1</NavVerNum><DateFormat>yyyy</DateFormat><WS><WN>Old</WN></WS>");
        rs.field("Ad").setValue("<AdVerNum>1</AdVerNum>");
        rs.update();
    }

    // The column name goes straight into the SQL through arg().
    QString stored(const char* column) { return cn.execute(QString("select %1 from BaseInfo").arg(column)).field(0).value().toString(); }

    // Ticks the categories of the stored navigation text, as the tree does (tennis stays unticked).
    void tickCategories(const HarvestWorld& world)
    {
        // Adds one category per list page of each site in the stored navigation text; only the
        // tennis list is left unticked, and the request log later shows it was never fetched.
        for (const clsWebData& site : getWebDataFromDB(cn))
            for (const QString& key : site.ClassDict.keys())
                addCategory(key, site.WebName, site.ClassDict.item(key), key != world.tennisList());
    }

    QMap<QString, SavedRow> savedRows()
    {
        QMap<QString, SavedRow> rows;
        // Rows are keyed by article address, so a second row for the same address would replace
        // the first in the map, and the row count would come out short.
        Recordset rs = cn.execute("select n.URL, c.keyURL, n.NewsTitle, n.favoratecategory, n.NewsContent, n.NewsDate, "
                                  "n.isFavorate, n.isNew from news n join category c on c.category_ID = n.category_ID");
        for (; !rs.isEOF(); rs.moveNext())
            rows.insert(rs.field(0).value().toString(),
                        SavedRow{rs.field(1).value().toString(), rs.field(2).value().toString(),
                                 rs.field(3).value().toString(), rs.field(4).value().toString(),
                                 rs.field(5).value().toDateTime().date(), rs.field(6).value().toBool(),
                                 rs.field(7).value().toBool()});
        return rows;
    }
};

TEST_F(HarvestEndToEnd, ChainThenHarvestSavesExactlyTheNewDatedArticles)
{
    RecordingPrompter prompter;
    HarvestWorld world;
    // FetchDays 2 means articles dated today or yesterday qualify.
    settings::write("FetchDays", "2");
    deliverPointerTo(world.pointerUrl());

    // The chain must be fetched before categories are ticked, because tickCategories reads the
    // navigation text this call stores.
    UpdateDefineTexts();
    EXPECT_TRUE(stored("VerNum").contains("<VerNum>2</VerNum>"));
    EXPECT_TRUE(stored("Ver").contains("<NavNum>2</NavNum>"));
    EXPECT_TRUE(stored("Nav").contains("<NavVerNum>2</NavVerNum>"));
    EXPECT_TRUE(stored("Ad").contains("<AdVerNum>2</AdVerNum>"));
    tickCategories(world);
    EXPECT_EQ(gbl::dateFormatDict.keys(), QStringList({"yyyymmdd", "yyyy-mm-dd"}));
    // A null QVariant leaves that keyword column without a value; the title keywords are separated
    // by two spaces.
    addFavourite("Football Fans", QString::fromUtf8("足球  Nba"), QVariant());
    addFavourite("Basketball", QVariant(), QString::fromUtf8("姚明"));
    addFavourite("It's mine", "here", "");

    RecordingProgressView view;
    RecordingMainWindow mainWindow;
    DownloadScheduler scheduler(view);
    // The checks that follow read the database directly, so they depend on this call returning
    // only after the harvest has finished.
    StartDownNews(scheduler, view, mainWindow);

    const QMap<QString, SavedRow> rows = savedRows();
    const QList<ExpectedArticle> expected = world.expected();
    EXPECT_EQ(rows.size(), expected.size()) << rows.keys().join('\n').toStdString();
    for (const ExpectedArticle& e : expected) {
        ASSERT_TRUE(rows.contains(e.url)) << e.url.toStdString();
        const SavedRow& r = rows[e.url];
        EXPECT_EQ(r.keyURL, e.listPage) << e.url.toStdString();
        EXPECT_EQ(r.title, e.title) << e.url.toStdString();
        EXPECT_EQ(r.newsDate, e.newsDate) << e.url.toStdString();
        EXPECT_EQ(r.favourite, e.favourite) << e.url.toStdString();
        // isFavorate is set exactly when an article was filed into a favourite rather than
        // "<Default>".
        EXPECT_EQ(r.isFavorate, e.favourite != "<Default>") << e.url.toStdString();
        EXPECT_TRUE(r.isNew);
        // A saved page either has oncontextmenu added to its body tag or has no "<body " at all,
        // and any window.close is removed.
        EXPECT_TRUE(r.content.contains("oncontextmenu=\"return false\"") || !r.content.contains("<body "))
            << e.url.toStdString();
        EXPECT_FALSE(r.content.contains("window.close")) << e.url.toStdString();
    }
    EXPECT_EQ(rows[expected[0].url].content, world.processedPageOne());
    EXPECT_TRUE(rows[expected.last().url].content.contains(QString::fromUtf8("姚明今晚出场"))); // GBK decoded

    const QStringList requests = world.requests();
    EXPECT_EQ(requests.filter("tennis").size(), 0);             // unticked category
    EXPECT_EQ(requests.filter("comment.htm").size(), 0);
    EXPECT_EQ(requests.filter("form.htm").size(), 0);
    // A link that appears on two list pages is fetched once; missing.htm is tried four times, the
    // first try plus three retries.
    EXPECT_EQ(requests.filter("shared-").size(), 1);            // one link on two list pages
    EXPECT_EQ(requests.filter("missing.htm").size(), 4);        // first try and three retries

    // All eight stages are reported in order, the picture stage included.
    EXPECT_EQ(view.stageTexts, QStringList({QString::fromUtf8("正在作准备工作 ..."), QString::fromUtf8("正在下载新闻目录 ..."),
                                            QString::fromUtf8("正在分析新闻目录 ..."), QString::fromUtf8("正在下载新闻文件 ..."),
                                            QString::fromUtf8("正在分析新闻文件 ..."), QString::fromUtf8("正在保存新闻文件 ..."),
                                            QString::fromUtf8("正在下载新闻图片 ..."), QString::fromUtf8("完成任务，向朋友推荐吧！")}));
    EXPECT_EQ(view.reportTexts.last(), QString::fromUtf8("总共找到7条新闻，成功保存7条！"));
    // Each control is switched exactly twice: once when the harvest starts and back when it ends.
    EXPECT_EQ(mainWindow.downloadEnabled, QList<bool>({false, true}));
    EXPECT_EQ(mainWindow.stopEnabled, QList<bool>({true, false}));
    EXPECT_EQ(mainWindow.barVisible, QList<bool>({true, false}));
    EXPECT_EQ(view.stopEnabled.last(), false);
    EXPECT_EQ(view.downEnabled.last(), true);
    // The counts are repainted once, after bolDownloading was cleared.
    EXPECT_EQ(mainWindow.countsRepainted, QList<bool>({false})); // after bolDownloading was cleared
    EXPECT_FALSE(gbl::bolDownloading);
    EXPECT_EQ(scheduler.DownloadedPages().count(), 0);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.texts().join('\n').toStdString();

    // A second harvest finds every saved link stored already; the failing page is tried again.
    StartDownNews(scheduler, view, mainWindow);
    // The second run adds no rows and fetches /a1.htm no more, while missing.htm is tried four
    // more times, eight in total.
    EXPECT_EQ(savedRows().size(), expected.size());
    EXPECT_EQ(world.requests().filter("missing.htm").size(), 8);
    EXPECT_EQ(world.requests().filter("/a1.htm").size(), 1);
    EXPECT_EQ(view.reportTexts.last(), QString::fromUtf8("总共下载0条新闻，成功保存了0条！"));
}

TEST_F(HarvestEndToEnd, RealPagesGiveReadableTitlesAndFetchableAddresses)
{
    RecordingPrompter prompter;
    HarvestWorld world;
    // Without the definition chain, the date pattern goes straight into gbl::dateFormatDict and a
    // single category is ticked.
    settings::write("FetchDays", "1");
    gbl::dateFormatDict.add("yyyymmdd", "yyyymmdd");
    addCategory(world.gammaList(), "Gamma", QString::fromUtf8("丙"), true);
    RecordingProgressView view;
    RecordingMainWindow mainWindow;
    DownloadScheduler scheduler(view);
    StartDownNews(scheduler, view, mainWindow);

    const QMap<QString, SavedRow> rows = savedRows();
    const QList<ExpectedArticle> expected = world.expectedGamma();
    EXPECT_EQ(rows.size(), expected.size()) << rows.keys().join('\n').toStdString();
    for (const ExpectedArticle& e : expected) {
        ASSERT_TRUE(rows.contains(e.url)) << e.url.toStdString();
        EXPECT_EQ(rows[e.url].title, e.title) << e.url.toStdString();
        EXPECT_EQ(rows[e.url].newsDate, e.newsDate) << e.url.toStdString();
    }
    // Saved addresses must hold no quotes, whitespace or '#', and no javascript: or mailto: links.
    static const QRegularExpression notFetchable("[\"' \\r\\n\\t#]|javascript:|mailto:");
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        EXPECT_FALSE(row.key().contains(notFetchable)) << row.key().toStdString();
    const QStringList requests = world.requests();
    EXPECT_EQ(requests.filter("javascript").size(), 0);
    EXPECT_EQ(requests.filter("mailto").size(), 0);
    // Addresses that differ only in their fragment are fetched and saved as one article.
    EXPECT_EQ(requests.filter("/g8.htm").size(), 1); // fragment twins are one article
    EXPECT_EQ(requests.filter("'").size(), 0);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.texts().join('\n').toStdString();
}

TEST_F(HarvestEndToEnd, WithNothingTickedEveryStageRunsOverNothing)
{
    RecordingPrompter prompter;
    RecordingProgressView view;
    RecordingMainWindow mainWindow;
    DownloadScheduler scheduler(view);
    StartDownNews(scheduler, view, mainWindow);
    // Even with no category ticked, all eight stages run, picture stage included, and nothing is
    // saved.
    EXPECT_EQ(view.stageTexts.size(), 8); // with the pictures' stage
    EXPECT_EQ(view.stageTexts.last(), QString::fromUtf8("完成任务，向朋友推荐吧！"));
    EXPECT_EQ(newsCount(), 0);
    EXPECT_EQ(mainWindow.downloadEnabled.last(), true);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

} // namespace
