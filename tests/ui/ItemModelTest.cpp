// Each item model checked by QAbstractItemModelTester while its model changes under it: the
// tree rebuilt, repainted and ticked; the article list opened, fetched, requeried, filtered and
// sorted; the status list filled, changed and cleared. Every complaint of the tester fails.
#include "WindowFixture.h"

#include "download/windows/frmThreadState.h"
#include "platform/ErrorStyles.h"
#include "ui/itemmodels/NewsListItemModel.h"
#include "ui/itemmodels/StatusListItemModel.h"

#include <QAbstractItemModelTester>

namespace {

// Filled by recordComplaint and emptied whenever a Watched is built, so each test sees only its
// own complaints.
QStringList complaints;

// Keeps only non-debug messages in the "qt.modeltest" category, which is where the tester reports.
// Every other message is dropped, not passed on.
void recordComplaint(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && context.category && QByteArray(context.category) == "qt.modeltest")
        complaints << message;
}

// Watches a model for the life of the object; the complaints collected are its verdict.
class Watched {
public:
    // previous_ is declared before tester_, so the handler is installed before the tester starts
    // watching the model. The destructor puts the earlier handler back.
    explicit Watched(QAbstractItemModel* model)
        : previous_(qInstallMessageHandler(recordComplaint)),
          tester_(model, QAbstractItemModelTester::FailureReportingMode::Warning)
    {
        complaints.clear();
    }
    ~Watched() { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_;
    // In Warning mode the tester reports problems as warnings instead of aborting, so
    // recordComplaint can collect them.
    QAbstractItemModelTester tester_;
};

} // namespace

TEST_F(WindowTest, TreeModelStaysConsistentThroughRebuildsCountsAndChecks)
{
    Watched watch(tree()->model());
    window->refreshTV();
    clickNode(nbaKey);
    clickRow(0);
    tree()->model()->setData(nodeIndex(QStringLiteral("SiteB")), Qt::Checked, Qt::CheckStateRole);
    window->tmrCheckBox_Timer();
    // Removes the category from the database behind the tree's back, so the next refreshTV has to
    // drop its node.
    cn.execute(QStringLiteral("delete from favoratecategory where favoratecategory='篮球'"));
    window->refreshTV();
    EXPECT_FALSE(nodeIndex(QStringLiteral("篮球")).isValid());
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTest, GridModelStaysConsistentThroughFetchesRequeriesFiltersAndSorts)
{
    // Four batches of articles, more than the grid loads on its first fill.
    const int total = 4 * NewsListItemModel::batchSize;
    for (int i = 0; i < total; ++i)
        add({QStringLiteral("批量 %1").arg(i), dayTwo, true, categoryOf(cslKey)});
    Watched watch(grid()->model());
    clickNode(cslKey);
    const int first = grid()->model()->rowCount();
    EXPECT_LT(first, total); // the grid holds a few batches, not the list
    ASSERT_TRUE(grid()->model()->canFetchMore({}));
    grid()->model()->fetchMore({});
    // fetchMore adds exactly one batch of rows.
    EXPECT_EQ(grid()->model()->rowCount(), first + NewsListItemModel::batchSize);
    clickRow(3);
    // Supplies the answer the find prompt will ask for, so mnu_Find filters the grid to these
    // articles.
    prompter.inputAnswers = {QStringLiteral("批量")};
    action(QStringLiteral("mnu_Find"))->trigger();
    window->DGList_HeadClick(3);
    clickNode(QStringLiteral("SiteA"));
    // After switching to SiteA the grid ends up with no rows.
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WindowTest, StatusListModelStaysConsistentAndKeepsKeysUnique)
{
    // The model is owned by the thread-state window, so the reference stays valid for as long as
    // the window lives.
    StatusListItemModel& tasks = window->threadState().taskModel();
    Watched watch(&tasks);
    frmThreadState& progress = window->threadState();
    for (int i = 0; i < 5; ++i) {
        const QString url = QStringLiteral("http://x/%1").arg(i);
        // The URL is the row's key, and the title sub-item goes in column 1.
        progress.addRow(url, url);
        progress.setSubItem(url, QStringLiteral("title"), QStringLiteral("标题"));
    }
    progress.setSubItem(QStringLiteral("http://x/2"), QStringLiteral("progress"), QStringLiteral("连接失败，数据未成功接受！"),
                        statusColour::red);
    EXPECT_EQ(tasks.index(2, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(tasks.index(2, 1).data().toString(), QStringLiteral("标题"));
    // A duplicate key, an unknown key and an unknown column name each throw AppError.
    EXPECT_THROW(progress.addRow(QStringLiteral("http://x/1"), QStringLiteral("again")), AppError);
    EXPECT_THROW(progress.setSubItem(QStringLiteral("http://none"), QStringLiteral("title"), QString()), AppError);
    EXPECT_THROW(progress.setSubItem(QStringLiteral("http://x/1"), QStringLiteral("other"), QString()), AppError);
    progress.clearRows();
    EXPECT_EQ(tasks.rowCount(), 0);
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
}
