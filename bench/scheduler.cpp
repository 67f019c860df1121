// Download scheduler throughput: 200 URLs against the test server, each answered after 200 ms,
// with thread limit 8. The schedule's own floor is max(200 × 50 ms timer events, 25 rounds ×
// 200 ms) = 10 s. Prints the wall time against that floor and the process CPU time per page,
// beside `curl --parallel --parallel-max 8` fetching the same kind of URLs in the same run.
//   build-<name>/bin/bench_scheduler
#include "download/DownloadScheduler.h"
#include "storage/gblModule.h"
#include "support/SilentView.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int pageCount = 200;
constexpr double floorSeconds = 10.0;

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    int pages = 0;
};

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

double cpuOf(const rusage& r) { return seconds(r.ru_utime) + seconds(r.ru_stime); }

QString urlOf(const TestHttpServer& server, const char* path, int i)
{
    return server.url(QStringLiteral("/%1?delay=200&id=%2").arg(QLatin1String(path)).arg(i));
}

// The batch as the harvest runs it: queue, start, then sleep 5 ms and process events until done.
Run runScheduler(const TestHttpServer& server)
{
    SilentView view;
    DownloadScheduler scheduler(view);
    for (int i = 0; i < pageCount; ++i)
        scheduler.AddSingleUrl(urlOf(server, "scheduler", i), QStringLiteral("page"));
    rusage before {}, after {};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer clock;
    clock.start();
    scheduler.StartDownload();
    while (!scheduler.IsAllDone()) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    Run run;
    run.wallSeconds = double(clock.nsecsElapsed()) / 1e9;
    getrusage(RUSAGE_SELF, &after);
    run.cpuSeconds = cpuOf(after) - cpuOf(before);
    run.pages = scheduler.DownloadedPages().count();
    return run;
}

// curl as a child process; its own CPU time comes from wait4.
Run runCurl(const TestHttpServer& server)
{
    std::vector<std::string> args = {"curl", "--silent", "--fail", "--no-progress-meter", "--parallel", "--parallel-max", "8",
        "--write-out", "%{http_code}\\n"};
    for (int i = 0; i < pageCount; ++i) {
        args.push_back(urlOf(server, "curl", i).toStdString());
        args.push_back("--output");
        args.push_back("/dev/null");
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return {};
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execvp("curl", argv.data());
        _exit(127);
    }
    close(out[1]);
    Run run;
    std::string codes;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        codes.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds = double(clock.nsecsElapsed()) / 1e9;
    run.cpuSeconds = cpuOf(usage);
    for (size_t at = codes.find("200"); at != std::string::npos; at = codes.find("200", at + 3))
        ++run.pages;
    return run;
}

void print(const char* name, const Run& run)
{
    std::printf("%-38s %3d/%d pages  wall %6.2f s  wall/floor %5.3f  CPU %6.3f ms/page\n", name, run.pages,
        pageCount, run.wallSeconds, run.wallSeconds / floorSeconds, run.cpuSeconds * 1000.0 / pageCount);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    gbl::setProgramFolder(folder.path());
    QFile ini(folder.filePath(QStringLiteral("profile.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[UserDefine]\nMaxThreadNum=8\nRequestTimeOut=60\nErrReDown=3\n");
    ini.close();

    TestHttpServer server;
    const Run ours = runScheduler(server);
    const Run curl = runCurl(server);
    std::printf("200 URLs answered after 200 ms each, 8 at a time; floor max(200 x 50 ms, 25 x 200 ms) = 10 s\n");
    print("DownloadScheduler (target <= 1.10)", ours);
    print("curl --parallel --parallel-max 8", curl);
    std::printf("ratios scheduler/curl: wall %.2f  CPU per page %.2f\n", ours.wallSeconds / curl.wallSeconds,
        curl.cpuSeconds > 0 ? ours.cpuSeconds / curl.cpuSeconds : 0.0);
    return ours.pages == pageCount ? 0 : 1;
}
