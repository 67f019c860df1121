// The category tree: its nodes from the navigation, the dates and the favourites; the unread
// counts and the root sums; table category kept in step; the check marks.
#include "ModelFixture.h"

#include "definitions/OftenUseFunction.h"
#include "models/DateNodes.h"

namespace {

const QString nbaKey = QStringLiteral("http://a.test/nba/");
const QString soccerKey = QStringLiteral("http://a.test/soccer/");
const QString csl = QStringLiteral("http://b.test/csl/index.htm");

const QList<NavSite> twoSites{
    {QStringLiteral("SiteA"), {{QStringLiteral("NBA"), nbaKey}, {QStringLiteral("足球"), soccerKey}}},
    {QStringLiteral("SiteB"), {{QStringLiteral("中超"), csl}}},
};

long dayOf(const QDate& d) { return long(QDate(1899, 12, 30).daysTo(d)); }

} // namespace

class CategoryTreeTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        storeNavigation(twoSites);
        ASSERT_TRUE(model.tvList.refreshTV(cn)); // stores the categories
    }

    // Saves an article of the category; returns its id.
    int article(const QString& keyURL, QDate date, bool isNew = true, const QString& favourite = QStringLiteral("<Default>"))
    {
        return add({QStringLiteral("t"), date, isNew, categoryId(keyURL), favourite});
    }
    void toRecycleBin(int id)
    {
        cn.execute(QStringLiteral("update news set isdeleted=1, datedeleted=now() where newsid=%1").arg(id));
    }

    void storeNavText(const QString& nav)
    {
        Command update(cn, QStringLiteral("update BaseInfo set Nav=?"));
        update.appendParameter(QStringLiteral("nav"), nav);
        update.execute();
    }

    // "key: text" of every node, in tree order, indented by level.
    QStringList outline() const
    {
        QStringList lines;
        for (const TreeNode& n : model.tvList.nodes())
            lines << (n.isRoot() ? QString() : QStringLiteral("  ")) + n.text;
        return lines;
    }
};

TEST_F(CategoryTreeTest, EmptyDatabaseGivesTheFixedViewsAndSitesWithoutCounts)
{
    EXPECT_EQ(outline(), (QStringList{"按日期查看", "我的最爱", "  <Default>", "SiteA", "  NBA", "  足球", "SiteB", "  中超", "回收站"}));
    for (const TreeNode& n : model.tvList.nodes()) {
        EXPECT_FALSE(n.bold) << n.key.toStdString();
        EXPECT_EQ(n.foreground, nodeColour::black);
        EXPECT_EQ(n.background, nodeColour::white);
    }
    const TreeNode* nba = model.tvList.node(nbaKey);
    ASSERT_NE(nba, nullptr);
    EXPECT_EQ(nba->parentKey, QStringLiteral("SiteA"));
    EXPECT_EQ(nba->image, 3);
    EXPECT_EQ(nba->selectedImage, 6);
    EXPECT_EQ(model.tvList.node(QStringLiteral("SiteA"))->image, 7);
    EXPECT_EQ(model.tvList.node(QStringLiteral("回收站"))->image, 4);
    EXPECT_EQ(model.tvList.node(QStringLiteral("我的最爱"))->image, 1);
    EXPECT_EQ(model.tvList.node(QStringLiteral("按日期查看"))->image, 2);
    EXPECT_EQ(model.tvList.lngLastNewCount, 0);
}

TEST_F(CategoryTreeTest, CategoriesOfTheNavigationAreStoredOnceWithTheirSiteAndName)
{
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from category")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("select web || '/' || category from category where keyURL='%1'").arg(csl)).toString(),
              QStringLiteral("SiteB/中超"));
    // A renamed site and category keep the stored row, and its tick.
    cn.execute(QStringLiteral("update category set checked=1 where keyURL='%1'").arg(csl));
    storeNavigation({twoSites[0], {QStringLiteral("SiteB2"), {{QStringLiteral("CSL"), csl}}}});
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(scalar(QStringLiteral("select web || '/' || category from category where keyURL='%1'").arg(csl)).toString(),
              QStringLiteral("SiteB/中超"));
    EXPECT_TRUE(model.tvList.node(csl)->checked);
    EXPECT_EQ(model.tvList.node(csl)->text, QStringLiteral("CSL"));
}

TEST_F(CategoryTreeTest, DatesAreListedNewestFirstWithoutRecycledOnlyDays)
{
    article(nbaKey, QDate(2024, 3, 14), false);
    article(nbaKey, QDate(2024, 3, 16), false);
    toRecycleBin(article(nbaKey, QDate(2024, 3, 10), false));
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    QStringList keys;
    for (const TreeNode& n : model.tvList.nodes())
        if (n.parentKey == QStringLiteral("按日期查看"))
            keys << n.key;
    EXPECT_EQ(keys, (QStringList{dateNodeKey(dayOf(QDate(2024, 3, 16))), dateNodeKey(dayOf(QDate(2024, 3, 14)))}));
    EXPECT_EQ(textOf(keys[0]), QStringLiteral("03/16/2024"));
    EXPECT_EQ(dateOfNodeKey(keys[1]), QDate(2024, 3, 14));
}

TEST_F(CategoryTreeTest, FavouritesListDefaultFirstThenTheOthersByName)
{
    cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('湖人')"));
    cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('!Early')"));
    cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('apple')"));
    cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('Yak')"));
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    QStringList favourites;
    for (const TreeNode& n : model.tvList.nodes())
        if (n.parentKey == QStringLiteral("我的最爱"))
            favourites << n.key;
    // Names sort without regard to letter case.
    EXPECT_EQ(favourites, (QStringList{"<Default>", "!Early", "apple", "Yak", "湖人"}));
}

// Where an unread article counts, by its state.
struct CountCase {
    const char* name;
    bool deleted;
    const char* favourite;
    QStringList counted;  // node keys whose text shows (1)
};

TEST_F(CategoryTreeTest, AnUnreadArticleCountsWhereItIsListed)
{
    const QDate day(2024, 3, 15);
    const QString dateKey = dateNodeKey(dayOf(day));
    const QList<CountCase> cases{
        {"in its download category", false, "<Default>", {nbaKey, dateKey}},
        {"in the recycle bin only", true, "<Default>", {QStringLiteral("回收站"), dateKey}},
        {"in its favourite, not its category", false, "湖人", {QStringLiteral("湖人"), dateKey}},
        {"deleted favourite: recycle bin only", true, "湖人", {QStringLiteral("回收站"), dateKey}},
    };
    cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('湖人')"));
    for (const CountCase& c : cases) {
        cn.execute(QStringLiteral("delete from news"));
        const int id = article(nbaKey, day, true, QString::fromUtf8(c.favourite));
        if (c.deleted)
            toRecycleBin(id);
        ASSERT_TRUE(model.tvList.refreshTV(cn));
        for (const TreeNode& n : model.tvList.nodes()) {
            if (n.isRoot() && n.key != QStringLiteral("回收站"))
                continue;
            const bool counted = c.counted.contains(n.key);
            EXPECT_EQ(n.text.endsWith(QStringLiteral("(1)")), counted) << c.name << ": " << n.text.toStdString();
            EXPECT_EQ(n.bold, counted) << c.name << ": " << n.key.toStdString();
            EXPECT_EQ(n.foreground, counted ? nodeColour::blue : nodeColour::black) << c.name;
        }
    }
}

TEST_F(CategoryTreeTest, RootsShowTheSumOfTheirChildren)
{
    const QDate d1(2024, 3, 15), d2(2024, 3, 16);
    cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('湖人')"));
    for (int i = 0; i < 3; ++i)
        article(nbaKey, d1);
    article(soccerKey, d2);
    article(soccerKey, d2, false); // read: counts nowhere
    article(csl, d2, true, QStringLiteral("湖人"));
    toRecycleBin(article(csl, d1));
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(outline(), (QStringList{"按日期查看(6)", "  03/16/2024(2)", "  03/15/2024(4)", "我的最爱(1)", "  <Default>",
                                      "  湖人(1)", "SiteA(4)", "  NBA(3)", "  足球(1)", "SiteB", "  中超", "回收站(1)"}));
    EXPECT_EQ(model.tvList.lngLastNewCount, 5);
    EXPECT_TRUE(model.tvList.node(QStringLiteral("SiteA"))->bold);
    EXPECT_FALSE(model.tvList.node(QStringLiteral("SiteB"))->bold);
}

TEST_F(CategoryTreeTest, CountsFollowReadingAndSkipARepaintWhenTheTotalIsUnchanged)
{
    const int first = article(nbaKey, QDate(2024, 3, 15));
    article(nbaKey, QDate(2024, 3, 15));
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(textOf(nbaKey), QStringLiteral("NBA(2)"));

    // The article changes its category without changing the total: no repaint.
    cn.execute(QStringLiteral("update news set category_ID=%1 where newsid=%2").arg(categoryId(soccerKey)).arg(first));
    model.tvList.ShowNewCount();
    EXPECT_EQ(textOf(nbaKey), QStringLiteral("NBA(2)"));
    EXPECT_EQ(textOf(soccerKey), QStringLiteral("足球"));

    // A rebuild always paints.
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(textOf(nbaKey), QStringLiteral("NBA(1)"));
    EXPECT_EQ(textOf(soccerKey), QStringLiteral("足球(1)"));
    EXPECT_EQ(textOf(QStringLiteral("SiteA")), QStringLiteral("SiteA(2)"));

    cn.execute(QStringLiteral("update news set isnew=0"));
    model.tvList.ShowNewCount();
    EXPECT_EQ(textOf(nbaKey), QStringLiteral("NBA"));
    EXPECT_EQ(textOf(QStringLiteral("SiteA")), QStringLiteral("SiteA"));
    EXPECT_FALSE(model.tvList.node(QStringLiteral("SiteA"))->bold);
    EXPECT_EQ(model.tvList.lngLastNewCount, 0);
}

TEST(SetNodeNewCount, RewritesTheCountSuffix)
{
    struct Case {
        QString text;
        long count;
        QString expected;
        bool bold;
    };
    const QList<Case> cases{
        {"NBA", 12, "NBA(12)", true},
        {"NBA(12)", 3, "NBA(3)", true},
        {"NBA(12)", 12, "NBA(12)", true},
        {"NBA(12)", 0, "NBA", false},
        {"NBA", 0, "NBA", false},
        {"NBA(美国)", 5, "NBA(5)", true}, // the name is the part before the first "("
        {"NBA()", 2, "NBA(2)", true},
    };
    OftenUseFunction tools;
    for (const Case& c : cases) {
        TreeNode node;
        node.key = QStringLiteral("k");
        node.text = c.text;
        SetNodeNewCount(c.count, node, tools);
        EXPECT_EQ(node.text, c.expected) << c.text.toStdString() << " " << c.count;
        EXPECT_EQ(node.bold, c.bold) << c.text.toStdString();
        EXPECT_EQ(node.foreground, c.bold ? nodeColour::blue : nodeColour::black);
    }
}

TEST_F(CategoryTreeTest, VanishedCategoriesHandTheirArticlesToTheFavourites)
{
    const int gone = article(csl, QDate(2024, 3, 15));
    const int stays = article(nbaKey, QDate(2024, 3, 15));
    storeNavigation({twoSites[0]});
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(categoryId(csl), -1);
    EXPECT_NE(categoryId(nbaKey), -1);
    EXPECT_TRUE(scalar(QStringLiteral("select isfavorate from news where newsid=%1").arg(gone)).toBool());
    EXPECT_FALSE(scalar(QStringLiteral("select isfavorate from news where newsid=%1").arg(stays)).toBool());
    EXPECT_EQ(scalar(QStringLiteral("select favoratecategory from news where newsid=%1").arg(gone)).toString(),
              QStringLiteral("<Default>"));
    // The counts were painted before the removal; the next rebuild shows it under "<Default>".
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(textOf(QStringLiteral("<Default>")), QStringLiteral("<Default>(1)"));
    EXPECT_EQ(model.tvList.node(QStringLiteral("SiteB")), nullptr);
}

// A site that writes a category's address in other letters is still the same category.
TEST_F(CategoryTreeTest, ACategoryAddressInOtherLetterCaseKeepsItsTickAndArticles)
{
    const int id = article(nbaKey, QDate(2024, 3, 15));
    model.tvList.nodeCheck(nbaKey, true);
    const QString upper = nbaKey.toUpper();
    storeNavigation({{QStringLiteral("SiteA"), {{QStringLiteral("NBA"), upper}, {QStringLiteral("足球"), soccerKey}}},
                     twoSites[1]});
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_TRUE(model.tvList.node(upper)->checked);
    EXPECT_EQ(textOf(upper), QStringLiteral("NBA(1)"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from category")).toInt(), 3);
    EXPECT_FALSE(scalar(QStringLiteral("select isfavorate from news where newsid=%1").arg(id)).toBool());
    EXPECT_EQ(categoryId(upper), categoryId(nbaKey));
}

TEST_F(CategoryTreeTest, ANavigationWithoutCategoriesRemovesEveryStoredCategory)
{
    article(csl, QDate(2024, 3, 15));
    storeNavigation({});
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from category")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from news where isfavorate=0")).toInt(), 0);
}

// A stored navigation text that cannot be read says nothing about which categories exist: the
// tree shows no sites, and the stored categories keep their ticks and their articles.
TEST_F(CategoryTreeTest, AnUnreadableNavigationKeepsEveryStoredCategory)
{
    const int id = article(csl, QDate(2024, 3, 15));
    model.tvList.nodeCheck(csl, true);
    const QStringList unreadable{
        QStringLiteral("<NavVerNum>2</NavVerNum><DateFormat>yy</DateFormat><DateFormat>yy</DateFormat><WS><WN>SiteA</WN></WS>"),
        QStringLiteral("<DateFormat>yy</DateFormat><WS><WN>SiteA</WN></WS>"),
        QStringLiteral("<NavVerNum>x</NavVerNum><WS><WN>SiteA</WN></WS>"),
        QStringLiteral("<NavVerNum>2</NavVerNum><DateFormat>yy</DateFormat>"),
    };
    for (const QString& nav : unreadable) {
        SCOPED_TRACE(nav.toStdString());
        storeNavText(nav);
        ASSERT_TRUE(model.tvList.refreshTV(cn));
        EXPECT_EQ(model.tvList.node(QStringLiteral("SiteB")), nullptr);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from category")).toInt(), 3);
        EXPECT_TRUE(scalar(QStringLiteral("select checked from category where category_ID=%1").arg(categoryId(csl))).toBool());
        EXPECT_FALSE(scalar(QStringLiteral("select isfavorate from news where newsid=%1").arg(id)).toBool());
    }
    storeNavigation(twoSites); // a good text later finds everything as it was
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_TRUE(model.tvList.node(csl)->checked);
}

// A site written without a name keeps its categories under a root of its own.
TEST_F(CategoryTreeTest, ASiteWithoutANameShowsItsCategories)
{
    storeNavText(QStringLiteral("<NavVerNum>1</NavVerNum><WS><D><M>中超</M><U>%1</U></D></WS>").arg(csl));
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(outline(), (QStringList{unnamedSite, QStringLiteral("  中超")}));
    EXPECT_NE(categoryId(csl), -1);
    model.tvList.nodeCheck(unnamedSite, true);
    EXPECT_TRUE(scalar(QStringLiteral("select checked from category where category_ID=%1").arg(categoryId(csl))).toBool());
}

TEST_F(CategoryTreeTest, CategoryKeysWithApostrophesAreStoredCountedAndKept)
{
    const QString odd = QStringLiteral("http://c.test/it's/");
    storeNavigation({{QStringLiteral("SiteC"), {{QStringLiteral("Odd"), odd}}}});
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    ASSERT_NE(categoryId(odd), -1);
    article(odd, QDate(2024, 3, 15));
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_EQ(textOf(odd), QStringLiteral("Odd(1)"));
    EXPECT_NE(categoryId(odd), -1);
    model.tvList.nodeCheck(odd, true);
    EXPECT_TRUE(scalar(QStringLiteral("select checked from category where category_ID=%1").arg(categoryId(odd))).toBool());
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.texts().join("|").toStdString();
}

TEST_F(CategoryTreeTest, DuplicateNodeKeysStopTheRebuildWithAReport)
{
    storeNavigation({twoSites[0], twoSites[0]});
    EXPECT_FALSE(model.tvList.refreshTV(cn));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("Error raise in PROC: RefreshTV")));
    // The nodes added before the second "SiteA" stay.
    EXPECT_EQ(model.tvList.nodes().size(), 6);
    EXPECT_EQ(model.tvList.nodes().last().key, soccerKey);
}

TEST_F(CategoryTreeTest, TickingASiteTicksAndStoresItsCategoriesAcrossRebuilds)
{
    model.tvList.nodeCheck(QStringLiteral("SiteA"), true);
    EXPECT_TRUE(model.tvList.node(nbaKey)->checked);
    EXPECT_TRUE(model.tvList.node(soccerKey)->checked);
    EXPECT_FALSE(model.tvList.node(csl)->checked);
    model.tvList.nodeCheck(soccerKey, false);
    EXPECT_TRUE(model.tvList.node(QStringLiteral("SiteA"))->checked);
    model.tvList.tmrCheckBox_Timer();
    EXPECT_TRUE(model.tvList.node(QStringLiteral("SiteA"))->checked);

    ASSERT_TRUE(model.tvList.refreshTV(cn));
    EXPECT_TRUE(model.tvList.node(nbaKey)->checked);
    EXPECT_FALSE(model.tvList.node(soccerKey)->checked);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from category where checked<>0")).toInt(), 1);
}

TEST_F(CategoryTreeTest, FixedNodesNeverKeepATick)
{
    cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory) values ('湖人')"));
    article(nbaKey, QDate(2024, 3, 15));
    ASSERT_TRUE(model.tvList.refreshTV(cn));
    const QStringList fixed{QStringLiteral("按日期查看"), QStringLiteral("我的最爱"), QStringLiteral("回收站"),
                            QStringLiteral("湖人"), dateNodeKey(dayOf(QDate(2024, 3, 15)))};
    for (const QString& key : fixed) {
        model.tvList.nodeCheck(key, true);
        EXPECT_TRUE(model.tvList.node(key)->checked) << key.toStdString();
        EXPECT_TRUE(model.tvList.tmrCheckBoxEnabled());
        model.tvList.tmrCheckBox_Timer();
        EXPECT_FALSE(model.tvList.tmrCheckBoxEnabled());
        for (const TreeNode& n : model.tvList.nodes()) {
            if (fixedNode::isFixed(n.isRoot() ? n.key : n.parentKey)) {
                EXPECT_FALSE(n.checked) << n.key.toStdString();
            }
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from category where checked<>0")).toInt(), 0);
}

TEST_F(CategoryTreeTest, ShowNewCountRequeriesTheListOnlyDuringAHarvest)
{
    ASSERT_TRUE(model.nodeClick(nbaKey));
    EXPECT_EQ(model.DGList.rsNewsList.recordCount(), 0);
    article(nbaKey, QDate(2024, 3, 15));
    model.tvList.ShowNewCount();
    EXPECT_EQ(model.DGList.rsNewsList.recordCount(), 0);
    gbl::bolDownloading = true;
    article(nbaKey, QDate(2024, 3, 15));
    model.tvList.ShowNewCount();
    gbl::bolDownloading = false;
    EXPECT_EQ(model.DGList.rsNewsList.recordCount(), 2);
}
