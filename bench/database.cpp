// The news database at the size of years of use: 100,000 articles of 10 KB. Builds the file
// through the news view, then times, side by side in one run, the queries the main window and
// the harvest run most: the unread count of each of CountNewNews's four kinds, the
// duplicate-URL test, the by-date list read to the end and one article insert, each against
// its target (median of repeated runs, warm cache). A second round makes every article unread,
// the worst case of the counts, and shows the same counts with the index disabled beside them.
#include "platform/Command.h"
#include "platform/Recordset.h"
#include "support/BenchNewsDb.h"
#include "support/BenchTiming.h"
#include "support/YearOfNews.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace yearOfNews;

namespace {

// One report line with the number of rows the measured work saw.
void reportRows(const char* name, Timing t, double targetMs, qint64 rows)
{
    report(name, t, targetMs, QStringLiteral("%1 rows").arg(rows));
}

int count(Connection& cn, const QString& sql) { return cn.execute(sql).field(0).value().toInt(); }

struct Counts {
    QString favourite = "select count(1) from news where isnew<>0 and isFavorate<>0 and isDeleted=0 and favoratecategory='NBA'";
    QString recycleBin = "select count(1) from news where isnew<>0 and isDeleted<>0 ";
    QString category = "select count(1) from news where isnew<>0 and isFavorate=0 and isdeleted=0 and category_ID="
                       "(select category_ID from category where keyUrl='" + keyUrl(5) + "')";
    QString date = "select count(1) from news where isnew<>0 and newsdate=?";
    QString total = "Select count(1) from news where isnew<>0 and isdeleted=0";
};

// Times the four counts (and the tree's total); withScan times each again beside it on the row
// table with its indexes disabled.
void timeCounts(Connection& cn, const char* round, bool withScan)
{
    const Counts q;
    auto dateCount = [&](const QString& sql) {
        Command c(cn, sql);
        c.appendParameter("dteDate", kToday);
        return c.execute().field(0).value().toInt();
    };
    struct Row { const char* name; QString sql; bool isDate; };
    const Row rows[] = {{"count: favourite category", q.favourite, false},
                        {"count: recycle bin", q.recycleBin, false},
                        {"count: download category", q.category, false},
                        {"count: date (one date parameter)", q.date, true},
                        {"count: all unread (tree total, no target)", q.total, false}};
    std::printf("-- %s\n", round);
    for (const Row& r : rows) {
        int n = 0;
        const Timing t = timeRuns([&] { n = r.isDate ? dateCount(r.sql) : count(cn, r.sql); }, 25);
        reportRows(r.name, t, r.sql == q.total ? 0 : 1.0, n);
        if (withScan) {
            QString scan = r.sql;
            scan.replace("from news ", "from news_row not indexed ");
            const Timing s = timeRuns([&] { n = r.isDate ? dateCount(scan) : count(cn, scan); }, 5);
            std::printf("%-46s %9.3f ms (best %9.3f)  scan / indexed %6.1f\n", "   same, every row scanned", s.median, s.best,
                        s.median / t.median);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchNewsDb db(QDir::currentPath() + "/bench-database-XXXXXX");
    Connection& cn = db.cn;

    std::printf("building %d articles of %d KB in %s ...\n", kArticles, kPageBytes / 1024, qPrintable(db.dir.path()));
    std::fflush(stdout);
    const double buildMs = milliseconds([&] { build(cn); });
    std::printf("built in %.1f s (%.3f ms per article, in transactions of 10,000)\n\n", buildMs / 1000, buildMs / kArticles);

    timeCounts(cn, "realistic: the articles of the last 5 days unread, 3% in the recycle bin, 5% favourites", false);

    int found = 0;
    const QString known = articleUrl(kArticles / 2);
    Timing t = timeRuns([&] { found = cn.execute("select 1 from news where URL='" + known + "'").recordCount(); }, 25);
    reportRows("duplicate-URL test, stored URL", t, 1.0, found);
    t = timeRuns([&] { found = cn.execute("select 1 from news where URL='http://x/new.htm'").recordCount(); }, 25);
    reportRows("duplicate-URL test, new URL", t, 1.0, found);

    const QString byDateRoot = "select isnew,NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0 "
                               " order by isnew , newsdate desc ";
    int listed = 0;
    const Timing list = timeRuns([&] {
        Recordset rs;
        rs.open(byDateRoot, cn, CursorType::Keyset, LockType::Optimistic);
        listed = 0;
        for (; !rs.isEOF(); rs.moveNext())
            listed += rs.field("NewsTitle").value().toString().isEmpty() ? 0 : 1;
    }, 9);
    reportRows("by-date root list, opened and read to the end", list, 300.0, listed);
    const Timing engine = timeRuns([&] { listed = count(cn, "select count(length(NewsTitle)) from (" + byDateRoot + ")"); }, 9);
    reportRows("   the same rows in the engine alone", engine, 0, listed);
    std::printf("%-46s %9.2f\n", "   recordset / engine alone", list.median / engine.median);

    int saved = 0;
    t = timeRuns([&] {
        Recordset rs;
        rs.open("select * from news where 1=0 ", cn, CursorType::Dynamic, LockType::Optimistic);
        rs.addNew();
        rs.field("Category_ID").setValue(cn.execute("select category_ID from category where keyURL='" + keyUrl(3) + "'").field(0).value());
        rs.field("URL").setValue(QStringLiteral("http://site0.example/news/new/%1.htm").arg(++saved));
        rs.field("NewsTitle").setValue("新的文章");
        rs.field("NewsDate").setValue(kToday);
        rs.field("DownloadDate").setValue(QDateTime::currentDateTime());
        rs.field("NewsContent").setValue(page(saved));
        rs.field("favoratecategory").setValue("<Default>");
        rs.field("isFavorate").setValue(false);
        rs.field("isNew").setValue(1);
        rs.update();
    }, 25);
    reportRows("one article insert (10 KB page, own commit)", t, 0, 1);

    std::printf("\n");
    cn.execute("update news_row set isNew=-1");
    timeCounts(cn, "worst case: every article unread", true);
    return 0;
}
