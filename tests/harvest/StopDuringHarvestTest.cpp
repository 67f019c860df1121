// A stop during the list page download ends that download run only: the list pages that
// arrived are analysed and their articles downloaded and saved.
#include "download/DownloadScheduler.h"
#include "download/RecordingProgressView.h"
#include "harvest/DatePattern.h"
#include "harvest/HarvestDb.h"
#include "harvest/HarvestMainWindow.h"
#include "harvest/MainDownProc.h"
#include "support/RecordingPrompter.h"
#include "support/TestHttpServer.h"

#include "harvest/QStringPrint.h"

#include <QTimer>
#include <QUrl>

namespace {

// Stands in for the main window. The button and progress calls do nothing, and downloadEnabled
// keeps the last value so the test can check that the download button is enabled again at the end.
class QuietMainWindow : public HarvestMainWindow {
public:
    void setDownloadEnabled(bool enabled) override { downloadEnabled = enabled; }
    void setStopEnabled(bool) override {}
    void setProgressBarVisible(bool) override {}
    void ShowNewCount() override {}
    bool downloadEnabled = false;
};

class StopDuringHarvest : public HarvestDbTest {};

TEST_F(StopDuringHarvest, ListPagesThatArrivedStillGiveTheirArticles)
{
    RecordingPrompter prompter;
    TestHttpServer server;
    const QString today = formatDatePattern(QDateTime::currentDateTime(), "yyyymmdd");
    gbl::dateFormatDict.add("yyyymmdd", "yyyymmdd");
    // Builds a list page address on the test server whose text parameter carries a percent-encoded
    // link to an article dated today. extra inserts further parameters, such as the delay of the
    // slow page.
    auto listPage = [&](const QString& path, const QString& article, const QString& extra) {
        const QString anchor = "<a href=" + server.url("/" + today + "/" + article) + ">" + article + "</a>";
        return server.url(path + "?raw=1&" + extra + "text=" + QString::fromLatin1(QUrl::toPercentEncoding(anchor)));
    };
    const QString fast = listPage("/fast.htm", "a.htm", "");
    const QString slow = listPage("/slow.htm", "b.htm", "delay=5000&");
    addCategory(fast, "S", "Fast", true);
    addCategory(slow, "S", "Slow", true);

    RecordingProgressView view;
    QuietMainWindow mainWindow;
    DownloadScheduler scheduler(view);
    bool stopped = false;
    // Runs on each progress timer tick. The stop is asked for at most once, and only while the
    // list pages are downloading and the fast one has already arrived.
    view.onTimerEvent = [&] {
        // The user stops once the fast list page is in, while the slow one is still loading.
        if (!stopped && view.stageTexts.last() == QString::fromUtf8("正在下载新闻目录 ...")
            && scheduler.DownloadedPages().exists(fast)) {
            stopped = true;
            // Queued with a zero delay, the stop runs from the event loop after this handler
            // returns rather than inside it.
            QTimer::singleShot(0, [&] { scheduler.StopAllThread(); });
        }
    };
    StartDownNews(scheduler, view, mainWindow);

    EXPECT_TRUE(stopped);
    EXPECT_EQ(newsCount(), 1);
    EXPECT_EQ(cn.execute("select URL from news").field(0).value().toString(), server.url("/" + today + "/a.htm"));
    // The slow list page never arrived, so its article was never requested.
    EXPECT_EQ(server.hits("/" + today + "/b.htm"), 0);
    EXPECT_EQ(view.stageTexts.last(), QString::fromUtf8("完成任务，向朋友推荐吧！"));
    EXPECT_TRUE(mainWindow.downloadEnabled);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.texts().join('\n').toStdString();
}

} // namespace

#include "definitions/InitalDataStru.h"

namespace {

// A view that ends the process with its own code as soon as a stage text is shown.
class ExitOnStageView : public RecordingProgressView {
public:
    // _Exit ends the process at once with code 7, without running destructors or exit handlers.
    void setStageText(const QString&) override { std::_Exit(7); }
};

TEST_F(StopDuringHarvest, StoppedVersionEndsTheProgramBeforeAnyStageText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 7 would mean a stage text was shown, and 8 would mean StartDownNews returned. Only
    // the program ending itself with 0 passes.
    EXPECT_EXIT(
        {
            VersionPointer pointer;
            AnalyseVerNumText("<VerNum>1</VerNum><S>1.10</S>", pointer);
            ExitOnStageView view;
            QuietMainWindow mainWindow;
            DownloadScheduler scheduler(view);
            StartDownNews(scheduler, view, mainWindow);
            std::_Exit(8);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
