// The download scheduler against the real test server, with the settings in a profile.ini of a
// temporary program folder: the thread limit and the pacing of starts, the end of a batch,
// stopping, slot reuse, the progress texts and the messages.
#include "download/DownloadScheduler.h"
#include "storage/gblModule.h"
#include "support/RecordingPrompter.h"
#include "support/TestHttpServer.h"
#include "RecordingProgressView.h"
#include "Waiting.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs DownloadScheduler batches against a local TestHttpServer, with the settings in a
// profile.ini inside a temporary folder that the fixture sets as the program folder. queue() adds
// URLs that each carry a distinct id, and runBatch() starts a batch and waits until IsAllDone. The
// view's onTimerEvent fires once for each report text, so tests sample activeCount, slotCount and
// RemainCount once per timer event. The scheduler is the last member, so it is built with a view
// that already exists and destroyed before it. The UrlQueue test checks clsUrlList directly.
class SchedulerTest : public ::testing::Test {
protected:
    // The folder is set before any batch reads its settings and reset to empty afterwards, so the
    // next test never reads this removed folder.
    SchedulerTest() { gbl::setProgramFolder(programFolder.path()); }
    ~SchedulerTest() override { gbl::setProgramFolder(QString()); }

    // Values are passed as strings so that an unreadable one such as "many" can be written;
    // Truncate makes a rewrite replace the old file.
    void writeSettings(const QString& maxThreadNum, const QString& errReDown)
    {
        QFile ini(programFolder.filePath(QStringLiteral("profile.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("[UserDefine]\nMaxThreadNum=%1\nRequestTimeOut=60\nErrReDown=%2\n")
                      .arg(maxThreadNum, errReDown).toUtf8());
    }
    // Queues pathAndQuery + "&id=i" for i in [first, first + count); returns the URLs.
    QStringList queue(const QString& pathAndQuery, int count, int first = 0)
    {
        QStringList urls;
        for (int i = first; i < first + count; ++i) {
            // The id keeps each URL distinct, since a duplicate URL is refused with a message.
            urls.append(server.url(pathAndQuery + QStringLiteral("&id=%1").arg(i)));
            scheduler.AddSingleUrl(urls.last(), QStringLiteral("标题%1").arg(i));
        }
        return urls;
    }
    // Runs a batch to its end the way the harvest waits for it.
    bool runBatch()
    {
        scheduler.StartDownload();
        // A batch gets up to 60 seconds before the test fails.
        return waitUntil([this] { return scheduler.IsAllDone(); }, 60000);
    }

    QTemporaryDir programFolder;
    TestHttpServer server;
    RecordingPrompter prompter;
    RecordingProgressView view;
    DownloadScheduler scheduler{view};
};

TEST_F(SchedulerTest, ThreadLimitHoldsAndTheFirstFetchesStartOnePerTimerEvent)
{
    writeSettings(QStringLiteral("8"), QStringLiteral("0"));
    // 20 URLs of 1200 ms each keep the first fetches busy, so the active count can only climb
    // during the first ticks.
    const QStringList urls = queue(QStringLiteral("/p?delay=1200"), 20);
    QList<long> active, remaining;
    view.onTimerEvent = [&] {
        active.append(scheduler.activeCount());
        remaining.append(scheduler.urlList().RemainCount());
    };
    ASSERT_TRUE(runBatch());
    ASSERT_GE(active.size(), 8);
    for (int tick = 0; tick < 8; ++tick) {
        // Tick k has k+1 fetches running and 20-(k+1) queued: tick 0 has 1 and 19, tick 7 has 8
        // and 12.
        EXPECT_EQ(active[tick], tick + 1) << tick;
        EXPECT_EQ(remaining[tick], 20 - (tick + 1)) << tick;
    }
    EXPECT_EQ(*std::max_element(active.begin(), active.end()), 8);
    EXPECT_EQ(scheduler.DownloadedPages().count(), 20);
    EXPECT_EQ(view.reportTexts.last(), QStringLiteral("总共有20个下载任务,已成功下载了20个!"));
    EXPECT_EQ(view.percentTexts.last(), QStringLiteral("100%"));
    EXPECT_EQ(view.percentValues.last(), 100);
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(SchedulerTest, BatchWhereEveryUrlFailsStillEnds)
{
    writeSettings(QStringLiteral("8"), QStringLiteral("1"));
    // ErrReDown 1 means two tries per URL, hence 40 requests for 20 failing URLs.
    const QStringList urls = queue(QStringLiteral("/down?status=500"), 20);
    ASSERT_TRUE(runBatch());
    EXPECT_EQ(scheduler.DownloadedPages().count(), 0);
    EXPECT_EQ(view.reportTexts.last(), QStringLiteral("总共有20个下载任务,已成功下载了0个!"));
    EXPECT_EQ(view.percentTexts.last(), QStringLiteral("0%"));
    for (const QString& url : urls) {
        EXPECT_EQ(view.list.progress(url).text, QStringLiteral("连接失败，数据未成功接受！"));
        EXPECT_EQ(view.list.progress(url).colour, statusColour::red);
    }
    EXPECT_EQ(server.requests().size(), 40); // the retry limit from the settings: two tries each
}

TEST_F(SchedulerTest, TaskListShowsEveryQueuedUrlWithItsTitle)
{
    writeSettings(QStringLiteral("8"), QStringLiteral("0"));
    const QStringList urls = queue(QStringLiteral("/t?x=1"), 3);
    // The rows exist as soon as StartDownload returns, in queue order, with the URL as text, the
    // title as given, and an empty progress.
    scheduler.StartDownload();
    EXPECT_EQ(view.list.order, urls);
    EXPECT_EQ(view.list.rows[urls[1]].text, urls[1]);
    EXPECT_EQ(view.list.rows[urls[1]].subItems[QStringLiteral("title")].text, QStringLiteral("标题1"));
    EXPECT_EQ(view.list.rows[urls[1]].subItems[QStringLiteral("progress")].text, QString());
    ASSERT_TRUE(waitUntil([this] { return scheduler.IsAllDone(); }));
    EXPECT_EQ(view.list.progress(urls[2]).text, QStringLiteral("数据已成功接收到！"));
}

// Stopping keeps what arrived until the next batch starts and the URLs never started for it.
TEST_F(SchedulerTest, StopKeepsUnstartedUrlsForTheNextBatch)
{
    // Limit 2 with one fast URL, two slow ones (ids 1 and 2) and five fast ones (ids 3 to 7).
    writeSettings(QStringLiteral("2"), QStringLiteral("0"));
    const QStringList first = queue(QStringLiteral("/fast?x=1"), 1);
    queue(QStringLiteral("/slow?delay=3000"), 2, 1);
    const QStringList rest = queue(QStringLiteral("/fast?x=1"), 5, 3);
    scheduler.StartDownload();
    // The stop is issued only when the fast page is in, both slow pages are running and five URLs
    // wait.
    ASSERT_TRUE(waitUntil([this] {
        return scheduler.DownloadedPages().count() == 1 && scheduler.activeCount() == 2
            && scheduler.urlList().RemainCount() == 5;
    }));
    scheduler.StopAllThread();
    EXPECT_TRUE(scheduler.IsAllDone());
    EXPECT_EQ(scheduler.activeCount(), 0);
    EXPECT_EQ(scheduler.slotCount(), 1);
    EXPECT_EQ(view.stopEnabled, (QList<bool>{false, true}));
    // Only the page that arrived before the stop is kept.
    EXPECT_EQ(scheduler.DownloadedPages().keys(), first);
    const qsizetype ticksAtStop = view.reportTexts.size();
    const QStringList requestsAtStop = server.requests();
    runEventsFor(300);
    // No new report text after the stop shows that no timer event ran.
    EXPECT_EQ(view.reportTexts.size(), ticksAtStop); // the timer is off

    ASSERT_TRUE(runBatch());
    // The new batch holds only the five never-started pages, and the two stopped slow ones are not
    // requested again.
    QStringList stored = scheduler.DownloadedPages().keys();
    stored.sort();
    QStringList expected = rest;
    expected.sort();
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(server.requests().size(), requestsAtStop.size() + rest.size()); // the stopped ones are not asked again
}

// Without profile.ini the batch runs 8 fetches at once with 3 retries each; a changed file takes
// effect at the next batch start (here a 1-second request time-out fails pages that take 3).
TEST_F(SchedulerTest, SettingsAreReadAtEachBatchStartWithTheirDefaults)
{
    // With no profile.ini the defaults apply: 10 failing URLs with 3 retries give 10 × 4 = 40
    // requests, and at most 8 run at once.
    queue(QStringLiteral("/d?status=500&delay=300"), 10);
    long mostActive = 0;
    view.onTimerEvent = [&] { mostActive = std::max(mostActive, scheduler.activeCount()); };
    ASSERT_TRUE(runBatch());
    EXPECT_EQ(mostActive, 8);
    EXPECT_EQ(server.requests().size(), 40);

    // The file is written between batches and must take effect at the next StartDownload.
    QFile ini(programFolder.filePath(QStringLiteral("profile.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[UserDefine]\nMaxThreadNum=1\nRequestTimeOut=1\nErrReDown=0\n");
    ini.close();
    const QStringList slow = queue(QStringLiteral("/slow?delay=3000"), 2, 10);
    mostActive = 0;
    ASSERT_TRUE(runBatch());
    EXPECT_EQ(mostActive, 1);
    EXPECT_EQ(scheduler.DownloadedPages().count(), 0);
    for (const QString& url : slow)
        EXPECT_EQ(view.list.progress(url).text, QStringLiteral("连接失败，数据未成功接受！"));
    // 40 earlier requests plus one for each slow page, as ErrReDown is 0 now.
    EXPECT_EQ(server.requests().size(), 42);
}

TEST_F(SchedulerTest, FreedSlotsAreReusedBeforeTheArrayGrows)
{
    writeSettings(QStringLiteral("3"), QStringLiteral("0"));
    // With limit 3 and short fetches, slots free up throughout, and the slot count must never
    // exceed 3.
    queue(QStringLiteral("/r?delay=150"), 12);
    int mostSlots = 0;
    view.onTimerEvent = [&] { mostSlots = std::max(mostSlots, scheduler.slotCount()); };
    ASSERT_TRUE(runBatch());
    EXPECT_EQ(scheduler.DownloadedPages().count(), 12);
    EXPECT_EQ(mostSlots, 3);
}

// One fetch at a time shows every count of pages, so every rounding of the percentage shows.
TEST_F(SchedulerTest, PercentageRoundsHalfToEven)
{
    writeSettings(QStringLiteral("1"), QStringLiteral("0"));
    // One at a time, 8 pages give k × 12.5%: 12.5 shows as 12, 37.5 as 38, 62.5 as 62 and 87.5 as
    // 88.
    queue(QStringLiteral("/e?x=1"), 8);
    ASSERT_TRUE(runBatch());
    QStringList shown = view.percentTexts;
    // Each percentage is reported on several timer events, so repeats are removed before
    // comparing.
    shown.removeDuplicates();
    EXPECT_EQ(shown, (QStringList{"0%", "12%", "25%", "38%", "50%", "62%", "75%", "88%", "100%"}));
}

TEST_F(SchedulerTest, EmptyQueueIsDoneAtOnceWithoutAMessage)
{
    writeSettings(QStringLiteral("8"), QStringLiteral("0"));
    // An empty queue is done at once, with no rows and no message, unlike the unreadable-setting
    // case.
    scheduler.StartDownload();
    EXPECT_TRUE(scheduler.IsAllDone());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(view.list.rows.isEmpty());
}

TEST_F(SchedulerTest, ThreadLimitZeroEndsAtTheFirstEventWithNothingStarted)
{
    writeSettings(QStringLiteral("0"), QStringLiteral("0"));
    queue(QStringLiteral("/z?x=1"), 3);
    ASSERT_TRUE(runBatch());
    // A single report text means the batch ended at its first timer event, with all 3 URLs still
    // queued and none requested.
    EXPECT_EQ(view.reportTexts.size(), 1);
    EXPECT_EQ(scheduler.DownloadedPages().count(), 0);
    EXPECT_EQ(scheduler.urlList().RemainCount(), 3);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(SchedulerTest, BlankUrlIsNeverFetchedAndDoesNotHoldUpTheBatch)
{
    writeSettings(QStringLiteral("8"), QStringLiteral("0"));
    // The blank URL stays queued but counts in the total of 3, and it does not stop the batch from
    // ending.
    scheduler.AddSingleUrl(QStringLiteral("   "), QStringLiteral("空"));
    queue(QStringLiteral("/b?x=1"), 2);
    ASSERT_TRUE(runBatch());
    EXPECT_EQ(scheduler.DownloadedPages().count(), 2);
    EXPECT_EQ(scheduler.urlList().RemainCount(), 1);
    EXPECT_EQ(view.reportTexts.last(), QStringLiteral("总共有3个下载任务,已成功下载了2个!"));
}

// Only the space character is a blank: a URL of a tab or a line break is taken like any other.
TEST(UrlQueue, FetchUrlPassesOverKeysMadeOfSpacesOnly)
{
    clsUrlList queue;
    for (const char* key : {"", "   ", "\t", " a b ", "\r\n"})
        queue.AddURL(QString::fromLatin1(key), QStringLiteral("说明") + QString::fromLatin1(key));
    QStringList taken;
    QString url, description;
    bool found = true;
    // FetchUrl clears found once no usable URL remains, which ends the loop.
    for (queue.FetchUrl(url, description, found); found; queue.FetchUrl(url, description, found)) {
        EXPECT_EQ(description, QStringLiteral("说明") + url);
        taken.append(url);
    }
    EXPECT_EQ(taken, (QStringList{"\t", " a b ", "\r\n"}));
    EXPECT_EQ(queue.dictionary().keys(), (QStringList{"", "   "}));
    EXPECT_EQ(queue.RemainCount(), 2);
}

TEST_F(SchedulerTest, DuplicateUrlIsRefusedAndTheFirstEntryStays)
{
    writeSettings(QStringLiteral("8"), QStringLiteral("0"));
    const QString url = server.url(QStringLiteral("/d"));
    scheduler.AddSingleUrl(url, QStringLiteral("第一"));
    // The second add shows one message starting with "AddUrl(): "; the first title stays, and only
    // one URL is queued.
    scheduler.AddSingleUrl(url, QStringLiteral("第二"));
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].text.startsWith(QStringLiteral("AddUrl(): ")));
    EXPECT_EQ(scheduler.urlList().RemainCount(), 1);
    scheduler.StartDownload();
    EXPECT_EQ(view.list.rows[url].subItems[QStringLiteral("title")].text, QStringLiteral("第一"));
    ASSERT_TRUE(waitUntil([this] { return scheduler.IsAllDone(); }));
}

// A batch that cannot start must not leave the harvest waiting for ever.
TEST_F(SchedulerTest, UnreadableSettingRefusesTheBatchAndEndsIt)
{
    // "many" cannot be read as a thread limit, so the batch is refused with an information
    // message.
    writeSettings(QStringLiteral("many"), QStringLiteral("0"));
    queue(QStringLiteral("/s?x=1"), 2);
    scheduler.StartDownload();
    // IsAllDone is true at once, so a caller waiting on the batch is released, and no request
    // follows even after 200 ms.
    EXPECT_TRUE(scheduler.IsAllDone());
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0].text, QStringLiteral("没有可供下载的文件!"));
    EXPECT_EQ(prompter.messages[0].icon, MsgIcon::Information);
    runEventsFor(200);
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
