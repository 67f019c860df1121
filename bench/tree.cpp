// The main window's tree and list over the news database at the size of years of use: 100,000
// articles of 10 KB over a year, 30 download categories on three sites, four favourites, the
// last five days unread. Times, side by side in one run (median of repeated runs, warm cache):
//   - refreshTV with its ShowNewCount (one node per day of the year), against 100 ms, beside
//     its repaint and date list alone and the bare count statements of the same nodes run
//     straight on the connection;
//   - a click on the by-date root with its list loaded into memory, against 300 ms, beside the
//     same query read row by row through the connection.
#include "models/CountNewNews.h"
#include "models/DateNodes.h"
#include "models/MainWindowModel.h"
#include "platform/Command.h"
#include "support/BenchNewsDb.h"
#include "support/BenchTiming.h"
#include "support/YearOfNews.h"

#include <QCoreApplication>

#include <cstdio>

using namespace yearOfNews;

namespace {

class NoBrowser : public Browser {
public:
    void navigate(const QString&) override {}
};

// Every count the tree's nodes make, as bare statements on the connection.
void bareCounts(Connection& cn, const QList<long>& days)
{
    Command date(cn, QStringLiteral("select count(1) from news where isnew<>0 and newsdate=?"));
    date.appendParameter(QStringLiteral("dteDate"), QVariant());
    for (const long day : days) {
        date.setParameterValue(QStringLiteral("dteDate"), dateOfNodeKey(dateNodeKey(day)));
        date.execute();
    }
    for (int c = 0; c < kCategories; ++c)
        cn.execute(QStringLiteral("select count(1) from news where isnew<>0 and isFavorate=0 and isdeleted=0 and category_ID="
                                  "(select category_ID from category where keyUrl='%1')").arg(keyUrl(c)));
    for (const QString& f : QStringList{"<Default>"} + kFavourites)
        cn.execute(QStringLiteral("select count(1) from news where isnew<>0 and isFavorate<>0 and isDeleted=0 and "
                                  "favoratecategory='%1'").arg(f));
    cn.execute(QStringLiteral("select count(1) from news where isnew<>0 and isDeleted<>0 "));
    cn.execute(QStringLiteral("Select count(1) from news where isnew<>0 and isdeleted=0"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchNewsDb db;
    Connection& cn = db.cn;
    std::printf("building %d articles of %d KB ...\n", kArticles, kPageBytes / 1024);
    std::fflush(stdout);
    build(cn);
    storeNavigation(cn);

    NoBrowser browser;
    MainWindowModel model(browser);
    const QList<long> days = GetDateList(cn);
    std::printf("%lld tree nodes expected (%lld days)\n\n", qlonglong(days.size() + kCategories + 5 + 3 + 3 + 1), qlonglong(days.size()));

    const Timing tree = timeRuns([&] { model.tvList.refreshTV(cn); }, 9);
    const Timing bare = timeRuns([&] { bareCounts(cn, days); }, 9);
    const Timing repaint = timeRuns([&] {
        model.tvList.lngLastNewCount = -1;
        model.tvList.ShowNewCount();
    }, 9);
    const Timing dates = timeRuns([&] { GetDateList(cn); }, 9);
    const QString treeWhat = QStringLiteral("%1 nodes").arg(model.tvList.nodes().size());
    report("refreshTV (with ShowNewCount)", tree, 100, treeWhat);
    report("  ShowNewCount alone (forced repaint)", repaint, 0, treeWhat);
    report("  GetDateList alone", dates, 0, QStringLiteral("%1 days").arg(days.size()));
    report("  the same counts as bare statements", bare, 0, "side by side");
    std::printf("  refreshTV / bare counts: %.2f\n\n", tree.median / bare.median);

    int listed = 0;
    const Timing click = timeRuns([&] {
        model.nodeClick(QStringLiteral("按日期查看"));
        listed = model.DGList.rsNewsList.recordCount();
    }, 9);
    const Timing read = timeRuns([&] {
        Recordset rs = cn.execute(QStringLiteral("select isnew,NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0  "
                                                 "order by isnew , newsdate desc "));
        int n = 0;
        for (; !rs.isEOF(); rs.moveNext())
            ++n;
    }, 9);
    const QString clickWhat = QStringLiteral("%1 rows").arg(listed);
    report("click on the by-date root (list loaded)", click, 300, clickWhat);
    report("  the same query read through the connection", read, 0, "side by side");
    std::printf("  click / read: %.2f\n", click.median / read.median);
    return 0;
}
