/*
 * Drives libcurl's multi interface from Qt events. curl's socket callback maps each socket to up
 * to two QSocketNotifiers, and its timer callback arms one single-shot timer. When either fires,
 * act lets curl progress, collects finished transfers and then delivers the reports queued in the
 * meantime.
 */
#include "platform/CurlEventLoop.h"

#include "platform/HttpTransfer.h"


CurlEventLoop& CurlEventLoop::instance()
{
    // Allocated once and never deleted, so no destructor runs for the loop or its multi handle
    // while the process lives.
    static CurlEventLoop* loop = new CurlEventLoop;
    return *loop;
}

CurlEventLoop::CurlEventLoop()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlEventLoop::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlEventLoop::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    // On timeout, CURL_SOCKET_TIMEOUT tells curl to check its own timers rather than a socket.
    connect(&timer_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

void CurlEventLoop::add(CURL* easy) { curl_multi_add_handle(multi_, easy); }

void CurlEventLoop::remove(CURL* easy) { curl_multi_remove_handle(multi_, easy); }

void CurlEventLoop::post(HttpTransfer* transfer, int report, quint64 run)
{
    reports_.push_back({transfer, report, run});
}

int CurlEventLoop::onSocket(CURL*, curl_socket_t s, int what, void* loop, void*)
{
    static_cast<CurlEventLoop*>(loop)->watch(s, what);
    return 0;
}

// curl asks to be called back after timeoutMs (0: at once, -1: never).
int CurlEventLoop::onTimer(CURLM*, long timeoutMs, void* loop)
{
    QTimer& timer = static_cast<CurlEventLoop*>(loop)->timer_;
    // A zero timeout still goes through the timer, so curl is called again from the event loop and
    // not from inside this callback.
    if (timeoutMs < 0)
        timer.stop();
    else
        timer.start(int(timeoutMs));
    return 0;
}

// Follows curl's wish for socket s: watch it for reading, writing, both, or drop it.
void CurlEventLoop::watch(curl_socket_t s, int what)
{
    if (what == CURL_POLL_REMOVE) {
        watches_.erase(s);
        return;
    }
    Watch& w = watches_[s];
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    // A notifier is created only when first wanted, but an existing one is always updated. So a
    // socket first watched for IN and then for OUT has its read notifier disabled and a new write
    // notifier enabled.
    if (wantRead || w.read)
        notifier(w.read, s, true)->setEnabled(wantRead);
    if (wantWrite || w.write)
        notifier(w.write, s, false)->setEnabled(wantWrite);
}

// The notifier held in slot, created on first use.
QSocketNotifier* CurlEventLoop::notifier(std::unique_ptr<QSocketNotifier>& slot, curl_socket_t s, bool forRead)
{
    if (!slot) {
        slot = std::make_unique<QSocketNotifier>(s, forRead ? QSocketNotifier::Read : QSocketNotifier::Write);
        const int mask = forRead ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
        connect(slot.get(), &QSocketNotifier::activated, this, [this, s, mask] { act(s, mask); });
    }
    return slot.get();
}

void CurlEventLoop::act(curl_socket_t s, int eventMask)
{
    int running = 0;
    curl_multi_socket_action(multi_, s, eventMask, &running);
    collectFinished();
    deliver();
}

void CurlEventLoop::collectFinished()
{
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        CURL* easy = msg->easy_handle;
        const CURLcode result = msg->data.result;
        HttpTransfer* transfer = nullptr;
        // The easy handle's private pointer is read back as the HttpTransfer that owns it.
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        transfer->transferDone(result);
    }
}

// Hands out queued reports one at a time, so a receiver that processes events (and so delivers
// reports itself) keeps the overall order.
void CurlEventLoop::deliver()
{
    while (!reports_.empty()) {
        // The report is copied and popped before delivery, so a receive that nests another deliver
        // does not hand it out twice. A transfer destroyed since posting has a null QPointer and
        // is skipped.
        Report r = reports_.front();
        reports_.pop_front();
        if (r.transfer)
            r.transfer->receive(r.report, r.run);
    }
}
