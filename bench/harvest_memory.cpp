// Peak memory of one harvest of large pages: a list page with 40 dated links to article pages of
// 30 MiB each (a head with a Chinese title and text, a body tag and a window-closing script,
// padded with ASCII: the shape in which UTF-16 text takes twice the bytes downloaded), served by
// the test server; the whole harvest runs
// (download, link stage, processing, filing by a content keyword, saving into a real database).
// Prints the process's peak resident memory beside the bound 60 MiB + 1.5 x the bytes
// downloaded, and their ratio (target <= 1.0).
//   build/bin/bench_harvest_memory
#include "download/DownloadScheduler.h"
#include "harvest/DatePattern.h"
#include "harvest/HarvestMainWindow.h"
#include "harvest/MainDownProc.h"
#include "platform/Recordset.h"
#include "storage/gblModule.h"
#include "support/BenchNewsDb.h"
#include "support/SilentView.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QUrl>

#include <cstdio>

namespace {

constexpr int kArticles = 40;
constexpr qint64 kPageBytes = qint64(30) << 20;
constexpr double kMiB = 1024.0 * 1024.0;

class SilentMainWindow : public HarvestMainWindow {
public:
    void setDownloadEnabled(bool) override { }
    void setStopEnabled(bool) override { }
    void setProgressBarVisible(bool) override { }
    void ShowNewCount() override { }
};

// The process's peak resident memory so far, in bytes (VmHWM).
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The head of article page i: a body tag with attributes and a script that closes the window,
// so that processing rewrites every page; the server pads it to kPageBytes.
QString articleHead(int i)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>第%1篇</title></head><body bgcolor=white>"
                          "<script>function bye(){window.close();}</script><p>姚明今晚出场 第%1篇</p>\n")
        .arg(i);
}

// The raw list page body: one anchor per article, each on a page of kPageBytes.
QString listPageBody(const QString& today)
{
    QString body;
    for (int i = 0; i < kArticles; ++i)
        body += QStringLiteral("<li><a href=\"/%1/a%2.htm?raw=1&size=%3&text=%4\">第%2篇 大型页面</a></li>\n")
                    .arg(today)
                    .arg(i)
                    .arg(kPageBytes)
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(articleHead(i))));
    return body;
}

void writeSettings(const QString& folder)
{
    QFile ini(folder + QStringLiteral("/profile.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[UserDefine]\nMaxThreadNum=8\nRequestTimeOut=120\nErrReDown=1\nFetchDays=1\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchNewsDb db;
    writeSettings(db.dir.path());
    TestHttpServer server;
    const QString today = formatDatePattern(QDateTime::currentDateTime(), QStringLiteral("yyyymmdd"));
    gbl::dateFormatDict.add(QStringLiteral("yyyymmdd"), QStringLiteral("yyyymmdd"));
    const QString body = listPageBody(today);
    const QString listUrl = server.url(QStringLiteral("/list.htm?raw=1&text=")
                                       + QString::fromLatin1(QUrl::toPercentEncoding(body)));
    db.cn.execute(QStringLiteral("insert into category (keyURL, web, category, checked) values ('%1','S','Big',1)")
                      .arg(listUrl));
    db.cn.execute(QString::fromUtf8("insert into favoratecategory (favoratecategory, autocategory, keytitle, keycontent) "
                                    "values ('Yao',1,'NBA','姚明')"));

    const qint64 before = peakResidentBytes();
    SilentView view;
    SilentMainWindow mainWindow;
    DownloadScheduler scheduler(view);
    StartDownNews(scheduler, view, mainWindow);
    const qint64 peak = peakResidentBytes();

    const int saved = db.cn.execute(QStringLiteral("select count(1) from news")).field(0).value().toInt();
    const qint64 downloaded = kArticles * kPageBytes + body.toUtf8().size();
    const double bound = 60 * kMiB + 1.5 * double(downloaded);
    std::printf("%d article pages of %lld MiB, %d saved; %.1f MiB downloaded\n", kArticles,
                static_cast<long long>(kPageBytes >> 20), saved, double(downloaded) / kMiB);
    std::printf("peak resident memory before the harvest: %8.1f MiB\n", double(before) / kMiB);
    std::printf("peak resident memory of the process:     %8.1f MiB\n", double(peak) / kMiB);
    std::printf("bound 60 MiB + 1.5 x downloaded:         %8.1f MiB\n", bound / kMiB);
    std::printf("ratio peak / bound: %.2f (target <= 1.0)\n", double(peak) / bound);
    return saved == kArticles ? 0 : 1;
}
