// The main window over a real sports.inf: two sites with categories, a favourite category,
// articles on two days, one in the recycle bin; every box recorded and answered. The window is
// shown offscreen and driven with QTest events.
#pragma once

#include "support/NewsDbFixture.h"
#include "support/RecordingPrompter.h"
#include "ui/main/frmMain.h"

#include <QAction>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <memory>

// The category keys stored in the navigation below; categoryOf looks each one up by keyURL to get
// the category_ID that the articles are filed under.
inline const QString nbaKey = QStringLiteral("http://a.test/nba/");
inline const QString soccerKey = QStringLiteral("http://a.test/soccer/");
inline const QString cslKey = QStringLiteral("http://b.test/csl/index.htm");
inline const QDate dayOne(2024, 3, 1);
inline const QDate dayTwo(2024, 3, 2);

class WindowTest : public NewsDbTest {
protected:
    // The order matters: the first refreshTV stores the navigation's categories so that categoryOf
    // can find their IDs in addArticles, and the second refreshTV loads the new articles into the
    // tree before the window is shown.
    void SetUp() override
    {
        NewsDbTest::SetUp();
        // gbl::bolDownloading is a global that outlives each test, so it is reset before the
        // window is built.
        gbl::bolDownloading = false;
        storeNavigation({{QStringLiteral("SiteA"), {{QStringLiteral("NBA"), nbaKey}, {QStringLiteral("足球"), soccerKey}}},
                         {QStringLiteral("SiteB"), {{QStringLiteral("中超"), cslKey}}}});
        cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory) values ('篮球', 0)"));
        window = std::make_unique<frmMain>();
        window->refreshTV(); // stores the categories
        addArticles();
        window->refreshTV();
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown runs, so it never outlives what the
        // base fixture sets up.
        window.reset();
        NewsDbTest::TearDown();
    }

    int categoryOf(const QString& keyURL)
    {
        return scalar(QStringLiteral("select category_ID from category where keyURL='%1'").arg(keyURL)).toInt();
    }

    // Seven articles are added to ids in this order, and only the last is filed under the
    // favourite '篮球'. An eighth is kept apart in deletedId and then marked isdeleted with a date,
    // so it sits in the recycle bin rather than in the others.
    void addArticles()
    {
        const int nba = categoryOf(nbaKey), soccer = categoryOf(soccerKey), csl = categoryOf(cslKey);
        ids << add({QStringLiteral("NBA 湖人取胜"), dayOne, true, nba}) << add({QStringLiteral("NBA 火箭失利"), dayOne, true, nba})
            << add({QStringLiteral("勇士夺冠"), dayOne, true, nba}) << add({QStringLiteral("国足集训"), dayTwo, true, soccer})
            << add({QStringLiteral("It's 足球"), dayTwo, true, soccer}) << add({QStringLiteral("中超开幕"), dayTwo, false, csl})
            << add({QStringLiteral("篮球收藏"), dayTwo, true, nba, QStringLiteral("篮球")});
        deletedId = add({QStringLiteral("已删除"), dayOne, true, nba});
        cn.execute(QStringLiteral("update news set isdeleted=1, datedeleted=now() where newsid=%1").arg(deletedId));
    }

    QTreeView* tree() const { return window->findChild<QTreeView*>(QStringLiteral("tvList")); }
    QTableView* grid() const { return window->findChild<QTableView*>(QStringLiteral("DGList")); }
    QAction* action(const QString& name) const { return window->findChild<QAction*>(name); }

    // Searches two levels only, each root row and then its direct children, comparing Qt::UserRole
    // data with the key. An invalid index comes back when nothing matches, and clickNode asserts
    // against that.
    QModelIndex nodeIndex(const QString& key) const
    {
        QAbstractItemModel* m = tree()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex root = m->index(r, 0);
            if (root.data(Qt::UserRole).toString() == key)
                return root;
            for (int c = 0; c < m->rowCount(root); ++c)
                if (m->index(c, 0, root).data(Qt::UserRole).toString() == key)
                    return m->index(c, 0, root);
        }
        return {};
    }
    QString nodeText(const QString& key) const { return nodeIndex(key).data().toString(); }

    void clickNode(const QString& key)
    {
        const QModelIndex at = nodeIndex(key);
        ASSERT_TRUE(at.isValid()) << key.toStdString();
        // The click lands on the centre of the node's visual rect, in viewport coordinates.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(at).center());
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // Column 3 is the one that titles and currentTitle read. scrollTo brings the row into view
        // first so that its visualRect is on screen, and processEvents lets the click's effects be
        // handled before the caller checks them.
        const QModelIndex at = grid()->model()->index(row, 3);
        grid()->scrollTo(at);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, grid()->visualRect(at).center());
        QCoreApplication::processEvents();
    }
    // The titles of the grid's rows, top to bottom.
    QStringList titles() const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->model()->index(r, 3).data().toString();
        return out;
    }
    // With no current index the row is -1, the model index is invalid, and the result is an empty
    // string.
    QString currentTitle() const { return grid()->model()->index(grid()->currentIndex().row(), 3).data().toString(); }

    RecordingPrompter prompter;
    std::unique_ptr<frmMain> window;
    QList<int> ids;
    int deletedId = 0;
};
