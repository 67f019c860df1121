// The page fetcher against the real test server: status texts and colours in the task list,
// retries, the "%20" replacement, disabling mid-transfer, the empty URL, and GetPageText.
#include "download/GetPageText.h"
#include "download/clsGetHtmlFile.h"
#include "support/RecordingPrompter.h"
#include "support/TestHttpServer.h"
#include "RecordingProgressView.h"
#include "Waiting.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Drives clsGetHtmlFile fetches against a local TestHttpServer and checks what each fetch writes
// to its row in a RecordingStatusList, its two end flags, how many requests the server saw, and
// the GetPageText helper. Each fixture fetch goes through start(), which adds a row keyed by the
// full URL before StartProcess, so every status text has a row to land in. Tests then pump events
// with waitUntil until IsReceived or IsFailed is set. The two strings here are the final progress
// texts of a received and of a failed fetch. Retry behaviour is table-driven through RetryCase,
// and each case's attempt count is checked against server.hits.
const QString received = QStringLiteral("数据已成功接收到！");
const QString failed = QStringLiteral("连接失败，数据未成功接受！");

// Each test gets its own server, status list and prompter; tests read shown messages from
// prompter.messages and prompter.texts().
class FetcherTest : public ::testing::Test {
protected:
    // A fetch of pathAndQuery with its row in the list, started.
    std::unique_ptr<clsGetHtmlFile> start(const QString& pathAndQuery, long retryLimit = 0, long timeOut = 60)
    {
        // The unique_ptr keeps the fetch alive and at a fixed address while the caller waits on
        // it.
        auto fetch = std::make_unique<clsGetHtmlFile>();
        const QString url = server.url(pathAndQuery);
        // The row key is the same URL that is given to setURL, so status updates find it;
        // MissingListRowDoesNotStopTheFetch covers a fetch that has no row.
        list.addRow(url, url);
        // The retry limit counts extra tries: 0 gives one request and 3 gives four, as the
        // RetryCase table shows.
        fetch->setLngErrReDown(retryLimit);
        fetch->setURL(url);
        // The time-out is in seconds: request_time_out_applies sets 1 against a 3000 ms delay and
        // expects a failure.
        fetch->setRequestTimeOut(timeOut);
        fetch->setShowProcessListViewObject(&list);
        fetch->StartProcess();
        return fetch;
    }
    // A fetch that is disabled sets neither flag, so the disabling tests run events for a fixed
    // time instead of waiting on this.
    static bool ended(const clsGetHtmlFile& f) { return f.IsReceived() || f.IsFailed(); }

    TestHttpServer server;
    RecordingStatusList list;
    RecordingPrompter prompter;
};

TEST_F(FetcherTest, SuccessShowsEveryStateInBlueThenReceivedInBlack)
{
    auto fetch = start(QStringLiteral("/page"));
    ASSERT_TRUE(waitUntil([&] { return ended(*fetch); }));
    EXPECT_TRUE(fetch->IsReceived());
    EXPECT_FALSE(fetch->IsFailed());
    EXPECT_TRUE(fetch->ReceivedString().contains(QStringLiteral("中国队获胜")));
    // There are 13 texts, and the completion text appears twice before the final received text.
    const QStringList expected = {
        QStringLiteral("正在查询主机地址 ..."), QStringLiteral("成功找到主机!"), QStringLiteral("正在建立连接 ..."),
        QStringLiteral("连接建立成功!"), QStringLiteral("正向主机发送请求 ..."), QStringLiteral("发送请求已成功!"),
        QStringLiteral("正在传输数据 ..."), QStringLiteral("接收到主机的响应!"), QStringLiteral("正在解除连接 ..."),
        QStringLiteral("连结解除！"), QStringLiteral("请求完成，数据已接收到!"), QStringLiteral("请求完成，数据已接收到!"),
        received,
    };
    const QString url = fetch->URL();
    EXPECT_EQ(list.progressTexts(url), expected);
    const auto& history = list.rows[url].progressHistory;
    // With 13 entries, i runs from 0 to 11, so every entry except the last must be blue.
    for (int i = 0; i + 1 < history.size(); ++i)
        EXPECT_EQ(history[i].colour, statusColour::blue) << i;
    EXPECT_EQ(history.last().colour, statusColour::black);
    // strState keeps the last state text, not the received text shown in the row.
    EXPECT_EQ(fetch->strState(), QStringLiteral("请求完成，数据已接收到!"));
}

TEST_F(FetcherTest, ErrorStateHidesTheDisconnectTexts)
{
    // A 404 must show the error text and skip both disconnect texts, leaving the row red with the
    // failed text.
    auto fetch = start(QStringLiteral("/missing?status=404"));
    ASSERT_TRUE(waitUntil([&] { return ended(*fetch); }));
    EXPECT_TRUE(fetch->IsFailed());
    const QStringList texts = list.progressTexts(fetch->URL());
    EXPECT_TRUE(texts.contains(QStringLiteral("传输中产生错误！")));
    EXPECT_FALSE(texts.contains(QStringLiteral("正在解除连接 ...")));
    EXPECT_FALSE(texts.contains(QStringLiteral("连结解除！")));
    EXPECT_EQ(list.progress(fetch->URL()).text, failed);
    EXPECT_EQ(list.progress(fetch->URL()).colour, statusColour::red);
}

struct RetryCase {
    const char* name;
    const char* query;
    long retryLimit;
    long timeOut;
    bool receives;
    // The total number of requests including the first; with a limit of 3 a failing URL gives 4.
    int attempts;
    const char* page = nullptr; // when set, the exact text received (nothing trimmed)
    // Failure output names the case instead of dumping its bytes (padding included).
    friend void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }
};

class Retries : public FetcherTest, public ::testing::WithParamInterface<RetryCase> { };

TEST_P(Retries, AttemptsAndRetryTexts)
{
    const RetryCase& c = GetParam();
    const QString query = QString::fromLatin1(c.query);
    auto fetch = start(query, c.retryLimit, c.timeOut);
    ASSERT_TRUE(waitUntil([&] { return ended(*fetch); }));
    EXPECT_EQ(fetch->IsReceived(), c.receives);
    EXPECT_EQ(fetch->IsFailed(), !c.receives);
    EXPECT_EQ(server.hits(query), c.attempts);
    if (c.page) {
        EXPECT_EQ(fetch->ReceivedString(), QString::fromLatin1(c.page));
    }
    // Retries are numbered from 1, so 4 attempts give retry texts 1, 2 and 3 and a single attempt
    // gives none.
    QStringList expectedRetryTexts;
    for (int i = 1; i < c.attempts; ++i)
        expectedRetryTexts.append(QStringLiteral("正在重试第%1次").arg(i));
    // The filter keeps only the retry texts, so the other states do not affect this comparison.
    EXPECT_EQ(list.progressTexts(fetch->URL()).filter(QStringLiteral("正在重试第")), expectedRetryTexts);
    EXPECT_EQ(list.progress(fetch->URL()).text, c.receives ? received : failed);
}

// A page of three spaces counts as empty and is retried once; a space, CR, LF and tab page is
// received on the first try and kept exactly; fail=2 with limit 3 succeeds on the third request
// and stops there.
INSTANTIATE_TEST_SUITE_P(Limits, Retries,
    ::testing::Values(
        RetryCase{"limit_3_failing_tries_four_times", "/bad?status=500", 3, 60, false, 4},
        RetryCase{"limit_0_tries_once", "/bad?status=503", 0, 60, false, 1},
        RetryCase{"blank_page_counts_as_empty", "/blank?raw=1&text=%20%20%20", 1, 60, false, 2},
        RetryCase{"line_breaks_are_not_blanks", "/breaks?raw=1&text=%20%0D%0A%09", 1, 60, true, 1, " \r\n\t"},
        RetryCase{"success_after_two_failures_stops_retrying", "/flaky?fail=2", 3, 60, true, 3},
        RetryCase{"request_time_out_applies", "/slow?delay=3000", 0, 1, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The request carries %20 for each space, while the row is still found under the URL with spaces
// that was given.
TEST_F(FetcherTest, SpacesAreRequestedAsPercent20AndTheRowIsFoundByTheGivenUrl)
{
    auto fetch = start(QStringLiteral("/with space/a b?x=1"));
    ASSERT_TRUE(waitUntil([&] { return ended(*fetch); }));
    EXPECT_TRUE(fetch->IsReceived());
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("/with%20space/a%20b?x=1")});
    EXPECT_EQ(list.progress(fetch->URL()).text, received);
}

TEST_F(FetcherTest, DisablingDuringTheTransferLeavesBothFlagsFalse)
{
    // Limit 3 with a 1000 ms delay; the fetch is disabled only after the first request reaches the
    // server.
    auto fetch = start(QStringLiteral("/slow?delay=1000"), 3);
    ASSERT_TRUE(waitUntil([&] { return server.hits(QStringLiteral("/slow?delay=1000")) == 1; }));
    const qsizetype textsBefore = list.progressTexts(fetch->URL()).size();
    fetch->setEnabled(false);
    // Running 1500 ms outlasts the delay, so a late answer or a retry would have shown up by now.
    runEventsFor(1500);
    EXPECT_FALSE(fetch->IsReceived());
    EXPECT_FALSE(fetch->IsFailed());
    EXPECT_EQ(list.progressTexts(fetch->URL()).size(), textsBefore);
    EXPECT_EQ(server.hits(QStringLiteral("/slow?delay=1000")), 1);
}

TEST_F(FetcherTest, DisablingFromAStatusHandlerStopsEverything)
{
    auto fetch = start(QStringLiteral("/bad?status=500"), 3);
    // The handler disables the fetch at the first retry text, and hits stays at 1, so that retry
    // is never sent.
    QObject::connect(fetch.get(), &clsGetHtmlFile::StateChanged, [&](const QString& text) {
        if (text.startsWith(QStringLiteral("正在重试第")))
            fetch->setEnabled(false);
    });
    runEventsFor(1000);
    EXPECT_FALSE(fetch->IsReceived());
    EXPECT_FALSE(fetch->IsFailed());
    EXPECT_EQ(server.hits(QStringLiteral("/bad?status=500")), 1);
}

TEST_F(FetcherTest, MissingListRowDoesNotStopTheFetch)
{
    // No row is added here, and the recording list throws on a missing row, yet the fetch is
    // received and no message is shown.
    clsGetHtmlFile fetch;
    fetch.setURL(server.url(QStringLiteral("/norow")));
    fetch.setShowProcessListViewObject(&list);
    fetch.StartProcess();
    ASSERT_TRUE(waitUntil([&] { return ended(fetch); }));
    EXPECT_TRUE(fetch.IsReceived());
    EXPECT_TRUE(prompter.messages.isEmpty());
}

TEST_F(FetcherTest, EmptyUrlIsRefusedWithAMessage)
{
    clsGetHtmlFile fetch;
    // With no URL set, StartProcess shows a message and sends nothing; neither flag is set.
    fetch.StartProcess();
    runEventsFor(200);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("StartProcess(): No Url set")});
    EXPECT_FALSE(fetch.IsReceived());
    EXPECT_FALSE(fetch.IsFailed());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(FetcherTest, GetPageTextReturnsThePage)
{
    QString text;
    // The page is served with charset=gbk and must come back as text that contains the phrase.
    EXPECT_TRUE(GetPageText(server.url(QStringLiteral("/def?charset=gbk")), 60, text));
    EXPECT_TRUE(text.contains(QStringLiteral("中国队获胜")));
}

// A failed fetch ends the wait at once instead of after the 10-second limit.
TEST_F(FetcherTest, GetPageTextGivesUpAtOnceWhenTheFetchFails)
{
    // Port 1 refuses the connection and the other URL answers 404; both must return within 5
    // seconds.
    for (const QString& url : {QStringLiteral("http://127.0.0.1:1/"), server.url(QStringLiteral("/gone?status=404"))}) {
        QString text;
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(GetPageText(url, 60, text)) << qPrintable(url);
        EXPECT_LT(clock.elapsed(), 5000) << qPrintable(url);
    }
}

TEST_F(FetcherTest, GetPageTextStopsAfterTenSeconds)
{
    QString text;
    QElapsedTimer clock;
    clock.start();
    // An 11-second delay outlasts the 10-second wait, so the wait and not the 60-second request
    // time-out ends the call, between 10000 and 11000 ms.
    EXPECT_FALSE(GetPageText(server.url(QStringLiteral("/late?delay=11000")), 60, text));
    EXPECT_GE(clock.elapsed(), 10000);
    EXPECT_LT(clock.elapsed(), 11000);
}

} // namespace
