// Peak memory of one harvest of large pages: a list page with 40 dated links to article pages of
// 30 MiB each, served from files by a real HTTP server process (python3 -m http.server); the
// whole harvest runs (download, link stage, processing, filing by a content keyword, saving into
// a real database). Two kinds of pages, each harvested in a fresh process of its own:
//   markup  UTF-8, all ASCII after the head: UTF-16 text would take twice the bytes downloaded;
//   gbk     GBK Chinese text in light markup: UTF-8 text would take about 1.45 times the bytes.
// Each page has a body tag with attributes and a window-closing script, so processing rewrites
// it. Prints each process's peak resident memory beside the bound 60 MiB + 1.5 x the bytes
// downloaded, and their ratio (target <= 1.0).
//   build/bin/bench_harvest_memory
#include "download/DownloadScheduler.h"
#include "harvest/DatePattern.h"
#include "harvest/MainDownProc.h"
#include "platform/Recordset.h"
#include "storage/gblModule.h"
#include "support/BenchNewsDb.h"
#include "support/SilentView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kArticles = 40;
constexpr qint64 kPageBytes = qint64(30) << 20;
constexpr double kMiB = 1024.0 * 1024.0;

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

QString today() { return formatDatePattern(QDateTime::currentDateTime(), QStringLiteral("yyyymmdd")); }

// Text in the page's charset: UTF-8, or GBK for the gbk kind.
QByteArray encoded(const QString& text, bool gbk)
{
    if (!gbk)
        return text.toUtf8();
    QStringEncoder toGbk("GBK");
    if (!toGbk.isValid())
        qFatal("no GBK encoder");
    return toGbk.encode(text);
}

// Article page i of a kind: its head, then one paragraph repeated up to kPageBytes.
QByteArray articlePage(int i, bool gbk)
{
    const QString head = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">"
                                        "<title>第%2篇</title></head><body bgcolor=white>"
                                        "<script>function bye(){window.close();}</script><p>姚明今晚出场 第%2篇</p>\n")
                             .arg(gbk ? QStringLiteral("gbk") : QStringLiteral("utf-8"))
                             .arg(i);
    const QByteArray paragraph = gbk
        ? encoded(QStringLiteral("<p>火箭队今晚主场迎战湖人队，姚明在第三节连得十分，帮助球队扩大领先优势。</p>\n"), true)
        : QByteArrayLiteral("<div class=\"item\"><a href=\"/news/1.htm\">link</a> <span class=\"t\">10:30</span></div>\n");
    QByteArray page = encoded(head, gbk);
    page.reserve(kPageBytes);
    while (page.size() + paragraph.size() <= kPageBytes)
        page += paragraph;
    return page;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The site of a kind in folder: list.htm and its dated articles.
bool writeSite(const QString& folder, bool gbk)
{
    QString list = QStringLiteral("<html><head><meta charset=%1></head><body>\n").arg(gbk ? "gbk" : "utf-8");
    for (int i = 0; i < kArticles; ++i) {
        const QString path = QStringLiteral("/%1/a%2.htm").arg(today()).arg(i);
        list += QStringLiteral("<li><a href=\"%1\">第%2篇 大型页面</a></li>\n").arg(path).arg(i);
        if (!writeFile(folder + path, articlePage(i, gbk)))
            return false;
    }
    return writeFile(folder + QStringLiteral("/list.htm"), encoded(list + QStringLiteral("</body></html>\n"), gbk));
}

qint64 folderBytes(const QString& folder)
{
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

// A file server over folder; its port, or 0 when it did not start.
quint16 startServer(QProcess& server, const QString& folder)
{
    server.setProgram(QStringLiteral("python3"));
    server.setArguments({"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder});
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start();
    if (!server.waitForReadyRead(10000))
        return 0;
    const QRegularExpressionMatch port = QRegularExpression(QStringLiteral("port (\\d+)")).match(server.readLine());
    return quint16(port.captured(1).toUInt());
}

// One harvest of the site in folder, in this process; prints its figures.
int measure(const QString& folder)
{
    BenchNewsDb db;
    QFile ini(db.dir.filePath(QStringLiteral("profile.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[UserDefine]\nMaxThreadNum=8\nRequestTimeOut=120\nErrReDown=1\nFetchDays=1\n");
    ini.close();
    QProcess server;
    const quint16 port = startServer(server, folder);
    if (port == 0)
        return 1;
    gbl::dateFormatDict.add(QStringLiteral("yyyymmdd"), QStringLiteral("yyyymmdd"));
    db.cn.execute(QStringLiteral("insert into category (keyURL, web, category, checked) "
                                 "values ('http://127.0.0.1:%1/list.htm','S','Big',1)")
                      .arg(port));
    db.cn.execute(QStringLiteral("insert into favoratecategory (favoratecategory, autocategory, keytitle, keycontent) "
                                 "values ('Yao',1,'NBA','姚明')"));

    const qint64 before = peakResidentBytes();
    SilentView view;
    SilentMainWindow mainWindow;
    DownloadScheduler scheduler(view);
    StartDownNews(scheduler, view, mainWindow);
    const qint64 peak = peakResidentBytes();
    server.kill();
    server.waitForFinished();

    const int saved = db.cn.execute(QStringLiteral("select count(1) from news")).field(0).value().toInt();
    const qint64 downloaded = folderBytes(folder);
    const double bound = 60 * kMiB + 1.5 * double(downloaded);
    std::printf("  %d article pages of %lld MiB, %d saved; %.1f MiB downloaded\n", kArticles,
                static_cast<long long>(kPageBytes >> 20), saved, double(downloaded) / kMiB);
    std::printf("  peak resident memory before the harvest: %8.1f MiB\n", double(before) / kMiB);
    std::printf("  peak resident memory of the process:     %8.1f MiB\n", double(peak) / kMiB);
    std::printf("  bound 60 MiB + 1.5 x downloaded:         %8.1f MiB\n", bound / kMiB);
    std::printf("  ratio peak / bound: %.2f (target <= 1.0)\n", double(peak) / bound);
    return saved == kArticles ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "measure")
        return measure(QString::fromLocal8Bit(argv[2]));
    int failures = 0;
    for (const bool gbk : {false, true}) {
        QTemporaryDir site;
        if (!writeSite(site.path(), gbk))
            return 1;
        std::printf("%s pages:\n", gbk ? "gbk" : "markup");
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("measure"), site.path()});
        child.waitForFinished(-1);
        failures += child.exitCode() != 0 ? 1 : 0;
    }
    return failures;
}
