// The viewer: showing an article writes its page file and title line, and the first showing
// marks it read, keeps it current in the requeried list and lowers the counts.
#include "ModelFixture.h"

#include "models/StartupSequence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// This is the key of the tree's only category node; the node's text carries its unread count in
// parentheses.
const QString nbaKey = QStringLiteral("http://a.test/nba/");

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A marker is returned when the file can't be opened, so a missing page never matches an
    // expected empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class ViewerTest : public ModelTest {
protected:
    // Each test starts with one site holding one category, and the tree is built from it.
    void SetUp() override
    {
        ModelTest::SetUp();
        storeNavigation({{QStringLiteral("SiteA"), {{QStringLiteral("NBA"), nbaKey}}}});
        ASSERT_TRUE(model.tvList.refreshTV(cn));
    }
    int article(const QString& title, bool isNew, const QString& content = QStringLiteral("<p>正文</p>"))
    {
        // Every article goes into that category with a fixed date and the <Default> favourite, and
        // the call returns the new article's id.
        return add({title, QDate(2024, 3, 5), isNew, categoryId(nbaKey), QStringLiteral("<Default>"), content});
    }
    bool isNew(int id) { return scalar(QStringLiteral("select isnew from news where newsid=%1").arg(id)).toBool(); }
};

TEST_F(ViewerTest, TheFirstShowingMarksReadKeepsTheRowAndLowersTheCounts)
{
    const int a = article(QStringLiteral("甲"), true, QStringLiteral("<html>湖人 <b>胜</b></html>"));
    article(QStringLiteral("乙"), true);
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    ASSERT_EQ(textOf(nbaKey), QStringLiteral("NBA(2)"));
    // Opening the category's list gives ShowNews a requeried list in which the shown article must
    // stay current.
    ASSERT_TRUE(model.nodeClick(nbaKey));

    // The first showing of an unread article clears its new flag and sets the title line from its
    // title and date.
    ASSERT_TRUE(model.ShowNews(a));
    EXPECT_FALSE(isNew(a));
    EXPECT_EQ(model.titleLine, QStringLiteral("主题：甲    2024年03月05日"));
    ASSERT_EQ(browser.addresses.size(), 1);
    EXPECT_TRUE(browser.addresses[0].endsWith(QStringLiteral("/VelmoraBufferForViewHTMLFile125421.html")));
    // The page file holds the article content exactly, encoded as UTF-8.
    EXPECT_EQ(fileBytes(browser.addresses[0]), QStringLiteral("<html>湖人 <b>胜</b></html>").toUtf8());
    // Read rows sort after unread ones; the shown article stays current.
    EXPECT_EQ(model.DGList.rsNewsList.absolutePosition(), 2);
    EXPECT_EQ(model.DGList.currentNewsID(), a);
    // The unread count drops from 2 to 1, both in the node text and in lngLastNewCount.
    EXPECT_EQ(textOf(nbaKey), QStringLiteral("NBA(1)"));
    EXPECT_EQ(model.tvList.lngLastNewCount, 1);
}

TEST_F(ViewerTest, ShowingAReadOrEmptyArticleStillWritesItsPage)
{
    const int read = article(QStringLiteral("旧"), false, QString());
    ASSERT_TRUE(model.ShowNews(read)); // no list was ever opened
    EXPECT_EQ(model.titleLine, QStringLiteral("主题：旧    2024年03月05日"));
    ASSERT_EQ(browser.addresses.size(), 1);
    // Empty content still writes an empty page file and navigates to it.
    EXPECT_EQ(fileBytes(browser.addresses[0]), QByteArray());
    EXPECT_FALSE(isNew(read));
    EXPECT_TRUE(prompter.messages.isEmpty());

    const int unread = article(QStringLiteral("新"), true);
    ASSERT_TRUE(model.ShowNews(unread)); // marks read without a list to requery
    EXPECT_FALSE(isNew(unread));
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(ViewerTest, AMissingArticleLeavesTheViewerAsItWas)
{
    const int a = article(QStringLiteral("甲"), false);
    ASSERT_TRUE(model.ShowNews(a));
    // No row has this id, so ShowNews returns false and keeps the earlier title line and address
    // count.
    EXPECT_FALSE(model.ShowNews(a + 100));
    EXPECT_EQ(model.titleLine, QStringLiteral("主题：甲    2024年03月05日"));
    EXPECT_EQ(browser.addresses.size(), 1);
}

TEST_F(ViewerTest, ThePageFileIsRewrittenWhenItIsReadOnly)
{
    ShowHtmlInBrowser(browser, QStringLiteral("first"), QStringLiteral("VelmoraTestPage.html"));
    ASSERT_EQ(browser.addresses.size(), 1);
    const QString path = browser.addresses[0];
    // The owner may only read the file now, yet the next showing still writes the new text and
    // navigates again.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    ShowHtmlInBrowser(browser, QStringLiteral("second"), QStringLiteral("VelmoraTestPage.html"));
    EXPECT_EQ(fileBytes(path), QByteArray("second"));
    EXPECT_EQ(browser.addresses.size(), 2);
    QFile::remove(path);
}

// A link planted under the page file's name (the folder once had loose permissions) is
// replaced, never written through.
TEST_F(ViewerTest, ThePageFileIsNeverWrittenThroughAPlantedLink)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("target.html"));
    QFile existing(elsewhere.filePath(QStringLiteral("existing.html")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // The loop plants a link first to a missing file and then to an existing one.
    for (const QString& linkTarget : {target, existing.fileName()}) {
        SCOPED_TRACE(linkTarget.toStdString());
        ShowHtmlInBrowser(browser, QStringLiteral("first"), QStringLiteral("VelmoraTestPage.html"));
        const QString path = browser.addresses.last();
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QFile::link(linkTarget, path));
        ShowHtmlInBrowser(browser, QStringLiteral("planted"), QStringLiteral("VelmoraTestPage.html"));
        // After each showing the path is a plain file with the new text, the missing target was
        // never created, and the existing file keeps its bytes.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(fileBytes(path), QByteArray("planted"));
        QFile::remove(path);
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(fileBytes(existing.fileName()), QByteArray("keep me"));
}

// A TMPDIR that names a missing folder leaves the page in a private folder of /tmp, never in
// the current folder.
TEST_F(ViewerTest, AMissingTemporaryFolderFallsBackToTmpNotTheCurrentFolder)
{
    // The current folder is an empty temporary folder, and TMPDIR points to a folder inside it
    // that doesn't exist.
    QTemporaryDir current;
    const QString savedCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", current.filePath(QStringLiteral("missing")).toUtf8());
    ShowHtmlInBrowser(browser, QStringLiteral("page"), QStringLiteral("VelmoraTestPage.html"));
    // TMPDIR and the current folder are restored before any check, so later tests run with the
    // original settings.
    qputenv("TMPDIR", savedTmp);
    QDir::setCurrent(savedCurrent);
    const QString path = browser.addresses.last();
    EXPECT_TRUE(path.startsWith(QStringLiteral("/tmp/tarnix-"))) << path.toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("page"));
    // Nothing was created in the current folder.
    EXPECT_TRUE(QDir(current.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    QFile::remove(path);
}

TEST_F(ViewerTest, TheSelectionFollowsItsArticlesWhenShowingReordersTheList)
{
    for (const char* t : {"a", "b", "c", "d"})
        article(QString::fromUtf8(t), true);
    ASSERT_TRUE(model.nodeClick(nbaKey));
    Recordset& rs = model.DGList.rsNewsList;
    // Select the rows at positions 2 and 3, then show the first row: it is read, moves last.
    const long second = rs.valueAt(2, 1).toLongLong();
    const long third = rs.valueAt(3, 1).toLongLong();
    const long first = rs.valueAt(1, 1).toLongLong();
    model.DGList.selBookmarks = {rs.bookmarkAt(2), rs.bookmarkAt(3)};
    // Moving to row 1 and signalling the change shows that article. It becomes read and moves to
    // row 4, shifting the selected rows up to positions 1 and 2.
    rs.setAbsolutePosition(1);
    model.rowChanged();
    ASSERT_EQ(rs.valueAt(4, 1).toLongLong(), first);
    QList<long> ids;
    // The bookmarks still select the same two articles after the reorder.
    ASSERT_EQ(model.DGList.FindCurrentSelectRows(ids), 2);
    EXPECT_EQ(ids, (QList<long>{second, third}));
}

TEST_F(ViewerTest, StartUpWithoutTheServerUsesTheStoredTexts)
{
    Command update(cn, QStringLiteral("update BaseInfo set Ad=?"));
    // The stored text gives a version, two AdU1 addresses, Height1 and a start address; it sets
    // neither Height2 nor TMInterval1.
    update.appendParameter(QStringLiteral("ad"), QStringLiteral("<AdVerNum>3</AdVerNum><AdU1>http://x/1</AdU1><AdU1>http://x/2</AdU1>"
                                                              "<Height1>0</Height1><MyNewsURL>http://x/start</MyNewsURL>"));
    update.execute();
    article(QStringLiteral("甲"), true);
    cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('湖人')"));
    // A new model is built after the data is stored, so InitializeSystem loads all of it from the
    // database.
    MainWindowModel fresh(browser);
    AdvertInfo design;
    design.Height1 = 900;
    design.Height2 = 700;
    design.TMInterval1 = 30000;
    const AdvertInfo ad = InitializeSystem(fresh, false, design);
    // Loading the main window built its favourites menu.
    EXPECT_EQ(fresh.DGList.favorateMenu, (QStringList{"<Default>", "湖人"}));
    EXPECT_EQ(ad.AdVerNum, 3);
    EXPECT_EQ(ad.MyNewsURL, QStringLiteral("http://x/start"));
    // What the text gives replaces the design values; what it leaves out keeps them.
    EXPECT_EQ(ad.Height1, 0);
    EXPECT_EQ(ad.Height2, 700);
    EXPECT_EQ(ad.TMInterval1, 30000);
    // Both repeated AdU1 entries are kept, in their stored order.
    EXPECT_EQ(gbl::adUrls1, (QStringList{"http://x/1", "http://x/2"}));
    // The node's count of 1 comes from the one unread article.
    EXPECT_EQ(fresh.tvList.node(nbaKey)->text, QStringLiteral("NBA(1)"));
}

TEST_F(ViewerTest, AnEmptyAdvertDefinitionKeepsTheDesignValues)
{
    cn.execute(QStringLiteral("update BaseInfo set Ad=''"));
    AdvertInfo design;
    design.Height1 = 900;
    design.TMInterval1 = 30000;
    design.Height2 = 700;
    design.TMInterval2 = 20000;
    MainWindowModel fresh(browser);
    const AdvertInfo ad = InitializeSystem(fresh, false, design);
    // With an empty Ad text every design value comes back unchanged.
    EXPECT_EQ(ad.Height1, 900);
    EXPECT_EQ(ad.TMInterval1, 30000);
    EXPECT_EQ(ad.Height2, 700);
    EXPECT_EQ(ad.TMInterval2, 20000);
    // The tree still gets its node under this fixed key.
    EXPECT_NE(fresh.tvList.node(QStringLiteral("按日期查看")), nullptr);
}
