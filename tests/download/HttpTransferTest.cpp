// The transfer layer against the real test server: the state sequence, the failures that must be
// errors (HTTP status, reset, time-out, oversize body, refused connection), redirects, cancel,
// and transfers that overlap on the one thread.
#include "platform/HttpTransfer.h"
#include "support/TestHttpServer.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A transfer with everything it reported.
struct RecordedTransfer {
    // Records every state number and every finished signal of HttpTransfer runs against a local
    // TestHttpServer and checks their order. RecordedTransfer connects both signals in its
    // constructor, so nothing emitted after start is missed. run() starts a transfer and pumps
    // events until the first finished signal or the deadline. A success must report states 1 to 10
    // and then 12, and most failures must end with 11, 9, 10. Across the tests finished must fire
    // exactly once, and a failure must leave the text empty and the error text filled.
    HttpTransfer transfer;
    std::vector<int> states;
    int finishedCount = 0;

    // The lambdas capture this, so the object must stay at one address; the parallel test
    // therefore holds each one through a unique_ptr.
    RecordedTransfer()
    {
        QObject::connect(&transfer, &HttpTransfer::stateChanged, [this](int s) { states.push_back(s); });
        QObject::connect(&transfer, &HttpTransfer::finished, [this] { ++finishedCount; });
    }
    // Returns false only when no finished signal arrives before deadlineMs; it does not say
    // whether the transfer succeeded.
    bool run(const QString& url, qint64 deadlineMs = 20000)
    {
        transfer.start(url);
        return waitUntil([this] { return finishedCount > 0; }, deadlineMs);
    }
};

class HttpTransferTest : public ::testing::Test {
protected:
    TestHttpServer server;
};

TEST_F(HttpTransferTest, SuccessPassesEveryStateInOrderAndEndsOnce)
{
    RecordedTransfer r;
    // The 100 ms delay keeps the transfer running, so stillExecuting can be checked true right
    // after start.
    r.transfer.start(server.url(QStringLiteral("/ok?delay=100")));
    EXPECT_TRUE(r.transfer.stillExecuting());
    ASSERT_TRUE(waitUntil([&] { return r.finishedCount > 0; }));
    EXPECT_EQ(r.states, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
    EXPECT_FALSE(r.transfer.stillExecuting());
    EXPECT_TRUE(r.transfer.text().contains(QStringLiteral("中国队获胜")));
    EXPECT_TRUE(r.transfer.errorText().isEmpty());
    // Extra event time gives a second finished signal the chance to arrive, so the count of 1 is
    // meaningful.
    runEventsFor(100);
    EXPECT_EQ(r.finishedCount, 1);
}

TEST_F(HttpTransferTest, ReusedConnectionStillReportsTheFullSequence)
{
    RecordedTransfer first;
    ASSERT_TRUE(first.run(server.url(QStringLiteral("/a"))));
    // The second transfer goes to the same server and must still report the full sequence from
    // state 1.
    RecordedTransfer second;
    ASSERT_TRUE(second.run(server.url(QStringLiteral("/b"))));
    EXPECT_EQ(second.states, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
}

struct FailureCase {
    const char* name;
    const char* query;
    long timeOutSeconds;
};

class TransferFailures : public HttpTransferTest, public ::testing::WithParamInterface<FailureCase> { };

// Each of these must end in the error state, followed only by the disconnect states, with no text.
TEST_P(TransferFailures, EndInErrorStateWithoutText)
{
    RecordedTransfer r;
    r.transfer.setRequestTimeOut(GetParam().timeOutSeconds);
    ASSERT_TRUE(r.run(server.url(QString::fromLatin1(GetParam().query))));
    // At least four states are needed so the three-state tail can be sliced and something comes
    // before the error.
    ASSERT_GE(r.states.size(), 4u);
    const std::vector<int> tail(r.states.end() - 3, r.states.end());
    EXPECT_EQ(tail, (std::vector<int>{11, 9, 10}));
    EXPECT_EQ(std::count(r.states.begin(), r.states.end(), 12), 0);
    EXPECT_TRUE(r.transfer.text().isEmpty());
    EXPECT_FALSE(r.transfer.errorText().isEmpty());
    EXPECT_EQ(r.finishedCount, 1);
}

// A redirect that ends in 404 is still an error, and a body that stalls past the 1-second time-out
// fails too. 33554433 is one byte above 32 MiB, and the gzip case must fail on its inflated size.
INSTANTIATE_TEST_SUITE_P(Answers, TransferFailures,
    ::testing::Values(
        FailureCase{"not_found", "/missing?status=404", 60},
        FailureCase{"server_error", "/broken?status=500", 60},
        FailureCase{"not_found_after_redirect", "/moved?redirect=2&status=404", 60},
        FailureCase{"connection_reset", "/reset?reset=1", 60},
        FailureCase{"no_answer_within_time_out", "/slow?delay=4000", 1},
        FailureCase{"body_stalls_past_time_out", "/stall?stall=4000&size=20000", 1},
        FailureCase{"body_above_32_MiB", "/huge?size=33554433", 60},
        FailureCase{"gzip_body_inflating_above_32_MiB", "/bomb?size=33554433&gzip=1", 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTransferTest, BodyOfExactly32MiBIsAccepted)
{
    RecordedTransfer r;
    // 33554432 bytes is exactly the limit; each x is one character, so the text length equals
    // maxBodySize.
    ASSERT_TRUE(r.run(server.url(QStringLiteral("/big?size=33554432&raw=1&text=x"))));
    EXPECT_EQ(r.states.back(), 12);
    EXPECT_EQ(r.transfer.text().size(), HttpTransfer::maxBodySize);
}

TEST_F(HttpTransferTest, RefusedConnectionIsAnErrorWithoutDisconnectStates)
{
    RecordedTransfer r;
    // Port 1 refuses the connection, so the sequence ends at 11 with no 9, as no connection was
    // ever made.
    ASSERT_TRUE(r.run(QStringLiteral("http://127.0.0.1:1/")));
    ASSERT_FALSE(r.states.empty());
    EXPECT_EQ(r.states.back(), 11);
    EXPECT_EQ(std::count(r.states.begin(), r.states.end(), 9), 0);
    EXPECT_EQ(r.finishedCount, 1);
}

TEST_F(HttpTransferTest, FollowsRedirectsAndAcceptsGzip)
{
    RecordedTransfer r;
    // redirect=3 gives four requests, the first plus three hops, and the gzip body must arrive
    // decoded.
    ASSERT_TRUE(r.run(server.url(QStringLiteral("/hop?redirect=3&gzip=1"))));
    EXPECT_EQ(r.states.back(), 12);
    EXPECT_TRUE(r.transfer.text().contains(QStringLiteral("中国队获胜")));
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(HttpTransferTest, CancelEndsTheTransferSilently)
{
    RecordedTransfer r;
    r.transfer.start(server.url(QStringLiteral("/slow?delay=1500")));
    ASSERT_TRUE(waitUntil([&] { return server.hits(QStringLiteral("/slow?delay=1500")) == 1; }));
    const size_t statesBefore = r.states.size();
    // cancel stops the transfer at once: no more states are reported and finished is never
    // emitted.
    r.transfer.cancel();
    EXPECT_FALSE(r.transfer.stillExecuting());
    runEventsFor(2000);
    EXPECT_EQ(r.states.size(), statesBefore);
    EXPECT_EQ(r.finishedCount, 0);
}

TEST_F(HttpTransferTest, RestartFromFinishedHandlerRunsAFreshTransfer)
{
    RecordedTransfer r;
    bool restarted = false;
    // The handler runs once: it clears the recorded states and starts a second transfer from
    // inside the finished signal of the failed first one.
    QObject::connect(&r.transfer, &HttpTransfer::finished, [&] {
        if (!restarted) {
            restarted = true;
            r.states.clear();
            r.transfer.start(server.url(QStringLiteral("/second")));
        }
    });
    r.transfer.start(server.url(QStringLiteral("/first?status=500")));
    // finishedCount counts both runs, so 2 means the restarted transfer ended too.
    ASSERT_TRUE(waitUntil([&] { return r.finishedCount == 2; }));
    EXPECT_EQ(r.states.back(), 12);
    EXPECT_TRUE(r.transfer.text().contains(QStringLiteral("中国队获胜")));
}

// Transfers overlap on the one thread: all five requests reach the server before any answer.
TEST_F(HttpTransferTest, TransfersRunAtTheSameTime)
{
    std::vector<std::unique_ptr<RecordedTransfer>> all;
    for (int i = 0; i < 5; ++i) {
        all.push_back(std::make_unique<RecordedTransfer>());
        // Each request waits 800 ms on the server, long enough for all five starts to reach it
        // before any answer.
        all.back()->transfer.start(server.url(QStringLiteral("/par?delay=800&id=%1").arg(i)));
    }
    int requestsWhenFirstEnded = -1;
    ASSERT_TRUE(waitUntil([&] {
        for (auto& r : all)
            if (r->finishedCount > 0 && requestsWhenFirstEnded < 0)
                requestsWhenFirstEnded = int(server.requests().size());
        return std::all_of(all.begin(), all.end(), [](auto& r) { return r->finishedCount == 1; });
    }));
    EXPECT_EQ(requestsWhenFirstEnded, 5);
}

} // namespace
