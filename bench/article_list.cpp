// The article list at a million articles: the main window's models over a database of years of
// use, each step timed side by side with the bare statement that does the same in the engine
// alone (median of repeated runs, warm cache), at 100,000 and at 1,000,000 articles:
//   - a click on "按日期查看" until the first screen of rows is read (and with its RecordCount);
//   - the first reading of an unread article with that list open (update, requery, counts),
//     and with the grid taking its first rows again;
//   - find with one word on that list, beside the same like query;
//   - the delete of 10,000 articles, beside the same update on news_row alone;
//   - `velmoradown --offline list 按日期查看 > /dev/null` beside the sqlite3 program running the
//     same statement, with the peak memory of each;
//   - the peak memory of a process that opens the list, counts it and reads its first, middle
//     and last screens.
// Each database is generated once (one transaction, prepared inserts) into the cache folder
// $VELMORA_BENCH_CACHE (default ~/.cache/velmora-bench) and reused; every change a step makes
// is undone before the next run. Usage: bench_article_list [ARTICLES ...]
#include "models/ArticleCommands.h"
#include "models/MainWindowModel.h"
#include "models/StartupSequence.h"
#include "platform/Connection.h"
#include "storage/DeliveredDatabase.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"
#include "support/BenchTiming.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fcntl.h>

namespace {

constexpr int kDays = 1095;          // three years of dates
constexpr int kUnreadPercent = 5;    // the newest articles are unread
constexpr int kScreenRows = 40;      // rows a grid shows at once
constexpr int kGridBatch = 200;      // rows the grid takes at once
constexpr int kDeleted = 10000;
const char* const kWords[] = {"NBA", "湖人", "中超", "网球", "足球", "CBA", "F1"};
const QString byDateKey = QStringLiteral("按日期查看");
const QString byDateSql = QStringLiteral("select isnew,NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0 "
                                         " order by isnew , newsdate desc ");

QString cacheFolder(int articles)
{
    QString base = qEnvironmentVariable("VELMORA_BENCH_CACHE");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache/velmora-bench");
    return base + QStringLiteral("/articles-%1-v1").arg(articles);
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::exit(1);
    }
    return st;
}

// Article i of n (oldest first): its day number, unread when among the newest 5%, every 33rd in
// the recycle bin, every 20th a favourite; a 1 KB page.
void generate(const QString& path, int n)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    exec(db, "begin");
    sqlite3_stmt* row = prepare(db, "insert into news_row (newsID, category_ID, URL, NewsTitle, NewsDate, DownloadDate, isNew, "
                                    "isDeleted, dateDeleted, isFavorate, favoratecategory) values (?,?,?,?,?,?,?,?,?,?,?)");
    sqlite3_stmt* page = prepare(db, "insert into news_content (newsID, NewsContent) values (?,?)");
    const QByteArray body = QByteArray("<html><body>") + QByteArray(1000, 'x') + "</body></html>";
    const int today = int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    for (int i = 0; i < n; ++i) {
        const int id = i + 1;
        const int day = today - (kDays - 1) + int(qint64(i) * kDays / n);
        const bool unread = i >= n - n * kUnreadPercent / 100;
        const bool deleted = i % 33 == 0;
        const bool favourite = i % 20 == 0;
        const QByteArray url = QStringLiteral("http://site%1.example/news/%2/%3.htm").arg(i % 3).arg(day).arg(i).toUtf8();
        const QByteArray title = QStringLiteral("第%1篇 %2 比赛新闻").arg(i).arg(QString::fromUtf8(kWords[i % 7])).toUtf8();
        sqlite3_bind_int(row, 1, id);
        sqlite3_bind_int(row, 2, i % 30 + 1);
        sqlite3_bind_text(row, 3, url.constData(), int(url.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 4, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(row, 5, day);
        sqlite3_bind_double(row, 6, day + 0.35);
        sqlite3_bind_int(row, 7, unread ? -1 : 0);
        sqlite3_bind_int(row, 8, deleted ? -1 : 0);
        if (deleted)
            sqlite3_bind_double(row, 9, day + 1.4);
        else
            sqlite3_bind_null(row, 9);
        sqlite3_bind_int(row, 10, favourite ? -1 : 0);
        sqlite3_bind_text(row, 11, favourite ? "NBA" : "<Default>", -1, SQLITE_STATIC);
        sqlite3_step(row);
        sqlite3_reset(row);
        sqlite3_bind_int(page, 1, id);
        sqlite3_bind_text(page, 2, body.constData(), int(body.size()), SQLITE_STATIC);
        sqlite3_step(page);
        sqlite3_reset(page);
    }
    sqlite3_finalize(row);
    sqlite3_finalize(page);
    exec(db, "commit");
    sqlite3_close(db);
}

// The cached database of n articles, generated when missing.
QString database(int n)
{
    const QString folder = cacheFolder(n);
    const QString path = folder + QStringLiteral("/sports.inf");
    if (QFile::exists(path))
        return folder;
    QDir().mkpath(folder);
    std::printf("generating %d articles in %s ...\n", n, qPrintable(folder));
    std::fflush(stdout);
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    createDeliveredDatabase(building);
    const double ms = milliseconds([&] { generate(building, n); });
    QFile::rename(building, path);
    std::printf("generated in %.1f s\n", ms / 1000);
    return folder;
}

class NoBrowser : public Browser {
public:
    void navigate(const QString&) override {}
};

// The bare statement: prepared, stepped through `rows` rows (all when negative), every column
// read as the command-line shell reads it.
int bareRows(sqlite3* db, const QString& sql, int rows)
{
    sqlite3_stmt* st = prepare(db, sql.toUtf8().constData());
    int n = 0;
    while ((rows < 0 || n < rows) && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

void readScreen(Recordset& rs, int first)
{
    const int last = std::min(rs.recordCount(), first + kScreenRows - 1);
    for (int p = first; p <= last; ++p)
        for (int f = 0; f < rs.fieldCount(); ++f)
            rs.valueAt(p, f);
}

void readFirstScreen(Recordset& rs)
{
    for (int p = 1; p <= kScreenRows; ++p)
        for (int f = 0; f < rs.fieldCount(); ++f)
            rs.valueAt(p, f);
}

void ratio(const char* name, const Timing& ours, const Timing& base)
{
    std::printf("%-46s %9.2f\n", name, ours.median / base.median);
}

struct Run {
    double ms;
    double peakMb;
};

// Runs a program with its output to /dev/null: wall time and the child's peak memory.
Run runQuietly(const QStringList& command)
{
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<QByteArray> args;
        for (const QString& a : command)
            args.push_back(a.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    return {double(t.nsecsElapsed()) / 1e6, double(usage.ru_maxrss) / 1024};
}

// The child of the memory step: opens the list as the window does and reads three screens.
int listOpenChild(const QString& folder)
{
    gbl::setProgramFolder(folder);
    Connection cn;
    OpenNewsDatabase(cn);
    gbl::cnNews = &cn;
    NoBrowser browser;
    MainWindowModel model(browser);
    InitializeSystem(model, false, AdvertInfo{});
    model.nodeClick(byDateKey);
    Recordset& rs = model.DGList.rsNewsList;
    const int count = rs.recordCount();
    readScreen(rs, 1);
    readScreen(rs, count / 2);
    readScreen(rs, count - kScreenRows + 1);
    gbl::cnNews = nullptr;
    return 0;
}

void benchSize(int n, const QString& self, const QString& program)
{
    const QString folder = database(n);
    std::printf("\n== %d articles (%s)\n", n, qPrintable(folder));
    gbl::setProgramFolder(folder);
    Connection cn;
    OpenNewsDatabase(cn);
    gbl::cnNews = &cn;
    sqlite3* bare = nullptr;
    sqlite3_open_v2(QFile::encodeName(newsdb::path()).constData(), &bare, SQLITE_OPEN_READWRITE, nullptr);
    NoBrowser browser;
    MainWindowModel model(browser);
    InitializeSystem(model, false, AdvertInfo{});
    Recordset& rs = model.DGList.rsNewsList;

    // Opening the list.
    const Timing open = timeRuns([&] {
        model.nodeClick(byDateKey);
        readFirstScreen(rs);
    }, 15);
    const Timing bareScreen = timeRuns([&] { bareRows(bare, byDateSql, kScreenRows); }, 15);
    const Timing openCount = timeRuns([&] {
        model.nodeClick(byDateKey);
        rs.recordCount();
        readFirstScreen(rs);
    }, 15);
    const Timing bareCount = timeRuns([&] { bareRows(bare, "select count(*) from news where isdeleted=0", -1); }, 15);
    report("click 按日期查看 to the first screen", open, 100, QStringLiteral("%1 rows").arg(rs.recordCount()));
    report("  bare statement, first screen", bareScreen, 0, QStringLiteral("%1 rows").arg(kScreenRows));
    ratio("  click / bare statement (goal <= 2)", open, bareScreen);
    report("click to the first screen with RecordCount", openCount, 100, "count in the engine");
    report("  bare count of the list's rows", bareCount, 0, "side by side");

    // Reading an unread article: the one at the top of the list, a fresh one each run.
    const Timing firstRead = timeRuns([&] {
        rs.moveFirst();
        model.ShowNews(rs.field(QStringLiteral("NewsID")).value().toLongLong());
    }, 15);
    const Timing firstReadGrid = timeRuns([&] {
        rs.moveFirst();
        model.ShowNews(rs.field(QStringLiteral("NewsID")).value().toLongLong());
        rs.hasRecordAt(kGridBatch);
        readFirstScreen(rs);
    }, 15);
    int bareId = n;
    const Timing bareRead = timeRuns([&] {
        exec(bare, qPrintable(QStringLiteral("update news_row set isNew=0 where newsID=%1").arg(bareId--)));
        bareRows(bare, "select count(1) from news where isnew<>0 and isdeleted=0", -1);
    }, 15);
    exec(bare, qPrintable(QStringLiteral("update news_row set isNew=-1 where newsID>%1").arg(n - n * kUnreadPercent / 100)));
    report("first reading of an unread article", firstRead, 100, "update, requery, find, tree counts");
    report("  the same and the grid's first screen", firstReadGrid, 100, "rows up to its first batch, as it repaints");
    report("  bare update and count", bareRead, 0, "side by side");

    // Find one word on the open list.
    model.nodeClick(byDateKey);
    int found = 0;
    const Timing find = timeRuns([&] {
        rs.setFilter(QString());
        model.DGList.applyFind(QStringLiteral("湖人"));
        found = rs.recordCount();
    }, 7);
    const QString like = QStringLiteral("select isnew,NewsID, NewsTitle, NewsDate,dateDeleted from news where isdeleted=0 "
                                        "and NewsTitle like '%湖人%' order by isnew , newsdate desc ");
    const Timing bareLike = timeRuns([&] { bareRows(bare, like, -1); }, 7);
    report("find 湖人 on the list", find, 0, QStringLiteral("%1 rows").arg(found));
    report("  the same like query alone", bareLike, 0, "side by side");
    ratio("  find / like query (goal <= 1.5)", find, bareLike);

    // Deleting 10,000 articles, undone after each run.
    QList<long> ids;
    for (int i = 0; i < kDeleted; ++i)
        ids << long(n / 2 + i * 3 + 1);
    const QString undo = QStringLiteral("update news_row set isDeleted=0, dateDeleted=null where newsID in ") + idList(ids);
    const Timing del = timeRuns([&] {
        deleteArticles(ids);
        exec(bare, qPrintable(undo));
    }, 7);
    const Timing bareDel = timeRuns([&] {
        exec(bare, qPrintable(QStringLiteral("update news_row set isdeleted=1 ,datedeleted=46000.5 where newsID in ") + idList(ids)));
        exec(bare, qPrintable(undo));
    }, 7);
    report("delete 10,000 articles (and undo)", del, 0, "update news ... where newsID in (...)");
    report("  the same update on news_row (and undo)", bareDel, 0, "side by side");
    ratio("  delete / update on news_row (goal <= 1.5)", del, bareDel);
    exec(bare, qPrintable(QStringLiteral("update news_row set isDeleted=-1, dateDeleted=NewsDate+1.4 where newsID in ")
                          + idList(ids) + QStringLiteral(" and (newsID-1)%33=0")));

    model.DGList.rsNewsList.close();
    gbl::cnNews = nullptr;
    cn.close();
    sqlite3_close(bare);

    // The command line and the sqlite3 program, one process each.
    std::vector<double> oursMs, shellMs;
    Run ours {}, shell {};
    for (int r = 0; r < 5; ++r) {
        ours = runQuietly({program, QStringLiteral("--data-dir"), folder, QStringLiteral("--offline"), QStringLiteral("list"), byDateKey});
        shell = runQuietly({QStringLiteral("sqlite3"), folder + QStringLiteral("/sports.inf"), byDateSql});
        oursMs.push_back(ours.ms);
        shellMs.push_back(shell.ms);
    }
    const Timing listTiming {median(oursMs), *std::min_element(oursMs.begin(), oursMs.end())};
    const Timing shellTiming {median(shellMs), *std::min_element(shellMs.begin(), shellMs.end())};
    report("velmoradown --offline list 按日期查看", listTiming, 0, QStringLiteral("peak %1 MB").arg(ours.peakMb, 0, 'f', 1));
    report("  sqlite3 with the same statement", shellTiming, 0, QStringLiteral("peak %1 MB").arg(shell.peakMb, 0, 'f', 1));
    ratio("  list / sqlite3 (goal <= 1.5)", listTiming, shellTiming);

    // Memory with the list open, in a process of its own.
    const Run child = runQuietly({self, QStringLiteral("--list-open"), folder});
    std::printf("%-46s %9.1f MB peak  target 150 MB  (a process that opens the list and reads three screens)\n",
                "peak memory with the list open", child.peakMb);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--list-open"))
        return listOpenChild(args[2]);
    QList<int> sizes;
    for (const QString& a : args.mid(1))
        sizes << a.toInt();
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/velmoradown");
    for (const int n : sizes)
        benchSize(n, args[0], program);
    return 0;
}
