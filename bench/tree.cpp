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
#include "platform/Connection.h"
#include "storage/DeliveredDatabase.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kArticles = 100000;
constexpr int kPageBytes = 10 * 1024;
constexpr int kCategories = 30;
constexpr int kUnreadDays = 5;
const QStringList kFavourites = {"体育", "NBA", "足球", "网球"};
const QDate kToday = QDate::currentDate();

QString keyUrl(int category) { return QStringLiteral("http://site%1.example/list%2.htm").arg(category / 10).arg(category); }

QString page(int i)
{
    static const QString body = [] {
        QString p;
        while (p.toUtf8().size() < kPageBytes)
            p += QStringLiteral("<p>本报讯 中国队在昨晚的比赛中以二比一获胜，主教练赛后表示球队表现出色。</p>\n");
        return p;
    }();
    return QStringLiteral("<html><body><h1>%1</h1>").arg(i) + body + QStringLiteral("</body></html>");
}

// The navigation text of the three sites with the fixed views around them.
QString navigation()
{
    QString nav = QStringLiteral("<NavVerNum>1</NavVerNum><DateFormat>yyyymmdd</DateFormat>"
                                 "<WS><WN>按日期查看</WN></WS><WS><WN>我的最爱</WN></WS>");
    for (int site = 0; site < kCategories / 10; ++site) {
        nav += QStringLiteral("<WS><WN>site%1</WN>").arg(site);
        for (int c = site * 10; c < site * 10 + 10; ++c)
            nav += QStringLiteral("<D><M>c%1</M><U>%2</U></D>").arg(c).arg(keyUrl(c));
        nav += QStringLiteral("</WS>");
    }
    return nav + QStringLiteral("<WS><WN>回收站</WN></WS>");
}

void buildDatabase(Connection& cn)
{
    for (int c = 0; c < kCategories; ++c)
        cn.execute(QStringLiteral("insert into category (keyURL, web, category, checked) values ('%1', 'site%2', 'c%3', 1)")
                       .arg(keyUrl(c)).arg(c / 10).arg(c));
    for (const QString& f : kFavourites)
        cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory, keytitle, keycontent) "
                                  "values ('%1', 1, '%1', '')").arg(f));
    Command nav(cn, QStringLiteral("update BaseInfo set Nav=?"));
    nav.appendParameter(QStringLiteral("nav"), navigation());
    nav.execute();
    Command insert(cn, "insert into news (category_ID, URL, NewsTitle, NewsDate, DownloadDate, NewsContent, isNew, "
                       "isDeleted, dateDeleted, isFavorate, favoratecategory) values (?,?,?,?,?,?,?,?,?,?,?)");
    for (int p = 0; p < 11; ++p)
        insert.appendParameter(QString::number(p), QVariant());
    cn.beginTrans();
    for (int i = 0; i < kArticles; ++i) {
        const int daysBack = 364 - int(qint64(i) * 365 / kArticles);
        const QDate day = kToday.addDays(-daysBack);
        const bool deleted = i % 33 == 0;
        const bool favourite = i % 20 == 0;
        const QVariant values[] = {i % kCategories + 1, QStringLiteral("http://site.example/news/%1.htm").arg(i),
                                   QStringLiteral("第%1篇 比赛 新闻").arg(i), day, QDateTime(day, QTime(8, 0)), page(i),
                                   daysBack < kUnreadDays ? 1 : 0, deleted ? 1 : 0,
                                   deleted ? QVariant(QDateTime(day.addDays(1), QTime(9, 0))) : QVariant(), favourite ? 1 : 0,
                                   favourite ? kFavourites[i / 20 % 4] : QStringLiteral("<Default>")};
        for (int p = 0; p < 11; ++p)
            insert.setParameterValue(QString::number(p), values[p]);
        insert.execute();
        if (i % 10000 == 9999) {
            cn.commitTrans();
            cn.beginTrans();
        }
    }
    cn.commitTrans();
}

struct Timing {
    double median;
    double best;
};

Timing timeRuns(const std::function<void()>& work, int runs)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

void report(const char* name, Timing t, double targetMs, const char* what)
{
    std::printf("%-44s %9.3f ms (best %9.3f)", name, t.median, t.best);
    if (targetMs > 0)
        std::printf("  target %6.1f ms  ratio %6.3f", targetMs, t.median / targetMs);
    std::printf("  [%s]\n", what);
}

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
    QTemporaryDir dir;
    gbl::setProgramFolder(dir.path());
    createDeliveredDatabase(newsdb::path());
    Connection cn;
    OpenNewsDatabase(cn);
    gbl::cnNews = &cn;
    std::printf("building %d articles of %d KB ...\n", kArticles, kPageBytes / 1024);
    std::fflush(stdout);
    buildDatabase(cn);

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
    report("refreshTV (with ShowNewCount)", tree, 100, qPrintable(treeWhat));
    report("  ShowNewCount alone (forced repaint)", repaint, 0, qPrintable(treeWhat));
    report("  GetDateList alone", dates, 0, qPrintable(QStringLiteral("%1 days").arg(days.size())));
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
    report("click on the by-date root (list loaded)", click, 300, qPrintable(clickWhat));
    report("  the same query read through the connection", read, 0, "side by side");
    std::printf("  click / read: %.2f\n", click.median / read.median);
    gbl::cnNews = nullptr;
    return 0;
}
