// A harvest of the demo news world with pictures against the same harvest without them, side by
// side in one run (alternating, each on a fresh database): every category ticked, FetchDays 1,
// the world answering after 20 ms. Goal: with pictures within 1.15 x (without + the floor of the
// extra fetches). The scheduler starts one fetch per 50 ms timer event, so the floor of the
// extra fetches is 50 ms each plus one answer time and one closing timer event per picture run.
//   build/bin/bench_harvest_pictures [runs]
#include "download/DownloadScheduler.h"
#include "download/GetPageText.h"
#include "harvest/MainDownProc.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "storage/Settings.h"
#include "storage/gblModule.h"
#include "support/BenchNewsDb.h"
#include "support/BenchTiming.h"
#include "support/SilentView.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int latencyMs = 20;

// The news world as a child process on a free port; its address.
QString startNewsWorld(QProcess& world)
{
    const QString script = QCoreApplication::applicationDirPath() + QStringLiteral("/../../tools/newsworld/newsworld.py");
    world.start(QStringLiteral("python3"), {script, QStringLiteral("--port"), QStringLiteral("0"),
                                            QStringLiteral("--latency-ms"), QString::number(latencyMs)});
    if (!world.waitForReadyRead(10000))
        throw std::runtime_error("the news world did not start");
    return QString::fromUtf8(world.readLine()).trimmed().section(QLatin1Char(' '), -1);
}

QJsonArray categoriesOf(const QString& address)
{
    QString text;
    if (!GetPageText(address + QStringLiteral("manifest.json"), 0, text))
        throw std::runtime_error("no manifest");
    return QJsonDocument::fromJson(text.toUtf8()).object()[QStringLiteral("categories")].toArray();
}

struct Harvest {
    double ms;
    int articles;
    int resources;
};

// One harvest on a fresh database in its own program folder.
Harvest harvest(const QJsonArray& categories, bool pictures)
{
    BenchNewsDb db;
    Connection& cn = db.cn;
    settings::write(QStringLiteral("SaveImages"), pictures ? QStringLiteral("1") : QStringLiteral("0"));
    gbl::dateFormatDict.clear();
    for (const char* pattern : {"yyyymmdd", "yyyy-mm\\/dd", "yy_m_d"})
        gbl::dateFormatDict.add(QString::fromLatin1(pattern), QString());
    for (const QJsonValue& c : categories)
        cn.execute(QStringLiteral("insert into category (keyURL, web, category, checked) values ('%1', 'w', 'c', 1)")
                       .arg(c.toObject()[QStringLiteral("keyURL")].toString()));
    SilentView view;
    DownloadScheduler scheduler(view);
    SilentMainWindow mainWindow;
    const double ms = milliseconds([&] { StartDownNews(scheduler, view, mainWindow); });
    const Harvest h{ms, cn.execute(QStringLiteral("select count(1) from news")).field(0).value().toInt(),
                    cn.execute(QStringLiteral("select count(1) from resource")).field(0).value().toInt()};
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 2;
    QProcess world;
    const QString address = startNewsWorld(world);
    const QJsonArray categories = categoriesOf(address);
    std::vector<double> without, with;
    Harvest plain{}, pictured{};
    for (int i = 0; i < runs; ++i) {
        plain = harvest(categories, false);
        without.push_back(plain.ms);
        pictured = harvest(categories, true);
        with.push_back(pictured.ms);
    }
    // Two picture runs: the pages' references, then the style sheets' pictures (one per site).
    const int sites = 3;
    const int firstRun = pictured.resources - sites;
    const double floorMs = (firstRun + sites) * 50.0 + 2 * (latencyMs + 50.0);
    const double goalMs = 1.15 * (median(without) + floorMs);
    std::printf("%d articles, %d resources stored (as many extra fetches; floor %.0f ms)\n", pictured.articles,
                pictured.resources, floorMs);
    report("harvest without pictures", Timing{median(without), *std::min_element(without.begin(), without.end())}, 0,
           QStringLiteral("SaveImages 0"));
    report("harvest with pictures", Timing{median(with), *std::min_element(with.begin(), with.end())}, goalMs,
           QStringLiteral("goal: 1.15 x (without + floor of the extra fetches)"));
    std::printf("with / (without + floor) = %.3f (goal <= 1.15)\n", median(with) / (median(without) + floorMs));
    world.terminate();
    world.waitForFinished();
    return 0;
}
