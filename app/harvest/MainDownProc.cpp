/*
 * Runs one harvest on the UI thread: StartDownNews calls the stages in a fixed order (ticked
 * categories, list-page download, link extraction, article download, analysis, saving, then
 * resources if enabled). Each stage's output is the next stage's input. Both download stages go
 * through downloadRun, which queues the URLs, starts the scheduler and polls it through
 * waitForBatch. The global gbl::bolDownloading flag and the window commands are set at the start
 * and restored at the end.
 */
#include "harvest/MainDownProc.h"

#include "definitions/NewsConnection.h"
#include "definitions/OftenUseFunction.h"
#include "definitions/StopVersion.h"
#include "download/DownloadScheduler.h"
#include "download/ProgressView.h"
#include "harvest/AnslyseNewsPage.h"
#include "harvest/HarvestMainWindow.h"
#include "harvest/NewsLinks.h"
#include "harvest/ResourceStage.h"
#include "harvest/SaveNews.h"
#include "platform/Recordset.h"
#include "storage/Settings.h"

#include <QCoreApplication>

#include <utility>

namespace {

// Sets the stage text and lets the windows repaint.
void show(ProgressView& view, const char* stage)
{
    view.setStageText(QString::fromUtf8(stage));
    // Without this the new stage text would not be painted until the next inline stage had
    // finished.
    QCoreApplication::processEvents();
}

// Queues every URL, starts the run and waits for its end; the pages that arrived.
PageDictionary downloadRun(DownloadScheduler& scheduler, const TextDictionary& urls, const QString& proc)
{
    PageDictionary pages;
    // reportingErrors reports a failure under proc; pages then stays empty or keeps what was
    // assigned before the failure.
    reportingErrors(proc, [&] {
        for (const QString& url : urls.keys())
            scheduler.AddSingleUrl(url, urls.item(url));
        scheduler.StartDownload();
        // Must come before the take-over below, or the result would miss pages still arriving.
        waitForBatch(scheduler);
        // Taken over, not shared: a page processed in place must not stay behind in the scheduler.
        pages = std::exchange(scheduler.DownloadedPages(), PageDictionary());
    });
    return pages;
}

// Download and stop are always opposite in both windows: while running only stop is enabled,
// afterwards only download.
void setCommands(ProgressView& view, HarvestMainWindow& mainWindow, bool running)
{
    mainWindow.setDownloadEnabled(!running);
    mainWindow.setStopEnabled(running);
    view.setStopEnabled(running);
    view.setDownEnabled(!running);
}

} // namespace

void waitForBatch(DownloadScheduler& scheduler)
{
    OftenUseFunction tools;
    // The stop command is handled inside processEvents, so stopping ends the run through IsAllDone
    // rather than through this loop.
    while (!scheduler.IsAllDone()) {
        tools.SleepProgram(5);
        QCoreApplication::processEvents();
    }
}

TextDictionary getMainPageUrl()
{
    TextDictionary dictMainUrl;
    reportingErrors(QStringLiteral("getMainPageUrl"), [&] {
        Recordset rs;
        rs.open(QStringLiteral("select * from category where checked<>0 "), newsConnection());
        // A nonzero checked column counts as ticked.
        for (; !rs.isEOF(); rs.moveNext())
            dictMainUrl.addIfAbsent(rs.field(QStringLiteral("keyURL")).value().toString(),
                                    rs.field(QStringLiteral("category")).value().toString());
    });
    return dictMainUrl;
}

PageDictionary DownMainPage(DownloadScheduler& scheduler, const TextDictionary& dictMainUrl)
{
    return downloadRun(scheduler, dictMainUrl, QStringLiteral("DownMainPage"));
}

PageDictionary DownNewsPage(DownloadScheduler& scheduler, const TextDictionary& dictNewsDesc)
{
    return downloadRun(scheduler, dictNewsDesc, QStringLiteral("DownNewsPage()"));
}

void StartDownNews(DownloadScheduler& scheduler, ProgressView& view, HarvestMainWindow& mainWindow)
{
    setCommands(view, mainWindow, true);
    mainWindow.setProgressBarVisible(true);
    CheckStopVersion();
    // Set for the whole harvest and cleared only after saving and the resource stage.
    gbl::bolDownloading = true;

    show(view, "正在作准备工作 ...");
    TextDictionary dictMainUrl = getMainPageUrl();
    show(view, "正在下载新闻目录 ...");
    PageDictionary dictMainPage = DownMainPage(scheduler, dictMainUrl);
    show(view, "正在分析新闻目录 ...");
    TextDictionary dictNewsCategory;
    TextDictionary dictNewsDesc;
    // Both output dictionaries get the same keys: article URL → list page in dictNewsCategory,
    // article URL → link text in dictNewsDesc.
    getALLNewsURLByAnalyseMainPage(dictMainPage, dictNewsCategory, dictNewsDesc);
    // The list pages are done with before the article run empties the scheduler's pages.
    dictMainUrl.clear();
    dictMainPage.clear();
    show(view, "正在下载新闻文件 ...");
    PageDictionary dictNewsPage = DownNewsPage(scheduler, dictNewsDesc);
    show(view, "正在分析新闻文件 ...");
    // Saving and the resource stage use dictNewsPage and dictNewsDesc as this step leaves them.
    AnslyseNewsPageAndFetchUseful(dictNewsPage, dictNewsDesc, view);
    show(view, "正在保存新闻文件 ...");
    // A save failure is reported here, so the harvest still reaches the resource stage and the
    // cleanup that restores the windows.
    reportingErrors(QStringLiteral("SaveNews()"), [&] {
        SaveNews(dictNewsCategory, dictNewsDesc, dictNewsPage, newsConnection(), view);
    });
    if (settings::saveImages()) {
        show(view, "正在下载新闻图片 ...");
        // Uses the same scheduler again for its own download runs, after the article pages were
        // taken out of it.
        SaveNewsResources(scheduler, dictNewsPage, dictNewsDesc);
    }
    view.setStageText(QString::fromUtf8("完成任务，向朋友推荐吧！"));

    scheduler.DownloadedPages().clear();
    dictNewsCategory.clear();
    dictNewsDesc.clear();
    dictNewsPage.clear();
    gbl::bolDownloading = false;
    // Comes after the flag is cleared and before the commands are restored.
    mainWindow.ShowNewCount();
    mainWindow.setProgressBarVisible(false);
    setCommands(view, mainWindow, false);
    scheduler.DownloadedPages().clear();
}
