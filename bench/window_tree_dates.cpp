// The main window's tree with three years of dates (1,095 date nodes) against one month (30),
// side by side in one run (median of repeated runs): the same 20,000 articles of 1 KB, the
// newest 5% unread, spread over 30 or over 1,095 days, the by-date root open offscreen.
//   - the count repaint after one article was read (ShowNewCount through the window, the tree
//     painted), the step that follows every first reading of an article (goal: within 1.5 times);
//   - refreshTV with its counts, the tree painted (which builds a node per day, so it grows with
//     the days; shown for scale).
//   build/bin/bench_window_tree_dates
#include "platform/Command.h"
#include "support/BenchNewsDb.h"
#include "support/BenchTiming.h"
#include "support/OffscreenWindows.h"
#include "support/YearOfNews.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QTreeView>

#include <cstdio>

namespace {

constexpr int kArticles = 20000;
constexpr int kUnreadPercent = 5;

// kArticles articles over the last `days` days, oldest first; the newest ones unread.
void fill(Connection& cn, int days)
{
    const QString page = QStringLiteral("<html><body>") + QString(1000, QLatin1Char('x')) + QStringLiteral("</body></html>");
    cn.beginTrans();
    Command insert(cn, QStringLiteral("insert into news (category_ID, URL, NewsTitle, NewsDate, DownloadDate, isNew, NewsContent, "
                                      "favoratecategory) values (1,?,?,?,?,?,?,'<Default>')"));
    for (const char* name : {"u", "t", "d", "s", "n", "c"})
        insert.appendParameter(QString::fromLatin1(name), QVariant());
    for (int i = 0; i < kArticles; ++i) {
        const QDate day = QDate::currentDate().addDays(-(days - 1) + qint64(i) * days / kArticles);
        insert.setParameterValue(QStringLiteral("u"), QStringLiteral("http://site.example/%1.htm").arg(i));
        insert.setParameterValue(QStringLiteral("t"), QStringLiteral("第%1篇 比赛新闻").arg(i));
        insert.setParameterValue(QStringLiteral("d"), day);
        insert.setParameterValue(QStringLiteral("s"), QDateTime(day, QTime(8, 0)));
        insert.setParameterValue(QStringLiteral("n"), i >= kArticles - kArticles * kUnreadPercent / 100);
        insert.setParameterValue(QStringLiteral("c"), page);
        insert.execute();
    }
    cn.commitTrans();
}

struct TreeTimes {
    Timing countRepaint;
    Timing refresh;
    int nodes = 0;
};

TreeTimes timeTree(int days)
{
    BenchNewsDb db;
    fill(db.cn, days);
    yearOfNews::storeNavigation(db.cn);
    frmMain window;
    window.refreshTV();
    window.resize(1000, 700);
    window.show();
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvList"));
    tree->expandAll();
    QCoreApplication::processEvents();

    TreeTimes times;
    times.nodes = int(window.model().tvList.nodes().size());
    qint64 unread = kArticles; // the newest unread article, read one per run
    times.countRepaint = timeRuns([&] {
        db.cn.execute(QStringLiteral("update news set isNew=0 where newsID=%1").arg(unread--));
        window.ShowNewCount();
        tree->viewport()->repaint();
    }, 15);
    times.refresh = timeRuns([&] {
        window.refreshTV();
        tree->expandAll();
        tree->viewport()->repaint();
    }, 9);
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    prepareOffscreenWindows();
    QApplication app(argc, argv);
    const TreeTimes month = timeTree(30);
    const TreeTimes years = timeTree(1095);
    const QString monthNodes = QStringLiteral("%1 nodes").arg(month.nodes);
    const QString yearsNodes = QStringLiteral("%1 nodes").arg(years.nodes);
    report("count repaint after a reading, 30 days", month.countRepaint, 0, monthNodes);
    report("count repaint after a reading, 1,095 days", years.countRepaint, 0, yearsNodes);
    std::printf("  1,095 days / 30 days: %.2f (goal <= 1.5)\n\n", years.countRepaint.median / month.countRepaint.median);
    report("refreshTV, tree painted, 30 days", month.refresh, 0, monthNodes);
    report("refreshTV, tree painted, 1,095 days", years.refresh, 0, yearsNodes);
    std::printf("  1,095 days / 30 days: %.2f (a node per day)\n", years.refresh.median / month.refresh.median);
    return 0;
}
